/*
 * Draws an object and its descendants as one captured picture or, failing that, piece by piece.
 * Capture is tried when the nodes share one screen transform and clip, the root is visible and its
 * scale matches the last one seen. The object's own position and rotation are set aside while the
 * pieces are recorded, and a refusal by the renderer falls through to direct drawing.
 */
#include "engine/render/SubtreeCache.h"

#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/render/Drawable.h"
#include "engine/render/FrameOrder.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace lf {

namespace {
std::atomic<uint64_t> nextKey{1};

bool IsUnder(const GameObject* o, const GameObject* root) {
    for (const GameObject* p = o->parent(); p; p = p->parent())
        if (p == root) return true;
    return false;
}

bool SameClip(const DrawNode& a, const DrawNode& b) {
    if (a.clipped != b.clipped) return false;
    return !a.clipped ||
           (a.clip.x == b.clip.x && a.clip.y == b.clip.y && a.clip.width == b.clip.width && a.clip.height == b.clip.height);
}

void DrawNodeDrawables(Renderer& r, const DrawNode& n, DrawContext& context, float alpha) {
    for (auto& c : n.object->components()) {
        auto* d = ComponentCast<Drawable>(c.get());
        if (!d || !d->enabled() || d->IsBeingDestroyed()) continue;
        context.alpha = alpha;
        d->Draw(r, context);
    }
}
}  // namespace

SubtreeCache::SubtreeCache() : _key(nextKey++) {}

void SubtreeCache::OnDisable() {
    if (Renderer* r = Renderer::Current()) r->ReleasePicture(_key);
}

size_t SubtreeCache::DrawSubtree(Renderer& r, const std::vector<DrawNode>& nodes, size_t index, const Affine& screenToOutput,
                                 DrawContext& context) {
    const DrawNode& root = nodes[index];
    GameObject* object = root.object;
    size_t end = index + 1;
    while (end < nodes.size() && IsUnder(nodes[end].object, object)) ++end;
    const Affine view = screenToOutput * root.toScreen;
    bool cacheable = root.alpha > 0;
    // One view serves the whole capture, so a node with another transform or clip would land
    // wrong. The transforms are compared bit for bit.
    for (size_t i = index + 1; i < end && cacheable; ++i)
        cacheable = SameClip(nodes[i], root) && std::memcmp(&nodes[i].toScreen, &root.toScreen, sizeof(Affine)) == 0;
    if (root.alpha <= 0) return end;  // nothing of it shows
    if (cacheable) {
        r.SetView(view);
        Transform& t = object->transform;
        const Affine shown = view * t.LocalToWorld();
        // Drawn at the origin and unturned, so that the picture's content does not change bit
        // for bit while the object spins or moves.
        const Vec3 position = t.localPosition();
        const float rotation = t.localRotation();
        t.SetLocalPosition({0, 0, position.z});
        t.SetLocalRotation(0);
        const Affine drawnWith = view * t.LocalToWorld();
        const float scale[2] = {std::hypot(drawnWith.a, drawnWith.b), std::hypot(drawnWith.c, drawnWith.d)};
        // Exact equality is wanted: scales 1, 1.2, 1.2 on successive calls draw directly twice and
        // may capture on the third. The zero start makes the first call direct for a nonzero
        // scale.
        const bool steady = scale[0] == _lastScale[0] && scale[1] == _lastScale[1];
        _lastScale[0] = scale[0], _lastScale[1] = scale[1];
        bool captured = steady && r.BeginCapture(drawnWith, shown);
        if (captured) {
            // The root's alpha is divided out and given to EndCapture instead: root 0.5 and piece
            // 0.25 record the piece at 0.5. The early return above keeps the divisor positive.
            for (size_t i = index; i < end; ++i) DrawNodeDrawables(r, nodes[i], context, nodes[i].alpha / root.alpha);
        }
        // Put back before the capture's outcome is acted on, since the direct drawing below needs
        // the real pose.
        t.SetLocalPosition(position);
        t.SetLocalRotation(rotation);
        if (captured && r.EndCapture(_key, root.alpha)) return end;
    }
    for (size_t i = index; i < end; ++i) {
        r.SetView(screenToOutput * nodes[i].toScreen);
        DrawNodeDrawables(r, nodes[i], context, nodes[i].alpha);
    }
    return end;
}

}  // namespace lf
