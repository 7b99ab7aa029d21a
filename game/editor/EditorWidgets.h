#pragma once

#include <functional>
#include <string>

#include "engine/base/Math.h"

namespace lf {

class Button;
class GameObject;
class Image;
class Text;

// The editor's plain widgets, in the 1080 x 1920 units of its screen canvas:
// a flat button with a caption, a label, a panel.
struct EditorWidgets {
    static Button* MakeButton(GameObject* parent, const std::string& name, const std::string& caption, Vec2 size,
                              Vec2 anchor, Vec2 position, std::function<void()> onClick,
                              Color color = {0.22f, 0.36f, 0.62f, 0.95f});
    static Text* MakeLabel(GameObject* parent, const std::string& name, const std::string& text, float fontSize,
                           Vec2 size, Vec2 anchor, Vec2 position);
    static Image* MakePanel(GameObject* parent, const std::string& name, Vec2 size, Vec2 anchor, Vec2 position,
                            Color color);
};

}  // namespace lf
