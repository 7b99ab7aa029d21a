/*
 * Moves a keyboard focus among buttons and marks the focused one with a ring of thin images. Three
 * file-wide values hold the state: the root provider, the focused button and the ring, the last
 * two as Refs that are looked up at each use. The reachable buttons are worked out afresh for each
 * move or press, so a button hidden or disabled in between needs no notice here. A key goes
 * through OnKey either to Move, which picks, scrolls and rings, or to Press.
 */
#include "engine/ui/UiFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace lf {
namespace {

std::function<GameObject*()> g_root;
Ref<Button> g_focused;
Ref<GameObject> g_ring;

constexpr const char* kRingName = "FocusRing";
// How far the ring reaches outside its button (both outlines).
constexpr float kRingReach = 19;

// One side of an outline: thickness `w`, `from` canvas units outside the edge.
void Side(GameObject* ring, Color c, int side, float from, float w) {
    GameObject* o = GameObject::Create("Side", ring);
    auto* rt = o->AddComponent<RectTransform>();
    // Each side is longer than the button by `out` at both ends, which closes the corners. With
    // from 10 and w 9, out is 19: the top side is 38 wider than the button, 9 thick and centred
    // 14.5 above its edge.
    const float out = from + w;
    if (side < 2) {  // top, bottom
        const float y = side == 0 ? 1.0f : 0.0f;
        rt->anchorMin = {0, y};
        rt->anchorMax = {1, y};
        rt->sizeDelta = {2 * out, w};
        rt->SetAnchoredPosition({0, (side == 0 ? 1 : -1) * (from + w * 0.5f)});
    } else {  // left, right
        const float x = side == 2 ? 0.0f : 1.0f;
        rt->anchorMin = {x, 0};
        rt->anchorMax = {x, 1};
        rt->sizeDelta = {w, 2 * out};
        rt->SetAnchoredPosition({(side == 2 ? -1 : 1) * (from + w * 0.5f), 0});
    }
    auto* img = o->AddComponent<Image>();
    img->color = c;
    img->raycastTarget = false;
}

void PutRing(Button* b) {
    if (GameObject* old = g_ring.Get()) GameObject::Destroy(old);
    g_ring = {};
    if (!b) return;
    GameObject* ring = GameObject::Create(kRingName, &b->gameObject());
    ring->AddComponent<RectTransform>()->StretchToParent();
    // Move hands kRingReach to ScrollIntoView, so it has to equal the outer outline's offset plus
    // its thickness.
    static_assert(kRingReach == 10 + 9);
    for (int s = 0; s < 4; ++s) Side(ring, Color{0.08f, 0.08f, 0.12f, 1}, s, 10, 9);
    for (int s = 0; s < 4; ++s) Side(ring, Color{1, 0.95f, 0.55f, 1}, s, 0, 10);
    g_ring = Ref<GameObject>(ring);
}

Vec2 Centre(const Button* b) {
    auto* rt = b->GetComponent<RectTransform>();
    if (!rt) return {b->transform().position().x, b->transform().position().y};
    Vec3 c[4];
    rt->GetWorldCorners(c);
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

}  // namespace

void UiFocus::SetRootProvider(std::function<GameObject*()> provider) { g_root = std::move(provider); }

std::vector<Button*> UiFocus::Reachable() {
    std::vector<Button*> all;
    // A provider that returns null counts as no provider: the current world's buttons are used.
    GameObject* root = g_root ? g_root() : nullptr;
    if (root) all = root->GetComponentsInChildren<Button>(false);
    else if (World* w = World::Current()) all = w->FindObjectsOfType<Button>(false);
    std::erase_if(all, [](Button* b) {
        return !b || !b->enabled() || !b->gameObject().activeInHierarchy() || !b->IsInteractable();
    });
    std::vector<std::pair<Vec2, Button*>> placed;
    for (Button* b : all) placed.emplace_back(Centre(b), b);
    // Reading order: rows top to bottom (a small tolerance keeps a row together), then left to right.
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        if (std::fabs(a.first.y - b.first.y) > 1e-3f * std::max(1.0f, std::fabs(a.first.y)) &&
            std::fabs(a.first.y - b.first.y) > 0.05f)
            return a.first.y > b.first.y;
        return a.first.x < b.first.x;
    });
    std::vector<Button*> out;
    for (auto& p : placed) out.push_back(p.second);
    return out;
}

// Reports the focus only while its button is reachable. g_focused itself is left alone, so the
// button counts as focused again once it can be reached.
Button* UiFocus::focused() {
    Button* b = g_focused.Get();
    if (!b) return nullptr;
    const auto now = Reachable();
    return std::find(now.begin(), now.end(), b) != now.end() ? b : nullptr;
}

bool UiFocus::Move(int step) {
    const auto now = Reachable();
    if (now.empty()) {
        Clear();
        return false;
    }
    const int n = static_cast<int>(now.size());
    const auto at = std::find(now.begin(), now.end(), g_focused.Get());
    // With no reachable focus the start is chosen so that a single step lands on an end: 1 takes
    // -1 to 0, the first button; -1 takes 0 to -1, which wraps to the last.
    int i = at == now.end() ? (step > 0 ? -1 : 0) : static_cast<int>(at - now.begin());
    // The second % is needed because C++ keeps the sign: with n = 5, -1 % 5 is -1, and (-1 + 5) %
    // 5 is 4.
    i = ((i + step) % n + n) % n;
    Button* b = now[static_cast<size_t>(i)];
    g_focused = Ref<Button>(b);
    // In a scrolling list the focused button comes into view, its ring with it; the
    // list's mask clips whatever of the ring still reaches past its edge.
    if (auto* list = b->gameObject().GetComponentInParent<ScrollRect>())
        if (auto* rt = b->GetComponent<RectTransform>()) list->ScrollIntoView(*rt, kRingReach);
    PutRing(b);
    return true;
}

bool UiFocus::Press() {
    Button* b = focused();
    if (!b) return false;
    b->onClick.Invoke();
    return true;
}

bool UiFocus::OnKey(std::string_view name, bool shift) {
    // With nothing reachable Move returns false, so the key counts as not taken.
    if (name == "Tab" || name == "Shift+Tab") return Move(shift ? -1 : 1);
    if (name == "Down" || name == "Right") return Move(1);
    if (name == "Up" || name == "Left") return Move(-1);
    if (name == "Return" || name == "Keypad Enter" || name == "Space") return Press();
    return false;
}

void UiFocus::Clear() {
    PutRing(nullptr);
    g_focused = {};
}

}  // namespace lf
