/*
 * Builds a figure's Skeleton and AnimationState from shared data, advances its tracks and writes
 * their pose into the skeleton. ApplyPose writes at once, while OwePose may keep just the inputs
 * and leave the writing to PayOwedPose, which runs before the skeleton is drawn or handed out.
 * WritePose does nothing when the memo shows that the skeleton still holds the pose those inputs
 * gave. The memo and the debt are mutable, so a const call can change the skeleton.
 */
#include "engine/anim/SkeletonComponent.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/anim/AnimationSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/GameObject.h"

namespace lf {

SkeletonComponent::~SkeletonComponent() = default;

// The file is read just when `skeletonData` is null, so a rebuild from another file needs that
// pointer cleared first. A failed load returns before anything is replaced and leaves an earlier
// figure as it was.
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
    // Memo and debt were made for the replaced skeleton and must not carry over to the new one.
    _memo.valid = false;
    _owed = false;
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
// Dropped while there is no skeleton. The tint is not part of the memo, so changing it forces no
// new pose.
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

namespace {
// Bit for bit: a value that compares equal but is not the same (0 and -0, a NaN) is posed again.
static_assert(std::is_trivially_copyable_v<BonePose> && sizeof(BonePose) == 5 * sizeof(float));
// SameBits compares raw bytes, padding included; these sizes prove there is none. A field added to
// either struct must be added here too.
static_assert(std::is_trivially_copyable_v<SlotPose> && sizeof(SlotPose) == sizeof(Color) + 2 * sizeof(int));
template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
    // An empty vector may have a null data(), which memcmp must not be given.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}
}  // namespace

// Needs a skeleton. Matching inputs are not enough: pose() and the flips can be written from
// outside, so the skeleton's present values are compared as well.
bool SkeletonComponent::PoseIsCurrent(const std::vector<AnimationState::PoseInput>& inputs) const {
    const Skeleton& sk = *_skeleton;
    return _memo.valid && _memo.worldGeneration == sk.worldGeneration() && _memo.flipX == sk.flipX &&
           _memo.flipY == sk.flipY && inputs.size() == _memo.inputs.size() &&
           std::equal(inputs.begin(), inputs.end(), _memo.inputs.begin(),
                      [](const AnimationState::PoseInput& a, const AnimationState::PoseInput& b) {
                          return a.animation == b.animation &&
                                 std::bit_cast<uint32_t>(a.time) == std::bit_cast<uint32_t>(b.time);
                      }) &&
           SameBits(sk.pose().bones, _memo.pose.bones) && SameBits(sk.pose().slots, _memo.pose.slots);
}

void SkeletonComponent::WritePose(const std::vector<AnimationState::PoseInput>& inputs) const {
    if (PoseIsCurrent(inputs)) return;
    _state->ApplyInputs(inputs, *_skeleton);
    _memo.valid = true;
    _memo.inputs = inputs;
    _memo.pose = _skeleton->pose();
    _memo.flipX = _skeleton->flipX;
    _memo.flipY = _skeleton->flipY;
    _memo.worldGeneration = _skeleton->worldGeneration();
}

void SkeletonComponent::PayOwedPose() const {
    if (!_owed) return;
    // Cleared before the write, so a call that comes back through skeleton() does not write again.
    _owed = false;
    if (_state && _skeleton) WritePose(_owedInputs);
}

// Times are ignored: owed {A at 0.10} followed by {A at 0.12} stays unwritten, as the later pose
// replaces it, while {A} followed by {B} or {A, B} is written first.
void SkeletonComponent::PayOwedPoseUnlike(const std::vector<AnimationState::PoseInput>& inputs) const {
    if (!_owed) return;
    const bool same = inputs.size() == _owedInputs.size() &&
                      std::equal(inputs.begin(), inputs.end(), _owedInputs.begin(),
                                 [](const auto& a, const auto& b) { return a.animation == b.animation; });
    if (!same) PayOwedPose();
}

void SkeletonComponent::ApplyPose() {
    if (!_state || !_skeleton) return;
    // Such a pose builds on what the skeleton holds, so the debt is paid first, and no list of
    // inputs can describe the result, so the memo is dropped.
    if (!_state->RepeatablePose(_inputs)) {
        PayOwedPose();
        _memo.valid = false;
        _state->Apply(*_skeleton);
        return;
    }
    PayOwedPoseUnlike(_inputs);
    _owed = false;
    WritePose(_inputs);
}

void SkeletonComponent::OwePose() {
    if (!_state || !_skeleton) return;
    if (!_state->RepeatablePose(_inputs)) {
        ApplyPose();
        return;
    }
    PayOwedPoseUnlike(_inputs);
    _owed = true;
    // Swapping reuses both buffers from frame to frame; `_inputs` is left with the older list
    // until RepeatablePose fills it again.
    _owedInputs.swap(_inputs);
}

void SkeletonComponent::CollectQuads(std::vector<SkeletonQuad>& out) const {
    PayOwedPose();
    if (!_skeleton) return;
    // `out` may already hold other figures' quads, which must not be transformed again.
    size_t first = out.size();
    _skeleton->CollectQuads(out);
    Affine toWorld = transform().LocalToWorld() * SkeletonToLocal();
    for (size_t i = first; i < out.size(); ++i) out[i].model = toWorld * out[i].model;
}

void SkeletonComponent::Draw(Renderer& renderer, const DrawContext& context) {
    PayOwedPose();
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
        // The longer side gets the bucket size and the other follows the aspect: a 2 x 1 rect with
        // a bucket of 256 asks for 256 x 128. A very thin side is kept at 1 pixel or more.
        int big = TextureCache::Bucket(std::max(w, h) * s);
        int pw = w >= h ? big : std::max(1, static_cast<int>(std::lround(big * w / h)));
        int ph = w >= h ? std::max(1, static_cast<int>(std::lround(big * h / w))) : big;
        renderer.DrawSprite(renderer.textures().Get(q.attachment->imagePath, pw, ph), q.model, q.rect, c);
    }
}

}  // namespace lf
