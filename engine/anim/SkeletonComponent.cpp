#include "engine/anim/SkeletonComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/GameObject.h"

namespace lf {

SkeletonComponent::~SkeletonComponent() = default;

bool SkeletonComponent::Initialize(bool overwrite) {
    if (_state && !overwrite) return true;
    if (!skeletonData && !skeletonDataFile.empty()) skeletonData = SkeletonDataCache::Get(skeletonDataFile);
    if (!skeletonData) {
        if (!skeletonDataFile.empty())
            Log::Error("skeleton on \"" + gameObject().name + "\": cannot load \"" + skeletonDataFile + "\"");
        return false;
    }
    Color keep = _skeleton ? _skeleton->color : Color::White();
    _skeleton = std::make_unique<Skeleton>(skeletonData);
    _skeleton->color = keep;
    if (!initialSkinName.empty()) _skeleton->SetSkin(initialSkinName);
    auto stateData = std::make_shared<AnimationStateData>(skeletonData);
    stateData->defaultMix = defaultMix;
    _state = std::make_unique<AnimationState>(stateData);
    if (!startingAnimation.empty()) _state->SetAnimation(0, startingAnimation, startingLoop);
    ApplyPose();
    return true;
}

Color SkeletonComponent::color() const { return _skeleton ? _skeleton->color : Color::White(); }
void SkeletonComponent::SetColor(Color c) {
    if (_skeleton) _skeleton->color = c;
}

void SkeletonComponent::Awake() { Initialize(); }

void SkeletonComponent::OnEnable() {
    if (auto* system = AnimationSystem::Current()) {
        system->Register(this);
    } else {
        static bool warned = false;
        if (!warned) Log::Warning("skeleton: no AnimationSystem installed; figures will not animate");
        warned = true;
    }
}

void SkeletonComponent::OnDisable() {
    if (auto* system = AnimationSystem::Current()) system->Unregister(this);
}

void SkeletonComponent::UpdateAnimation(float scaledDelta, float unscaledDelta) {
    if (!_state) return;
    _state->Update((unscaledTime ? unscaledDelta : scaledDelta) * timeScale);
}

void SkeletonComponent::ApplyPose() {
    if (_state && _skeleton) _state->Apply(*_skeleton);
}

void SkeletonComponent::CollectQuads(std::vector<SkeletonQuad>& out) const {
    if (!_skeleton) return;
    size_t first = out.size();
    _skeleton->CollectQuads(out);
    Affine toWorld = transform().LocalToWorld() * SkeletonToLocal();
    for (size_t i = first; i < out.size(); ++i) out[i].model = toWorld * out[i].model;
}

void SkeletonComponent::Draw(Renderer& renderer, const DrawContext& context) {
    if (!_skeleton) return;
    _quads.clear();
    CollectQuads(_quads);
    for (const SkeletonQuad& q : _quads) {
        Color c = q.color;
        c.a *= context.alpha;
        if (c.a <= 0) continue;
        // Rasterise the SVG at about the size it covers, keeping its aspect.
        float s = renderer.PixelScale(q.model);
        float w = std::fabs(q.rect.width), h = std::fabs(q.rect.height);
        int big = TextureCache::Bucket(std::max(w, h) * s);
        int pw = w >= h ? big : std::max(1, static_cast<int>(std::lround(big * w / h)));
        int ph = w >= h ? std::max(1, static_cast<int>(std::lround(big * h / w))) : big;
        renderer.DrawSprite(renderer.textures().Get(q.attachment->imagePath, pw, ph), q.model, q.rect, c);
    }
}

}  // namespace lf
