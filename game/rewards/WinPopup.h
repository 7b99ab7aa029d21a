#pragma once

#include <cstdint>
#include <optional>

#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "game/ads/AdsRewardTargets.h"
#include "game/ui/Popup.h"

namespace lf {

class CoinGeneration;
class ProgressGift;
class GameObject;
class Text;

// The screen after a won level. It pays the configuration's CoinBonusPerLevel
// once it has shown; its bonus button asks for a rewarded video that pays
// twice as much again through a coin flight (3 × in all, however many coins
// fly), which starts once the video has closed; the label then reads the
// whole amount paid. A won level moves the progress gift one step. Continue goes
// to the next level, home to the home scene.
class WinPopup : public Popup, public IAdsRewardWinPopup {
public:
    Ref<GameObject> claimX5Button;
    Ref<CoinGeneration> coinGeneration;
    // A rewarded video was asked for and has not paid yet.
    bool waitbool = false;
    // Shows the coins the level pays.
    Ref<Text> rewardLabel;
    // The progress gift: one step for every won level (a skin at 100 %).
    Ref<ProgressGift> progressGift;

    void Onvideogetx2Coin();
    // The bonus payout; the ads controller calls it when the video was watched.
    void OnClickX2() override;
    void OnClickContinue();
    void OnClickHomeButton();

    // The popup's template, named after the class.
    static Prefab Template();

protected:
    void BeforeShow() override;
    void AfterShown() override;
    void BeforeDismiss() override;
    void Awake() override;

private:
    // The total a bonus flight ends at, while one is under way.
    std::optional<int32_t> _bonusTotal;
    // The bonus is paid and its flight waits for the video to leave the screen.
    bool _flightPending = false;
    void StartFlight();
};

}  // namespace lf
