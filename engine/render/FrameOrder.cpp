/*
 * Flattens the loaded scenes into one list of nodes in draw order. Walker visits each hierarchy
 * depth first and gathers the objects into items, each a canvas with its contents or a lone world
 * object, while alpha, hit flags and clip pass from parent to child. Build then sorts the items,
 * not the nodes, so the objects of a canvas stay together in hierarchy order.
 */
#include "engine/render/FrameOrder.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace lf {

namespace {
// Passed by value down the walk, so what a group changes reaches its own object and descendants
// but not its siblings.
struct GroupState {
    float alpha = 1;
    bool blocksHits = true;
    bool interactable = true;
    bool clipped = false;
    Rect clip{};
};

struct Item {
    RenderSpace space;
    int layer, order;
    int sequence;
    Affine toScreen;
    std::vector<DrawNode> nodes;
};

// Rectangles that do not meet give a zero size, not a negative one: x ranges 0..10 and 20..30 give
// x0 = 20, x1 = 10 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

class Walker {
public:
    explicit Walker(Affine worldToScreen) : _worldToScreen(worldToScreen) {}
    std::vector<Item> items;

    // `itemIndex` is the canvas the object belongs to, or -1 outside any. It is an index because
    // `items` grows during the walk and would invalidate a pointer.
    void Walk(GameObject* obj, GroupState state, int itemIndex) {
        // Returning here leaves out the whole subtree.
        if (!obj->activeSelf() || obj->IsBeingDestroyed()) return;
        SortingRoot* root = nullptr;
        for (auto& c : obj->components()) {
            if (!c->enabled() || c->IsBeingDestroyed()) continue;
            if (auto* r = ComponentCast<SortingRoot>(c.get()); r && !root && r->IsSortingRoot()) root = r;
            if (auto* g = ComponentCast<DrawGroup>(c.get())) {
                state.alpha *= g->GroupAlpha();
                state.blocksHits = state.blocksHits && g->BlocksHits();
                state.interactable = state.interactable && g->Interactable();
                Rect r;
                if (g->Clip(r)) {
                    // Nested clips can only narrow: the inner one is cut to what the outer one
                    // leaves.
                    state.clip = state.clipped ? Intersect(state.clip, r) : r;
                    state.clipped = true;
                }
            }
        }
        // A canvas inside another starts an item of its own and sorts apart from its parent, but
        // still inherits the parent's alpha, flags and clip.
        if (root) {
            RenderSpace space = root->Space();
            items.push_back({space, root->SortingLayer(), root->SortingOrder(), static_cast<int>(items.size()),
                             space == RenderSpace::World ? _worldToScreen : root->ToScreen(), {}});
            itemIndex = static_cast<int>(items.size()) - 1;
        }
        if (itemIndex >= 0) {
            items[itemIndex].nodes.push_back(MakeNode(obj, state, items[itemIndex]));
        } else if (!obj->components().empty()) {
            // A world object outside every canvas sorts by its own drawable.
            int layer = 0, order = 0;
            if (auto* d = obj->GetComponent<Drawable>()) {
                layer = d->sortingLayer;
                order = d->sortingOrder;
            }
            items.push_back({RenderSpace::World, layer, order, static_cast<int>(items.size()), _worldToScreen, {}});
            items.back().nodes.push_back(MakeNode(obj, state, items.back()));
        }
        // Below a lone world object the index is still -1, so each child with components becomes
        // its own item. An object without components gets no node there, but its children are
        // visited.
        for (size_t i = 0; i < obj->ChildCount(); ++i) Walk(obj->GetChild(i), state, itemIndex);
    }

private:
    static DrawNode MakeNode(GameObject* obj, const GroupState& s, const Item& item) {
        DrawNode n;
        n.object = obj;
        n.space = item.space;
        n.toScreen = item.toScreen;
        n.alpha = s.alpha;
        n.blocksHits = s.blocksHits;
        n.interactable = s.interactable;
        n.clipped = s.clipped;
        n.clip = s.clip;
        n.sortingLayer = item.layer;
        n.sortingOrder = item.order;
        return n;
    }
    Affine _worldToScreen;
};
}  // namespace

std::vector<DrawNode> FrameOrder::Build(World& world, const Camera* camera) {
    if (!camera) camera = Camera::main();
    Walker walker(camera ? camera->WorldToScreenMatrix() : Affine{});
    for (Scene* scene : world.LoadedScenes())
        for (auto& root : scene->roots()) walker.Walk(root.get(), {}, -1);
    auto& items = walker.items;
    // The sequence number is the item's place in the walk, so equal layers and orders fall back to
    // hierarchy order.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.space != b.space) return a.space < b.space;
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
    std::vector<DrawNode> out;
    size_t total = 0;
    for (auto& it : items) total += it.nodes.size();
    out.reserve(total);
    for (auto& it : items)
        for (auto& n : it.nodes) out.push_back(n);
    return out;
}

}  // namespace lf
