#include "engine/ui/UILayout.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace lf {

namespace {
bool Live(GameObject* o) { return o->activeSelf() && !o->IsBeingDestroyed(); }

void SizeCanvases(GameObject* o) {
    if (!(o->subtreeRoleBits() & kRoleCanvas) || !Live(o)) return;
    Canvas* canvas = (o->roleBits() & kRoleCanvas) ? o->GetComponent<Canvas>() : nullptr;
    if (canvas && canvas->enabled() && canvas->isRootCanvas()) {
        if (auto* scaler = o->GetComponent<CanvasScaler>(); scaler && scaler->enabled()) scaler->Apply();
        if (canvas->renderMode != RenderMode::WorldSpace)
            if (auto* rt = o->GetComponent<RectTransform>()) {
                rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
                rt->sizeDelta = canvas->ScreenSize();
            }
    }
    // Below an enabled canvas every canvas is nested in it: no root canvas to size there.
    if (canvas && canvas->enabled()) return;
    for (size_t i = 0; i < o->ChildCount(); ++i) SizeCanvases(o->GetChild(i));
}

// Innermost first, so an outer fitter sees the sizes of fitted children.
void FitSizes(GameObject* o) {
    if (!(o->subtreeRoleBits() & kRoleContentSizeFitter) || !Live(o)) return;
    for (size_t i = 0; i < o->ChildCount(); ++i) FitSizes(o->GetChild(i));
    if (o->roleBits() & kRoleContentSizeFitter)
        for (auto* f : o->GetComponents<ContentSizeFitter>())
            if (f->enabled()) f->Fit();
}

// Outermost first: a group places its children, then they place theirs. Each object's
// rectangle is worked out once and handed down: asking every child for its parent's rectangle
// walked the whole chain above it again, every frame.
void Arrange(GameObject* o, bool followParent, const Rect& parentRect) {
    if (!(o->subtreeRoleBits() & (kRoleRectTransform | kRoleLayoutGroup)) || !Live(o)) return;
    RectTransform* rt = (o->roleBits() & kRoleRectTransform) ? o->GetComponent<RectTransform>() : nullptr;
    if (followParent && rt) rt->FollowParent(parentRect);
    if (o->roleBits() & kRoleLayoutGroup)
        for (auto* g : o->GetComponents<LayoutGroup>())
            if (g->enabled()) g->Arrange();
    const Rect mine = rt ? rt->RectIn(parentRect) : Rect{};
    for (size_t i = 0; i < o->ChildCount(); ++i) Arrange(o->GetChild(i), true, mine);
}

unsigned long long g_passes = 0;
unsigned long long g_pass = 0;

// Numbers a pass; a pass run inside another (a fitter enabled) gives the rest of the outer
// one a new number too, so nothing worked out before it is taken for the rest.
class PassScope {
public:
    PassScope() : _outer(g_pass != 0) { g_pass = ++g_passes; }
    ~PassScope() { g_pass = _outer ? ++g_passes : 0; }

private:
    bool _outer;
};

Rect RectOfParent(const GameObject& o) {
    GameObject* p = o.parent();
    RectTransform* rt = p && (p->roleBits() & kRoleRectTransform) ? p->GetComponent<RectTransform>() : nullptr;
    return rt ? rt->rect() : Rect{};
}
}  // namespace

unsigned long long UILayout::Pass() { return g_pass; }

void UILayout::Run(World& world) {
    PassScope pass;
    for (Scene* s : world.LoadedScenes()) {
        for (auto& root : s->roots()) SizeCanvases(root.get());
        for (auto& root : s->roots()) FitSizes(root.get());
        for (auto& root : s->roots()) Arrange(root.get(), true, RectOfParent(*root));
    }
}

void UILayout::Rebuild(GameObject& root) {
    PassScope pass;
    FitSizes(&root);
    Arrange(&root, false, RectOfParent(root));
}

}  // namespace lf
