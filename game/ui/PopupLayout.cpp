/*
 * Builds the object trees that popup templates are made of. Rect is the base step: it creates the
 * child object and its rectangle, and the picture, label and button builders add their components
 * to what it returns. Frame prepares a popup's root and returns the panel, which a template then
 * uses as the parent of its contents and passes to CloseButton. No state is kept between calls.
 */
#include "game/ui/PopupLayout.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Localize.h"
#include "game/ui/ButtonCustom.h"
#include "game/ui/Popup.h"

namespace lf {

RectTransform* PopupLayout::Rect(GameObject* parent, const std::string& name, Vec2 size, Vec2 anchor,
                                 Vec2 position) {
    GameObject* o = GameObject::Create(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    // Both anchors are the same point, so sizeDelta is the rectangle's real size and the position
    // is an offset from that point of the parent.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    return rt;
}

Image* PopupLayout::Picture(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 size,
                            Vec2 anchor, Vec2 position) {
    RectTransform* rt = Rect(parent, name, size, anchor, position);
    auto* img = rt->gameObject().AddComponent<Image>();
    img->sprite = sprite;
    img->preserveAspect = true;
    img->raycastTarget = false;
    return img;
}

Vec2 PopupLayout::RibbonTitlePosition(Vec2 ribbonSize, Vec2 ribbonPosition) {
    // The art is 420 x 96 and drawn aspect-fitted and centred; its band's middle is row 41.
    constexpr float kArtW = 420, kArtH = 96, kBandMiddle = 41;
    // The art fills the width or the height, whichever runs out first. For 840 x 190 at y -40 the
    // width would allow a height of 192, so 190 is drawn; the band's middle lies 190 * (0.5 -
    // 41/96), about 13.9, above the centre, and the title goes to about y -26.1.
    const float drawnH = std::min(ribbonSize.y, ribbonSize.x * kArtH / kArtW);
    return {ribbonPosition.x, ribbonPosition.y + drawnH * (0.5f - kBandMiddle / kArtH)};
}

Text* PopupLayout::Label(GameObject* parent, const std::string& name, const std::string& term, float fontSize,
                         Vec2 size, Vec2 anchor, Vec2 position) {
    RectTransform* rt = Rect(parent, name, size, anchor, position);
    auto* t = rt->gameObject().AddComponent<Text>();
    t->fontSize = fontSize;
    t->outlineWidth = fontSize * 0.09f;
    t->outlineColor = kOutline;
    t->bestFit = true;
    t->minFontSize = fontSize * 0.5f;
    // Without a term no Localize is added, so text the caller sets itself is not tied to a
    // translation.
    if (!term.empty()) {
        auto* loc = rt->gameObject().AddComponent<Localize>();
        loc->target = t;
        loc->Term = term;
    }
    return t;
}

Button* PopupLayout::PictureButton(GameObject* parent, const std::string& name, const std::string& sprite,
                                   const std::string& captionTerm, Vec2 size, Vec2 position,
                                   std::function<void()> onClick) {
    RectTransform* rt = Rect(parent, name, size, {0.5f, 0.5f}, position);
    auto* img = rt->gameObject().AddComponent<Image>();
    img->sprite = sprite;
    // Every game button gives press feedback and the click cue.
    Button* b = rt->gameObject().AddComponent<ButtonCustom>();
    // The caption is sized from the button: a height of 140 gives a font size of 56, in a box that
    // stays inside the button's edges.
    if (!captionTerm.empty()) Label(&rt->gameObject(), "Label", captionTerm, size.y * 0.4f, {size.x * 0.8f, size.y * 0.7f});
    if (onClick) b->onClick.AddListener(std::move(onClick));
    return b;
}

GameObject* PopupLayout::Frame(GameObject& root, const std::string& panelSprite, Vec2 panelSize) {
    root.AddComponent<RectTransform>()->StretchToParent();
    root.AddComponent<Canvas>()->overrideSorting = true;
    root.AddComponent<CanvasGroup>();
    GameObject* backdrop = GameObject::Create("Backdrop", &root);
    backdrop->AddComponent<RectTransform>()->StretchToParent();
    backdrop->AddComponent<Image>()->color = {0.05f, 0.04f, 0.09f, 0.6f};  // takes the presses under the panel
    RectTransform* panel = Rect(&root, "Container", panelSize);
    auto* img = panel->gameObject().AddComponent<Image>();
    img->sprite = panelSprite;
    return &panel->gameObject();
}

Button* PopupLayout::CloseButton(GameObject* panel, Popup* popup) {
    auto* rt = panel->GetComponent<RectTransform>();
    Vec2 half = rt ? rt->size() * 0.5f : Vec2{0, 0};
    Ref<Popup> p = popup;
    // Measured from the panel's centre: a 900 x 1320 panel puts the button's centre at {410, 620},
    // so its 112 units reach 16 past the top and right edges.
    return PictureButton(panel, "CloseButton", "art/ui/btn_close.svg", "", {112, 112}, {half.x - 40, half.y - 40},
                         [p] {
                             if (Popup* x = p.Get()) x->Close();
                         });
}

}  // namespace lf
