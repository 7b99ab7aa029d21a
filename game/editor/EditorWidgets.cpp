/*
 * Builds the editor's panels, buttons and labels on top of PopupLayout. A button is a panel with a
 * Button component and a caption label laid over it.
 */
#include "game/editor/EditorWidgets.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/PopupLayout.h"

namespace lf {

Image* EditorWidgets::MakePanel(GameObject* parent, const std::string& name, Vec2 size, Vec2 anchor, Vec2 position,
                                Color color) {
    RectTransform* rt = PopupLayout::Rect(parent, name, size, anchor, position);
    // The pivot moves to the anchor point, then the position is set again for that pivot. With
    // anchor {1, 1} and position {-20, -20} the panel's top right corner sits 20 units inside its
    // parent's.
    rt->pivot = anchor;
    rt->SetAnchoredPosition(position);
    auto* img = rt->gameObject().AddComponent<Image>();
    img->color = color;
    return img;
}

Button* EditorWidgets::MakeButton(GameObject* parent, const std::string& name, const std::string& caption, Vec2 size,
                                  Vec2 anchor, Vec2 position, std::function<void()> onClick, Color color) {
    Image* img = MakePanel(parent, name, size, anchor, position, color);
    auto* b = img->gameObject().AddComponent<Button>();
    Text* t = MakeLabel(&img->gameObject(), "Caption", caption, size.y * 0.42f, {size.x - 12, size.y - 8}, {0.5f, 0.5f}, {0, 0});
    t->bestFit = true;
    // An empty onClick adds no listener, so the button can be wired later.
    if (onClick) b->onClick.AddListener(std::move(onClick));
    return b;
}

Text* EditorWidgets::MakeLabel(GameObject* parent, const std::string& name, const std::string& text, float fontSize,
                               Vec2 size, Vec2 anchor, Vec2 position) {
    // The term stays empty and the text is set directly, so it shows as given, untranslated.
    Text* t = PopupLayout::Label(parent, name, "", fontSize, size, anchor, position);
    t->text = text;
    t->outlineWidth = 0;
    t->bestFit = false;
    t->color = Color::White();
    return t;
}

}  // namespace lf
