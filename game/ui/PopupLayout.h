#pragma once

#include <functional>
#include <string>

#include "engine/base/Math.h"

namespace lf {

class Button;
class GameObject;
class Image;
class Popup;
class RectTransform;
class Text;

// Builders for the game's dialog layouts, in the 1080 x 1920 reference units
// of the screen canvases: rectangles, labels with their localisation term,
// picture buttons, and the common frame of a popup (a canvas of its own over
// a dimmed backdrop, and the panel that scales in).
struct PopupLayout {
    static constexpr Color kOutline{0.12f, 0.09f, 0.14f, 1};
    // A price the player cannot pay yet reads in this red.
    static constexpr Color kPriceShort{1.0f, 0.33f, 0.28f, 1};

    static RectTransform* Rect(GameObject* parent, const std::string& name, Vec2 size, Vec2 anchor = {0.5f, 0.5f},
                               Vec2 position = {0, 0});
    static Image* Picture(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 size,
                          Vec2 anchor = {0.5f, 0.5f}, Vec2 position = {0, 0});
    // A label; with a term it is localised (and relocalised when the language changes).
    static Text* Label(GameObject* parent, const std::string& name, const std::string& term, float fontSize,
                       Vec2 size, Vec2 anchor = {0.5f, 0.5f}, Vec2 position = {0, 0});
    static Button* PictureButton(GameObject* parent, const std::string& name, const std::string& sprite,
                                 const std::string& captionTerm, Vec2 size, Vec2 position,
                                 std::function<void()> onClick);
    // The frame of a popup on `root`: canvas, canvas group, full-screen
    // rectangle and backdrop; returns the panel (the popup's container).
    static GameObject* Frame(GameObject& root, const std::string& panelSprite, Vec2 panelSize);
    // Where a title goes on a ribbon picture ("art/ui/ribbon*.svg") of that size and
    // position: on the middle of its band, which sits above the middle of the art
    // (rows 8..74 of 96, the tails hang below), so a label centred on the picture
    // itself would straddle the band's lower edge.
    static Vec2 RibbonTitlePosition(Vec2 ribbonSize, Vec2 ribbonPosition);
    // A close button at the panel's upper right corner that calls the popup's Close.
    static Button* CloseButton(GameObject* panel, Popup* popup);
};

}  // namespace lf
