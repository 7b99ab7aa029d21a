/*
 * Turns pointer events into press feedback and a click on release. A press that passes Pressable
 * swaps the picture and starts the shrink; the release puts the picture back and invokes onClick
 * if the press began here, the pointer is still over the button and Pressable still holds. The
 * flags _pressed and _isMoveEnter carry this from one event to the next.
 */
#include "game/ui/ButtonCustom.h"

#include <filesystem>
#include <unordered_map>

#include "engine/render/TextureCache.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/tween/Tween.h"
#include "game/core/SoundController.h"

namespace lf {

// The scale a release returns to, so a button laid out at another size than 1 keeps it.
void ButtonCustom::Start() { _oldScale = transform().localScale(); }

std::string ButtonCustom::PressedSprite(const std::string& sprite) {
    static const std::string kSvg = ".svg";
    // The length test comes first: it keeps the subtraction from wrapping around on short paths,
    // and it refuses a bare ".svg".
    if (sprite.size() <= kSvg.size() || sprite.compare(sprite.size() - kSvg.size(), kSvg.size(), kSvg) != 0) return {};
    // For example "art/ui/card.svg" becomes "art/ui/card_pressed.svg".
    std::string pressed = sprite.substr(0, sprite.size() - kSvg.size()) + "_pressed" + kSvg;
    // Asked on every press: remembered per path (and per asset folder, which tests change).
    static std::unordered_map<std::string, bool> known;
    const std::string key = TextureCache::AssetDir() + "/" + pressed;
    auto it = known.find(key);
    if (it == known.end()) {
        std::error_code ec;
        // With the error code a failed lookup gives false instead of throwing. That answer is
        // remembered too, so a file added later is not noticed.
        it = known.emplace(key, std::filesystem::is_regular_file(key, ec)).first;
    }
    return it->second ? pressed : std::string();
}

// The target graphic wins when it is an Image; otherwise the Image on the button's own object is
// used, which may be null.
Image* ButtonCustom::PictureOf() const {
    if (auto* image = dynamic_cast<Image*>(targetGraphic.Get())) return image;
    return GetComponent<Image>();
}

void ButtonCustom::ShowPressed(bool pressed) {
    Image* image = PictureOf();
    if (!image) return;
    if (pressed) {
        std::string swap = PressedSprite(image->sprite);
        if (swap.empty()) return;
        _releasedSprite = image->sprite;
        image->sprite = swap;
    } else if (!_releasedSprite.empty()) {
        // Code that set another picture meanwhile keeps it.
        if (image->sprite == PressedSprite(_releasedSprite)) image->sprite = _releasedSprite;
        _releasedSprite.clear();
    }
}

void ButtonCustom::OnDisable() {
    Button::OnDisable();
    // A button disabled while held gets its picture back without waiting for a release.
    ShowPressed(false);
}

bool ButtonCustom::Pressable() const { return canClick && IsInteractable() && isActiveAndEnabled(); }

void ButtonCustom::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!Pressable()) return;
    _pressed = true;
    ShowPressed(true);
    // Unscaled: buttons of a paused game (pause panel, popups) still give feedback.
    Tween::Scale(&gameObject(), 0.9f, 0.01f).SetEase(Ease::OutQuint).SetUnscaled();
}

void ButtonCustom::OnPointerEnter(const PointerEventData& e) {
    Selectable::OnPointerEnter(e);
    _isMoveEnter = true;
}

void ButtonCustom::OnPointerExit(const PointerEventData& e) {
    Selectable::OnPointerExit(e);
    _isMoveEnter = false;
}

void ButtonCustom::OnPointerUp(const PointerEventData& e) {
    Selectable::OnPointerUp(e);
    const bool wasPressed = _pressed;
    _pressed = false;
    if (wasPressed) ShowPressed(false);
    if (!canClick) return;
    if (wasPressed) {
        Tween::Kill(&gameObject());  // a press tween still running would shrink it again
        transform().SetLocalScale(_oldScale);
    }
    if (!_isMoveEnter || !wasPressed || !Pressable()) return;
    onClick.Invoke();
    if (auto* sound = SoundController::Instance()) sound->PlayOnce(SoundType::ButtonClick);
}

}  // namespace lf
