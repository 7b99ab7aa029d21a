/*
 * Plays one animation of a skeleton file up to a chosen moment and writes that pose as a PNG. The
 * animation state is stepped and applied to the skeleton; along the way the shown area widens to
 * hold each pose and the listeners record events and completions. That area then sets the view,
 * and the quads of the last pose are drawn over a ground line with pictures from the renderer's
 * texture cache. A failure returns false and can leave the result partly filled.
 */
#include "engine/anim/SkeletonPreview.h"

#include <algorithm>
#include <cstdio>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace lf {

namespace {
// The text is cut at 255 characters, so a very long name loses the time at its end.
std::string Format(const char* what, const std::string& name, double t) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "%s %s at %.2f s", what, name.c_str(), t);
    return buf;
}

void Grow(Rect& frame, Rect r) {
    // A figure with nothing to show must not pull the frame towards its empty rectangle.
    if (r.width <= 0 && r.height <= 0) return;
    if (frame.width <= 0 && frame.height <= 0) {
        frame = r;
        return;
    }
    float x0 = std::min(frame.x, r.x), y0 = std::min(frame.y, r.y);
    float x1 = std::max(frame.x + frame.width, r.x + r.width), y1 = std::max(frame.y + frame.height, r.y + r.height);
    frame = {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

bool RenderSkeletonPreview(const SkeletonPreviewOptions& o, SkeletonPreviewResult& result, std::string& error) {
    auto data = SkeletonData::LoadFile(o.file, &error);
    if (!data) return false;
    const Animation* anim = data->FindAnimation(o.animation);
    if (!anim) {
        error = o.file + ": no animation \"" + o.animation + "\"; it has:";
        for (auto& a : data->animations()) error += " " + a->name();
        return false;
    }
    Skeleton skeleton(data);
    if (!o.skins.empty() && !skeleton.SetCombinedSkin(o.skins, "skin")) {
        error = o.file + ": unknown skin among the ones asked for";
        return false;
    }
    AnimationState state(std::make_shared<AnimationStateData>(data));
    // Both listeners are added before SetAnimation so that nothing raised from the start on is
    // missed.
    state.event.Add([&](TrackEntry& e, const Event& ev) {
        result.notifications.push_back(Format("event", ev.name, e.trackTime()));
    });
    state.complete.Add([&](TrackEntry& e) { result.notifications.push_back(Format("complete", e.name(), e.trackTime())); });
    state.SetAnimation(0, o.animation, o.loop);
    float time = o.time < 0 ? anim->duration() / 2 : o.time;
    result.time = time;

    // Frame the figure over the whole way to `time`, so a series of shots lines up.
    Rect frame = skeleton.Bounds();
    auto advance = [&](float dt) {
        state.Update(dt);
        state.Drain();
        state.Apply(skeleton);
        Grow(frame, skeleton.Bounds());
    };
    const float step = 1.0f / 60;
    float t = 0;
    // The zero step poses the figure at the animation's start, so even a time of 0 draws it
    // animated.
    advance(0);
    // The tolerance absorbs rounding in the summed steps. For 0.04 s two steps reach 0.0333, and
    // the remaining 0.0067 is played below.
    while (t + step <= time + 1e-6f) {
        advance(step);
        t += step;
    }
    if (time - t > 1e-6f) advance(time - t);
    // A figure without area would make the scale below divide by zero.
    if (frame.width <= 0 || frame.height <= 0) frame = {-1, 0, 2, 2};
    result.frame = frame;

    auto renderer = Renderer::CreateOffscreen(o.width, o.height);
    if (!renderer) {
        error = "cannot make an off-screen surface";
        return false;
    }
    // The margin is a tenth of the longer side: a 2 x 4 frame gets 0.4 all round, and at 512 x 512
    // the height decides the scale, 512 / 4.8 = 106.7.
    float margin = 0.1f * std::max(frame.width, frame.height);
    float scale = std::min(o.width / (frame.width + 2 * margin), o.height / (frame.height + 2 * margin));
    Vec2 c = frame.Center();
    // Skeleton units -> pixels, y down, centred.
    renderer->SetView(Affine{scale, 0, 0, -scale, o.width / 2.0f - c.x * scale, o.height / 2.0f + c.y * scale, 0});
    renderer->Clear(o.background);
    // The ground line at y = 0.
    renderer->FillRect(Affine{}, {frame.x - margin, -0.005f * frame.height, frame.width + 2 * margin, 0.01f * frame.height},
                       Color(1, 1, 1, 0.35f));
    std::vector<SkeletonQuad> quads;
    skeleton.CollectQuads(quads);
    for (const SkeletonQuad& q : quads) {
        float s = renderer->PixelScale(q.model);
        int pw = TextureCache::Bucket(q.rect.width * s), ph = TextureCache::Bucket(q.rect.height * s);
        Texture* tex = renderer->textures().Get(q.attachment->imagePath, pw, ph);
        // A missing picture does not fail the preview, and its box still counts in parts.
        if (!tex) {
            ++result.missingPictures;
            renderer->FillRect(q.model, q.rect, Color(1, 0, 1, 0.6f * q.color.a));
            continue;
        }
        renderer->DrawSprite(tex, q.model, q.rect, q.color);
    }
    result.parts = static_cast<int>(quads.size());
    if (!renderer->SavePng(o.out)) {
        error = "cannot write " + o.out;
        return false;
    }
    return true;
}

}  // namespace lf
