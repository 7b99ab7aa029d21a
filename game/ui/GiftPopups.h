#pragma once

#include <string>

#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "game/ui/Popup.h"

namespace lf {

class GameObject;
class InputField;
class SkeletonGraphic;
class Text;
struct SkinData;

// The gift-code entry: what is typed shows in capitals, the use button works
// only at exactly twelve characters, and the code is checked against the
// gift-code skin's salted hash (the clear code is never stored or compared).
class GiftcodePopup : public Popup {
public:
    static constexpr size_t kCodeLength = 12;

    Ref<InputField> input;
    Ref<GameObject> textWarning;
    // Covers the use button (and takes its presses) while the code is not complete.
    Ref<GameObject> useButtonDeactive;
    Ref<GameObject> useButton;
    const SkinData* skinGiftcode = nullptr;

    void OnClickUseButton();
    void OnClickFacebookGroupButton();
    void OnChangeInput();

    // Capital letters of a code as typed (letters outside A-Z are left as they are).
    static std::string Capitals(const std::string& text);
    static size_t Characters(const std::string& utf8);

    static Prefab Template();

protected:
    void AfterInstantiate() override;
    void BeforeShow() override;

private:
    bool _rewriting = false;
};

// The gift code's reward: shows the gift-code skin on the hero; claim makes it
// owned and worn.
class GiftcodeGiftPopup : public Popup {
public:
    Ref<SkeletonGraphic> hero;
    const SkinData* skinData = nullptr;

    void OnClickClaimButton();
    static Prefab Template();

protected:
    void BeforeShow() override;
};

// The progress gift's reward (the skin in Data::SkinGift). The skin is the
// player's as soon as the popup shows, so closing it loses nothing; claim
// also puts it on.
class GiftPopup : public Popup {
public:
    Ref<SkeletonGraphic> hero;

    void OnClickClaim();
    static Prefab Template();

protected:
    void BeforeShow() override;
};

// Makes `skin` the player's current hero skin and marks it owned.
void WearHeroSkin(const SkinData& skin);

}  // namespace lf
