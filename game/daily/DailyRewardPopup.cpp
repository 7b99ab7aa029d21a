/*
 * Builds the seven-card reward popup and maps its cards onto the week around the current day.
 * Template creates the cards once and keeps them in items; Refill then gives each card its day
 * through Init and draws it through Reset. That happens before a showing and again after a claim,
 * when the row calls back into the popup. Coin flights also go through the popup, which knows the
 * counter they land on.
 */
#include "game/daily/DailyRewardPopup.h"

#include <string>

#include "engine/anim/SkeletonComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/core/DailyRewardResources.h"
#include "game/core/Data.h"
#include "game/core/Localize.h"
#include "game/core/ResourcesController.h"
#include "game/daily/DailyPanel.h"
#include "game/daily/DailyRewardItem.h"
#include "game/ui/PopupLayout.h"

namespace lf {

namespace {
constexpr float kCardHeight = 300;

// One day as a card of the week: coin days 200 x 300, the seventh (skin) day twice as wide.
DailyRewardItem* MakeRow(GameObject* parent, int index, DailyRewardPopup* popup) {
    // Cards 0 to 3 stand at x -330, -110, 110 and 330, and cards 4 and 5 at -330 and -110 below
    // them. The wide card is centred at 220 and spans 10 to 430, the width of the two cards above
    // it with their 20 gap.
    const bool wide = index == 6;
    const Vec2 size{wide ? 420.0f : 200.0f, kCardHeight};
    const float x = index < 4 ? -330.0f + 220.0f * static_cast<float>(index)
                              : (wide ? 220.0f : -330.0f + 220.0f * static_cast<float>(index - 4));
    // Centres at 162 and -162 leave 24 between the rows; both together take 624 of the list's 640
    // height.
    const float y = index < 4 ? kCardHeight / 2 + 12 : -kCardHeight / 2 - 12;
    Image* back = PopupLayout::Picture(parent, "DailyRewardItem" + std::to_string(index),
                                       "art/ui/daily_coin_not_claimed.svg", size, {0.5f, 0.5f}, {x, y});
    back->preserveAspect = false;
    GameObject* row = &back->gameObject();
    auto* it = row->AddComponent<DailyRewardItem>();
    // The claim handler keeps this Ref and checks it at each press, so it does not depend on a raw
    // pointer to the item.
    Ref<DailyRewardItem> ref = it;
    it->background = back;
    it->dailyRewardPopup = popup;
    Text* day = PopupLayout::Label(row, "Day", "DailyRewardItem_txtDay", 40, {size.x - 20, 60}, {0.5f, 1}, {0, -40});
    day->color = PopupLayout::kOutline;
    day->outlineWidth = 0;
    it->dayText = day->GetComponent<Localize>();
    it->coinIcon = &PopupLayout::Picture(row, "CoinIcon", "art/ui/coin.svg", {90, 90}, {0.5f, 0.5f}, {0, 40})
                        ->gameObject();
    it->coinText = PopupLayout::Label(row, "Coin", "", 44, {size.x - 20, 56}, {0.5f, 0.5f}, {0, -30});
    // The figure and the skin name are built on narrow cards too, as Reset decides by the day's
    // prize, not by the card's width, whether they show.
    RectTransform* figure = PopupLayout::Rect(row, "Hero", {120, 150}, {0.5f, 0.5f}, {-90, -40});
    auto* skel = figure->gameObject().AddComponent<SkeletonGraphic>();
    skel->skeletonDataFile = "skeletons/Hero.json";
    skel->startingAnimation = "Idle";
    skel->startingLoop = true;
    skel->unitsPerSkeletonUnit = 90;
    skel->unscaledTime = true;
    it->hero = skel;
    Text* name = PopupLayout::Label(row, "SkinName", "", 38, {230, 100}, {0.5f, 0.5f}, {80, 20});
    name->wrap = true;
    name->bestFit = true;
    it->skinName = name;
    const Vec2 buttonSize{180, 84};
    // The claim button, its grey twin, the lock and the done mark share this spot; Reset shows at
    // most one of them. On the wide card it moves right by 80, away from the figure at -90.
    const Vec2 buttonAt{wide ? 80.0f : 0.0f, -90};
    Button* claim = PopupLayout::PictureButton(row, "ClaimDay" + std::to_string(index),
                                               "art/ui/button_green_small.svg", "Button_txtClaim", buttonSize,
                                               buttonAt, [ref] {
                                                   if (DailyRewardItem* i = ref.Get()) i->OnClickClaim();
                                               });
    it->claimButton = &claim->gameObject();
    Button* pending = PopupLayout::PictureButton(row, "PendingDay" + std::to_string(index),
                                                 "art/ui/button_grey_small.svg", "Button_txtClaim", buttonSize,
                                                 buttonAt, nullptr);
    pending->interactable = false;
    it->claimPendingButton = &pending->gameObject();
    it->claimDisableButton =
        &PopupLayout::Picture(row, "Locked", "art/ui/icon_lock.svg", {70, 70}, {0.5f, 0.5f}, buttonAt)->gameObject();
    it->doneIcon = &PopupLayout::Picture(row, "Done", "art/ui/done.svg", {80, 80}, {0.5f, 0.5f}, buttonAt)
                        ->gameObject();
    return it;
}
}  // namespace

void DailyRewardPopup::BeforeShow() { Refill(); }

void DailyRewardPopup::Refill() {
    const DailyRewardResources* r = ResourcesController::DailyReward.get();
    // A negative stored day counts as 0; otherwise the remainder below would be negative too and
    // the week would start wrong.
    const int32_t current = Data::DailyRewardCurrent() < 0 ? 0 : Data::DailyRewardCurrent();
    // Current day 9 gives 9 - 2 = 7, so the cards show days 7 to 13.
    const int32_t first = current - current % 7;
    const int32_t total = Data::TotalDays();
    // Days from this count on are flagged as looped and so never give a skin. Without resources it
    // is 0, which makes each day a looped one with 0 coins.
    const auto designed = r ? static_cast<int32_t>(r->DailyRewardCoins.size()) : 0;
    for (size_t i = 0; i < items.size(); ++i)
        if (DailyRewardItem* it = items[i].Get()) {
            const int32_t day = first + static_cast<int32_t>(i);
            // Init has to run before Reset, which draws from the fields that Init fills.
            it->Init(day, r ? r->CoinsOfDay(day) : 0, total, day >= designed, this);
            it->Reset();
        }
}

void DailyRewardPopup::FlyCoins(GameObject* from, int32_t coins) {
    GameObject* root = flightRoot.Get() ? flightRoot.Get() : &gameObject();
    DailyPanel::FlyCoins(*root, from, coinTarget, coins);
}

Prefab DailyRewardPopup::Template() {
    return Prefab("DailyRewardPopup", [](GameObject& root) {
        auto* popup = root.AddComponent<DailyRewardPopup>();
        GameObject* panel = PopupLayout::Frame(root, "art/ui/panel.svg", {1000, 1100});
        popup->SetContainer(panel);
        GameObject* coin = DailyPanel::Head(panel, "DailyRewardPopup_txtTitle");
        GameObject* list = &PopupLayout::Rect(panel, "Rows", {900, 640}, {0.5f, 0.5f}, {0, -120})->gameObject();
        // The order matters: Refill takes a card's position in items as its offset from the week's
        // first day.
        for (int i = 0; i < 7; ++i) popup->items.emplace_back(MakeRow(list, i, popup));
        popup->coinTarget = coin;
        popup->flightRoot = &root;
        PopupLayout::CloseButton(panel, popup);
    });
}

}  // namespace lf
