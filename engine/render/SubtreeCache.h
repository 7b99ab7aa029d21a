#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace lf {

class Renderer;
struct DrawContext;
struct DrawNode;

// Marks an object whose subtree is drawn once into a texture and shown as that one picture,
// turned and placed as the object is: a wheel that spins costs one turned copy a frame instead
// of every piece drawn turned. The picture is drawn at the pixel size it shows and again only
// when what the subtree draws in the object's own frame changes (a label, a piece, its size on
// the screen); the object's own rotation and position never redraw it. Alpha of the groups above
// applies to the picture as a whole. Where the subtree cannot be shown as a turned copy (a skew,
// a mirror, a clip inside it, no texture) it is drawn directly, as without this component, and
// so it is while its size on the screen changes from frame to frame (a popup scaling in): a
// picture a frame would cost more than drawing the pieces.
class SubtreeCache : public Component {
public:
    static constexpr unsigned kRole = 1u << 20;
    unsigned RoleBits() const override { return kRole; }
    SubtreeCache();

    // Draws nodes[index] (this object) and the nodes of its subtree that follow it; returns the
    // index of the first node after them. `screenToOutput` and `context` as the frame has them.
    size_t DrawSubtree(Renderer& renderer, const std::vector<DrawNode>& nodes, size_t index, const Affine& screenToOutput,
                       DrawContext& context);
    // The renderer's key for this object's picture.
    uint64_t key() const { return _key; }

    void OnDisable() override;

private:
    uint64_t _key;
    float _lastScale[2] = {0, 0};
};

}  // namespace lf
