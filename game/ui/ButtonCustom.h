#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/ui/Button.h"

namespace lf {

// The game's button: shrinks to 0.9 while pressed and shows its picture's
// pressed version ("<picture>_pressed.svg", where the art has one), and on release over it
// clicks and plays the click cue. With canClick false it ignores presses; a
// button that is not interactable (itself or through a canvas group) neither
// shrinks nor clicks. It is an engine Button, so code that finds or switches
// buttons keeps working; the engine's own click path is replaced by the release.
class ButtonCustom : public Button {
public:
    bool canClick = true;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    // Clicking happens on release; the engine's click notification does nothing here.
    void OnPointerClick(const PointerEventData&) override {}

    bool IsMoveEnter() const { return _isMoveEnter; }
    // The pressed version of a picture path, or empty when the art has none.
    static std::string PressedSprite(const std::string& sprite);
    Vec3 OldScale() const { return _oldScale; }

protected:
    void Start() override;
    void OnDisable() override;

private:
    bool Pressable() const;
    class Image* PictureOf() const;
    void ShowPressed(bool pressed);
    bool _isMoveEnter = false;
    bool _pressed = false;
    Vec3 _oldScale{1, 1, 1};
    std::string _releasedSprite;  // the picture to put back; empty: none was swapped
};

}  // namespace lf
