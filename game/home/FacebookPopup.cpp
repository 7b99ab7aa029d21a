/*
 * Runs the community-group reward as three panels chosen by the stored progress. Pressing join
 * stores progress 1 and opens the group's page, and a second later Refresh brings up the claim
 * panel. Pressing claim fixes the final balance in _target, lets coins fly, and ends in Settle,
 * which stores progress 2 and that balance. Closing the popup early goes through BeforeDismiss to
 * the same Settle. Both buttons share isClaming, so neither can start while the other is at work.
 */
#include "game/home/FacebookPopup.h"

#include "engine/base/Math.h"
#include "engine/platform/OpenUrl.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AchievementResources.h"
#include "game/core/ConfigResources.h"
#include "game/core/DailyQuestResources.h"
#include "game/core/Data.h"
#include "game/core/ResourcesController.h"
#include "game/rewards/CoinGeneration.h"
#include "game/rewards/CoinTotal.h"
#include "game/ui/PopupLayout.h"

namespace lf {

// Reading may also write: a stored 7 is replaced by 0. The other methods read the progress through
// here, so they only meet 0, 1 or 2.
int32_t FacebookPopup::Progress() {
    const int32_t p = Data::JoinFbProgress();
    if (p < 0 || p > 2) {
        Data::SetJoinFbProgress(0);
        return 0;
    }
    return p;
}

void FacebookPopup::Refresh() {
    const int32_t progress = Progress();
    for (auto& b : backgrounds)
        if (GameObject* o = b.Get()) o->SetActive(false);
    // The progress doubles as the index into backgrounds; the size check covers a popup whose
    // panels are not filled in.
    if (static_cast<size_t>(progress) < backgrounds.size())
        if (GameObject* o = backgrounds[static_cast<size_t>(progress)].Get()) o->SetActive(true);
    // The coin counter has no use once the reward is paid, so it goes away at 2.
    if (GameObject* c = coinTotal.Get()) c->SetActive(progress < 2);
    if (GameObject* b = buttonClaim.Get()) b->SetActive(progress == 1);
}

void FacebookPopup::BeforeShow() { Refresh(); }

void FacebookPopup::OnClickFacebookButton() {
    if (isClaming) return;
    isClaming = true;
    // Only the first press joins: pressing again can neither count the quest
    // again nor take a rewarded player back to the claim.
    if (Progress() == 0) {
        Data::SetJoinFbProgress(1);
        if (DailyQuestResources* q = DailyQuestResources::Active()) q->IncreaseByType(DailyQuestType::LoginFacebook, 1);
    }
    Ref<FacebookPopup> self = this;
    // The panel changes a second after the press, and the flag blocks further presses until then.
    Tween::Delay(Handle(), 1.0f, [self] {
        if (FacebookPopup* p = self.Get()) {
            p->Refresh();
            p->isClaming = false;
        }
    });
    // The built-in address is the fallback when there is no config or its entry is empty.
    std::string url = ConfigResources::kDefaultCommunityGroupUrl;
    if (ConfigResources* c = ResourcesController::Config.get(); c && !c->CommunityGroupUrl.empty())
        url = c->CommunityGroupUrl;
    OpenUrl::Open(url);
}

// Pays the reward at most once per claim: _target is set by the claim press and emptied here, so a
// second call returns at once.
void FacebookPopup::Settle() {
    if (!_target) return;
    Data::SetJoinFbProgress(2);
    // Sets the balance instead of adding to it. Starting from 1200, the target is 1700; if 30
    // coins have already landed and made it 1230, the result is still 1700.
    Data::SetCoinTotal(*_target);
    _target.reset();
    if (AchievementResources* a = AchievementResources::Active())
        a->IncreaseByType(AchievementType::JoinGroupFacebookSuccessfully, 1);
}

void FacebookPopup::OnClickClaimButton() {
    if (isClaming || Progress() != 1) return;
    isClaming = true;
    if (GameObject* b = buttonClaim.Get()) b->SetActive(false);
    // Fixed before the first coin flies, because the flight itself raises the balance.
    _target = sat::Add(Data::CoinTotal(), kReward);
    Ref<FacebookPopup> self = this;
    // Settle comes before Close, so BeforeDismiss finds no open target and has nothing left to
    // pay.
    auto done = [self] {
        if (FacebookPopup* p = self.Get()) {
            p->Settle();
            p->Close();
            p->isClaming = false;
        }
    };
    CoinGeneration* coins = coinGeneration.Get();
    // Without a coin flight the reward is paid straight away.
    if (!coins) {
        done();
        return;
    }
    // Each +1 only keeps the counter moving during the flight; the sum that counts is the one
    // Settle writes.
    coins->GenerateCoin([] { Data::SetCoinTotal(sat::Add(Data::CoinTotal(), 1)); }, done);
}

void FacebookPopup::BeforeDismiss() {
    // Closed while the coins fly: the reward is settled now, not lost with them.
    if (_target) {
        // Stopped before settling, since a coin landing afterwards would push the balance past the
        // target.
        if (CoinGeneration* coins = coinGeneration.Get()) coins->Stop();
        Settle();
    }
    // Also covers closing within the second after a join press, so the popup can be used when
    // shown again.
    isClaming = false;
}

Prefab FacebookPopup::Template() {
    return Prefab("FacebookPopup", [](GameObject& root) {
        auto* popup = root.AddComponent<FacebookPopup>();
        GameObject* panel = PopupLayout::Frame(root, "art/ui/panel_blue.svg", {860, 1040});
        popup->SetContainer(panel);
        Ref<FacebookPopup> self = popup;
        PopupLayout::Picture(panel, "Ribbon", "art/ui/ribbon_blue.svg", {820, 190}, {0.5f, 1}, {0, -40});
        Text* title = PopupLayout::Label(panel, "Title", "Button_txtJoin", 80, {600, 120}, {0.5f, 1}, PopupLayout::RibbonTitlePosition({820, 190}, {0, -40}));
        (void)title;

        GameObject* counter = &PopupLayout::Rect(panel, "CoinTotal", {360, 110}, {0.5f, 1}, {0, -240})->gameObject();
        Image* target = PopupLayout::Picture(counter, "Coin", "art/ui/coin.svg", {100, 100}, {0, 0.5f}, {50, 0});
        Text* total = PopupLayout::Label(counter, "Total", "", 64, {240, 100}, {1, 0.5f}, {-120, 0});
        counter->AddComponent<CoinTotal>()->coinTotal = total;
        popup->coinTotal = counter;

        // Panel 0: the invitation and the join button.
        GameObject* join = &PopupLayout::Rect(panel, "Join", {800, 640}, {0.5f, 0.5f}, {0, -120})->gameObject();
        PopupLayout::Picture(join, "Group", "art/ui/icon_people.svg", {220, 220}, {0.5f, 0.5f}, {0, 170});
        PopupLayout::Label(join, "Message", "FacebookPopup_txtJoin", 54, {720, 160}, {0.5f, 0.5f}, {0, -20})->wrap =
            true;
        PopupLayout::PictureButton(join, "FacebookButton", "art/ui/button_blue.svg", "Button_txtJoin", {420, 140},
                                   {0, -220}, [self] {
                                       if (FacebookPopup* p = self.Get()) p->OnClickFacebookButton();
                                   });
        // Panel 1: the claim.
        GameObject* claim = &PopupLayout::Rect(panel, "Claim", {800, 640}, {0.5f, 0.5f}, {0, -120})->gameObject();
        Image* pile = PopupLayout::Picture(claim, "Reward", "art/ui/coin_stack.svg", {240, 240}, {0.5f, 0.5f}, {0, 150});
        Text* amount = PopupLayout::Label(claim, "Amount", "", 90, {400, 120}, {0.5f, 0.5f}, {0, -40});
        // Built from kReward, so the label reads +500 and follows the constant.
        amount->text = "+" + std::to_string(kReward);
        Button* claimButton = PopupLayout::PictureButton(claim, "ClaimButton", "art/ui/button_green.svg",
                                                         "Button_txtClaim", {420, 140}, {0, -220}, [self] {
                                                             if (FacebookPopup* p = self.Get()) p->OnClickClaimButton();
                                                         });
        popup->buttonClaim = &claimButton->gameObject();
        // Panel 2: thanks.
        GameObject* thanks = &PopupLayout::Rect(panel, "Thanks", {800, 640}, {0.5f, 0.5f}, {0, -120})->gameObject();
        PopupLayout::Picture(thanks, "Done", "art/ui/done.svg", {240, 240}, {0.5f, 0.5f}, {0, 140});
        PopupLayout::Label(thanks, "Message", "FacebookPopup_txtThanks", 60, {720, 140}, {0.5f, 0.5f}, {0, -80})
            ->wrap = true;
        // The order is the progress value: 0 join, 1 claim, 2 thanks.
        popup->backgrounds = {join, claim, thanks};

        // Needs both ends to exist: the coins start at the pile on the claim panel and go to the
        // coin icon of the counter.
        CoinGeneration* gen = CoinGeneration::CreateFlight(root, &pile->gameObject(), &target->gameObject());
        popup->coinGeneration = gen;
        PopupLayout::CloseButton(panel, popup);
    });
}

}  // namespace lf
