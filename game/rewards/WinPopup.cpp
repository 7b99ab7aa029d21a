/*
 * Pays a level's coin bonus when the popup has appeared and can pay twice that again after a
 * rewarded video. The first payment is a plain addition in AfterShown. The second fixes its final
 * total in _bonusTotal, then lets flying coins count up to it; the end of the flight or the
 * closing of the popup writes that total, whichever comes first. _flightPending holds the flight
 * back while the video is on screen, and waitbool blocks a second request. Template builds the
 * widgets and connects them to these methods.
 */
#include "game/rewards/WinPopup.h"

#include <string>

#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/core/ConfigResources.h"
#include "game/core/Data.h"
#include "game/core/EventController.h"
#include "game/core/Util.h"
#include "game/rewards/CoinGeneration.h"
#include "game/rewards/CoinTotal.h"
#include "game/rewards/ProgressGift.h"
#include "game/board/DataBridge.h"
#include "game/ui/ILevelController.h"
#include "game/ui/PopupLayout.h"

namespace lf {

namespace {
int32_t Bonus() { return DataBridge::Config().CoinBonusPerLevel; }
}  // namespace

// Undoes what OnClickX2 changed: the button is back and the label shows the single bonus again.
// The gift bar shows its stored value before AfterShown moves it.
void WinPopup::BeforeShow() {
    if (GameObject* b = claimX5Button.Get()) b->SetActive(true);
    if (Text* t = rewardLabel.Get()) t->text = "+" + std::to_string(Bonus());
    if (ProgressGift* g = progressGift.Get()) g->Reset();
}

void WinPopup::AfterShown() {
    // Paid before any video can pay, so OnClickX2 adds just the two further shares.
    Data::SetCoinTotal(sat::Add(Data::CoinTotal(), Bonus()));
    if (ProgressGift* g = progressGift.Get()) g->Move(nullptr);
}

void WinPopup::Onvideogetx2Coin() {
    // Without a connection, or while an earlier request is open, the press does nothing.
    if (Util::NotInternet() || waitbool) return;
    waitbool = true;
    // Raised before the ad is asked for, so the flag is in place by the time a reward can arrive.
    AdsController::WinLevelX2Coin = true;
    if (AdsController* ads = AdsController::Instance()) ads->ShowRewardedAd();
}

void WinPopup::Awake() {
    Popup::Awake();
    // Closing the video frees the button for another try even if nothing was paid. If the reward
    // came first, its coins start to fly now.
    EventController::AdsRewardClosed.Add(this, [this] {
        waitbool = false;
        if (_flightPending) StartFlight();
    });
}

void WinPopup::OnClickX2() {
    Ref<WinPopup> self = this;
    // Clears the wait even if no close event arrives. The callback goes through a Ref because the
    // popup may be gone after two seconds.
    Tween::Delay(Handle(), 2.0f, [self] {
        if (WinPopup* p = self.Get()) p->waitbool = false;
    });
    if (GameObject* b = claimX5Button.Get()) b->SetActive(false);
    if (Text* t = rewardLabel.Get()) t->text = "+" + std::to_string(sat::Mul(3, Bonus()));
    // Example with a bonus of 100 and 500 coins before the win: AfterShown made it 600, the label
    // now reads +300 and the flight must end at 800. The sum is fixed here, before any coin lands
    // and changes the stored total.
    _bonusTotal = sat::Add(Data::CoinTotal(), sat::Mul(2, Bonus()));
    // The reward comes while the video still covers the screen: the coins fly when it has gone.
    AdsController* ads = AdsController::Instance();
    if (ads && ads->IsRewardedShowing()) {
        _flightPending = true;
        return;
    }
    StartFlight();
}

void WinPopup::StartFlight() {
    // Cleared first, so a later close event does not start a second flight.
    _flightPending = false;
    Ref<WinPopup> self = this;
    CoinGeneration* coins = coinGeneration.Get();
    // Writes the fixed total instead of adding to it, so the number of coins flown does not
    // matter: if 30 landed on 600, the total goes from 630 to 800. An empty _bonusTotal means
    // BeforeDismiss has already paid, and nothing is written.
    auto settle = [self] {
        WinPopup* p = self.Get();
        if (!p || !p->_bonusTotal) return;
        Data::SetCoinTotal(*p->_bonusTotal);
        p->_bonusTotal.reset();
    };
    // With no flight to show, the bonus is paid at once.
    if (!coins) {
        settle();
        return;
    }
    // Each landing coin adds 1, which makes the counter run up during the flight; settle then
    // supplies the rest.
    coins->GenerateCoin([] { Data::SetCoinTotal(sat::Add(Data::CoinTotal(), 1)); }, settle);
}

void WinPopup::BeforeDismiss() {
    // Leaving while coins still fly: the bonus is paid in full now, not lost with the coins.
    _flightPending = false;
    if (_bonusTotal) {
        // The flight is stopped before the total is written, because a coin landing afterwards
        // would add 1 on top of the full amount.
        if (CoinGeneration* coins = coinGeneration.Get()) coins->Stop();
        Data::SetCoinTotal(*_bonusTotal);
        _bonusTotal.reset();
    }
}

void WinPopup::OnClickContinue() {
    // Comes before the controller lookup, so the offer is made even when no level controller is
    // found.
    AdsController::OfferAt(AdPlace::WinContinue);
    if (ILevelController* level = ILevelController::Find()) level->OnNextLevel();
}

void WinPopup::OnClickHomeButton() {
    if (ILevelController* level = ILevelController::Find()) level->OnBackToHome();
}

Prefab WinPopup::Template() {
    return Prefab("WinPopup", [](GameObject& root) {
        auto* popup = root.AddComponent<WinPopup>();
        GameObject* panel = PopupLayout::Frame(root, "art/ui/panel.svg", {860, 1240});
        popup->SetContainer(panel);
        // The button callbacks hold this Ref and test it at each press, so they do nothing once
        // the popup is gone.
        Ref<WinPopup> self = popup;
        PopupLayout::Picture(panel, "Ribbon", "art/ui/ribbon.svg", {820, 190}, {0.5f, 1}, {0, -40});
        PopupLayout::Label(panel, "Title", "WinPopup_txtTitle", 84, {700, 120}, {0.5f, 1}, PopupLayout::RibbonTitlePosition({820, 190}, {0, -40}));

        // The coin counter the bonus coins fly to.
        GameObject* counter = &PopupLayout::Rect(panel, "CoinTotal", {360, 110}, {0.5f, 1}, {0, -230})->gameObject();
        Image* target = PopupLayout::Picture(counter, "Coin", "art/ui/coin.svg", {100, 100}, {0, 0.5f}, {50, 0});
        Text* total = PopupLayout::Label(counter, "Total", "", 64, {240, 100}, {1, 0.5f}, {-120, 0});
        auto* totalLabel = counter->AddComponent<CoinTotal>();
        totalLabel->coinTotal = total;

        Image* stack = PopupLayout::Picture(panel, "Reward", "art/ui/coin_stack.svg", {260, 260}, {0.5f, 0.5f}, {0, 90});
        popup->rewardLabel = PopupLayout::Label(panel, "RewardLabel", "", 96, {400, 120}, {0.5f, 0.5f}, {0, -90});

        // The progress gift: a bar filling towards the gift box.
        GameObject* bar = &PopupLayout::Rect(panel, "ProgressGift", {600, 70}, {0.5f, 0.5f}, {-30, -200})->gameObject();
        Image* track = PopupLayout::Picture(bar, "Back", "art/ui/bar_bg.svg", {560, 60});
        // The track and the fill are stretched to the sizes given here instead of keeping their
        // pictures' proportions.
        track->preserveAspect = false;
        Image* fill = PopupLayout::Picture(bar, "Fill", "art/ui/bar_green.svg", {540, 44});
        fill->preserveAspect = false;
        fill->type = Image::Type::Filled;
        // Empty until BeforeShow calls Reset, which sets the stored share.
        fill->fillAmount = 0;
        Text* pct = PopupLayout::Label(bar, "Text", "", 44, {200, 60});
        PopupLayout::Picture(bar, "Gift", "art/ui/icon_gift.svg", {110, 110}, {1, 0.5f}, {40, 0});
        auto* gift = bar->AddComponent<ProgressGift>();
        gift->progress = fill;
        gift->text = pct;
        popup->progressGift = gift;

        Button* x3 = PopupLayout::PictureButton(panel, "ClaimX3", "art/ui/button_green.svg", "Button_txtClaimX3",
                                                {480, 150}, {0, -330}, [self] {
                                                    if (WinPopup* p = self.Get()) p->Onvideogetx2Coin();
                                                });
        PopupLayout::Picture(&x3->gameObject(), "Video", "art/ui/icon_video.svg", {80, 80}, {0, 0.5f}, {10, 0});
        // The field keeps the whole button object, so hiding it also hides the video icon placed
        // inside.
        popup->claimX5Button = &x3->gameObject();
        PopupLayout::PictureButton(panel, "Continue", "art/ui/button_blue.svg", "Button_txtContinue", {420, 140},
                                   {110, -510}, [self] {
                                       if (WinPopup* p = self.Get()) p->OnClickContinue();
                                   });
        PopupLayout::PictureButton(panel, "Home", "art/ui/btn_home.svg", "", {130, 130}, {-280, -510}, [self] {
            if (WinPopup* p = self.Get()) p->OnClickHomeButton();
        });

        // The flight: coins leave the reward pile for the counter, over an input blocker.
        CoinGeneration* gen = CoinGeneration::CreateFlight(root, &stack->gameObject(), &target->gameObject());
        popup->coinGeneration = gen;
    });
}

}  // namespace lf
