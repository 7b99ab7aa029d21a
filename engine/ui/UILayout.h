#pragma once

namespace lf {

class GameObject;
class World;

// RoleBits of the components the layout pass looks for.
enum UILayoutRole : unsigned {
    kRoleRectTransform = 1u << 0,
    kRoleCanvas = 1u << 1,
    kRoleCanvasScaler = 1u << 2,
    kRoleContentSizeFitter = 1u << 3,
    kRoleLayoutGroup = 1u << 4,
    kRoleLayoutElement = 1u << 5,
};

// The layout pass: canvas scale, screen canvas sizes, anchors following their
// parents, content size fitters (innermost first), then layout groups (outermost
// first). The UI system runs it every frame after the updates; tests and
// builders that need positions at once call it directly.
class UILayout {
public:
    static void Run(World& world);
    // Lays out one subtree now (its root's own rectangle is taken as it is).
    static void Rebuild(GameObject& root);
    // Nonzero while a layout pass runs, a new number for each pass. Nothing changes the tree
    // during a pass, so what a group works out about its children holds until the pass ends.
    static unsigned long long Pass();
};

}  // namespace lf
