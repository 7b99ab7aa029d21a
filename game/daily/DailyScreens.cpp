/*
 * Builds the home screen's calendar panel in code, registers the daily popups and answers the
 * badge questions. BuildDailyRewardPanel stacks the backdrop, the coin counter and the panel with
 * its seven slots, then connects two components: DayCountManager on the panel root, which owns the
 * slots and handles claim and close, and DailyRewardController on a separate object, which gets
 * the panel and the claim button. The slots have to be added in week order, and the panel is
 * hidden once everything is connected. The badge functions only forward to the classes that hold
 * the rules.
 */
#include "game/daily/DailyScreens.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/core/Data.h"
#include "game/core/Localize.h"
#include "game/daily/CountdownBeforeNewDay.h"
#include "game/daily/DailyQuestList.h"
#include "game/daily/DailyQuestPopup.h"
#include "game/daily/DailyRewardItem.h"
#include "game/daily/DailyRewardPopup.h"
#include "game/daily/DailyRewardController.h"
#include "game/daily/DailySelfManager.h"
#include "game/daily/DayCountManager.h"
#include "game/rewards/CoinTotal.h"
#include "game/ui/PopupController.h"
#include "game/ui/PopupLayout.h"

namespace lf {

namespace {

// One calendar slot: face (child 0), claimable glow (1), claimed mark (2), lock cover (3).
DailySelfManager* MakeSlot(GameObject* parent, int slot, Vec2 size, Vec2 position) {
    // The seventh slot borrows the skin card's art, but its prize is coins like the others, shown
    // as a stack.
    const bool last = slot == 6;
    // The slot index serves as a first name only. DayCountManager::Refresh renames the object to
    // its day number, from which the slot later works out its state.
    Image* card = PopupLayout::Picture(parent, std::to_string(slot),
                                       last ? "art/ui/daily_skin_not_claimed.svg" : "art/ui/daily_coin_not_claimed.svg",
                                       size, {0.5f, 0.5f}, position);
    card->preserveAspect = false;
    GameObject* o = &card->gameObject();
    auto* self = o->AddComponent<DailySelfManager>();
    self->slot = slot;

    // The face, glow, claimed mark and lock have to be created in this order, because
    // DailySelfManager::Refresh switches them by child index. A new child put between them would
    // shift the indices and show the wrong state; add it inside one of the four or after them.
    GameObject* face = &PopupLayout::Rect(o, "Face", size)->gameObject();
    Text* day = PopupLayout::Label(face, "Day", "DailyRewardItem_txtDay", 40, {size.x - 20, 60}, {0.5f, 1}, {0, -40});
    self->dayText = day->GetComponent<Localize>();
    PopupLayout::Picture(face, "Coin", last ? "art/ui/coin_stack.svg" : "art/ui/coin.svg",
                         last ? Vec2{150, 150} : Vec2{100, 100}, {0.5f, 0.5f}, {0, 0});
    Text* amount = PopupLayout::Label(face, "Amount", "", 44, {size.x - 20, 60}, {0.5f, 0}, {0, 44});
    self->coinText = amount;

    // It is 16 larger than the card each way, so an 8 wide rim shows around the card.
    Image* glow = PopupLayout::Picture(o, "Claimable", "art/ui/dock_active.svg", {size.x + 16, size.y + 16});
    glow->preserveAspect = false;
    glow->raycastTarget = false;
    GameObject* claimed = &PopupLayout::Rect(o, "Claimed", size)->gameObject();
    Image* shade = PopupLayout::Picture(claimed, "Shade", "art/ui/white.svg", {size.x - 16, size.y - 16});
    shade->preserveAspect = false;
    shade->color = {0.1f, 0.08f, 0.14f, 0.45f};
    PopupLayout::Picture(claimed, "Done", "art/ui/done.svg", {110, 110});
    // Locked: dimmed, with the day and its coins still readable around a small lock.
    GameObject* lock = &PopupLayout::Rect(o, "Lock", size)->gameObject();
    Image* dimLock = PopupLayout::Picture(lock, "Shade", "art/ui/white.svg", {size.x - 16, size.y - 16});
    dimLock->preserveAspect = false;
    // Fainter than the claimed shade (0.3 against 0.45), so that the text on the face can be read
    // through it.
    dimLock->color = {0.1f, 0.08f, 0.14f, 0.3f};
    PopupLayout::Picture(lock, "Icon", "art/ui/icon_lock.svg", {96, 96}, {0.5f, 0.5f}, {0, 0});
    return self;
}

}  // namespace

GameObject* BuildDailyRewardPanel(GameObject& homeRoot) {
    RectTransform* r = PopupLayout::Rect(&homeRoot, "DailyReward", {0, 0});
    r->StretchToParent();
    GameObject* panelRoot = &r->gameObject();
    // The panel has a canvas of its own with its own sorting order, so its layer does not rest on
    // where it stands among the home root's children.
    panelRoot->AddComponent<Canvas>()->overrideSorting = true;
    panelRoot->GetComponent<Canvas>()->sortingOrder = 40;
    // Created before the container, so it lies behind the panel and dims the home screen around
    // it.
    RectTransform* dim = PopupLayout::Rect(panelRoot, "Backdrop", {0, 0});
    dim->StretchToParent();
    dim->gameObject().AddComponent<Image>()->color = {0.05f, 0.04f, 0.09f, 0.6f};

    // Container/Safearea/CoinTotal/Background/Coin: where the flying coins land.
    RectTransform* container = PopupLayout::Rect(panelRoot, "Container", {0, 0});
    container->StretchToParent();
    RectTransform* safe = PopupLayout::Rect(&container->gameObject(), "Safearea", {0, 0});
    safe->StretchToParent();
    // Anchored to the top left of the safe area: at x 215 with a width of 330 it spans 50 to 380.
    // It is a sibling of the panel picture, not a child, so the panel's size and position do not
    // move it.
    GameObject* coins = &PopupLayout::Rect(&safe->gameObject(), "CoinTotal", {330, 110}, {0, 1}, {215, -180})
                             ->gameObject();
    Image* coinBack = PopupLayout::Picture(coins, "Background", "art/ui/bar_bg.svg", {330, 100}, {0.5f, 0.5f}, {20, 0});
    coinBack->preserveAspect = false;
    Image* coin = PopupLayout::Picture(&coinBack->gameObject(), "Coin", "art/ui/coin.svg", {100, 100}, {0, 0.5f},
                                       {30, 0});
    Text* total = PopupLayout::Label(coins, "Total", "", 58, {220, 90}, {0, 0.5f}, {215, 0});
    total->alignment = TextAnchor::MiddleLeft;
    coins->AddComponent<CoinTotal>()->coinTotal = total;

    Image* panelImage = PopupLayout::Picture(&safe->gameObject(), "Panel", "art/ui/panel.svg", {980, 1240},
                                             {0.5f, 0.5f}, {0, -20});
    panelImage->preserveAspect = false;
    GameObject* panel = &panelImage->gameObject();
    PopupLayout::Picture(panel, "Ribbon", "art/ui/ribbon.svg", {820, 160}, {0.5f, 1}, {0, -10});
    PopupLayout::Label(panel, "Title", "DailyRewardPopup_txtTitle", 72, {640, 110}, {0.5f, 1}, PopupLayout::RibbonTitlePosition({820, 160}, {0, -10}));
    Text* countdown = PopupLayout::Label(panel, "Countdown", "CountdownBeforeNewDay_txt", 44, {800, 70}, {0.5f, 1},
                                         {0, -210});
    countdown->color = PopupLayout::kOutline;
    countdown->outlineWidth = 0;
    auto* cd = countdown->gameObject().AddComponent<CountdownBeforeNewDay>();
    // The countdown works through the label's Localize, so the label and its text key have to
    // exist first.
    cd->countdownText = countdown->GetComponent<Localize>();

    auto* manager = panelRoot->AddComponent<DayCountManager>();
    GameObject* grid = &PopupLayout::Rect(panel, "RewardList", {900, 760}, {0.5f, 0.5f}, {0, -30})->gameObject();
    // Rows centred at 190 and -90 are 280 apart, which leaves 30 between slots that are 250 high.
    const Vec2 small{200, 250};
    // Position in RewardList is the slot's weekday: Refresh numbers the slots by it, so these
    // three steps must keep adding 0 to 6 in order.
    for (int i = 0; i < 4; ++i)
        manager->RewardList.emplace_back(MakeSlot(grid, i, small, {-330.0f + 220.0f * static_cast<float>(i), 190}));
    for (int i = 4; i < 6; ++i)
        manager->RewardList.emplace_back(MakeSlot(grid, i, small, {-330.0f + 220.0f * static_cast<float>(i - 4), -90}));
    // Centred at 220 and 420 wide, it spans 10 to 430, exactly below slots 2 and 3.
    manager->RewardList.emplace_back(MakeSlot(grid, 6, {420, 250}, {220, -90}));
    // Flights run on the panel root rather than the panel picture, since they end at the counter,
    // which lies outside that picture.
    manager->coinRoot = panelRoot;
    manager->coinTarget = &coin->gameObject();

    // The cooldown lives beside the panel, not on it: it must run while the panel is hidden.
    GameObject* holder = &PopupLayout::Rect(&homeRoot, "DailyRewardController", {0, 0})->gameObject();
    auto* controller = holder->AddComponent<DailyRewardController>();
    controller->rewardPenal = panelRoot;
    // Both button handlers hold this Ref and look the manager up at each press instead of keeping
    // a raw pointer.
    Ref<DayCountManager> m = manager;
    Button* claim = PopupLayout::PictureButton(panel, "ClaimBtn", "art/ui/button_green.svg", "Button_txtClaim",
                                               {460, 150}, {0, -430}, [m] {
                                                   if (DayCountManager* d = m.Get()) d->OnClaimBtn();
                                               });
    controller->Claimbtn = claim;
    // Sets the button right from the start. The check needs both an ended cooldown and an
    // unclaimed day, and on a store without a calendar anchor it may write one.
    claim->interactable = DayCountManager::IsClaimDue();
    Button* close = PopupLayout::PictureButton(panel, "OffDayPenal", "art/ui/btn_close.svg", "", {132, 132}, {0, 0},
                                               [m] {
                                                   if (DayCountManager* d = m.Get()) d->OffDayPenal();
                                               });
    auto* crt = close->GetComponent<RectTransform>();
    // The anchors go to the panel's top right corner before the position is set, because the
    // position is an offset from them: 40 in and 40 down.
    crt->anchorMin = crt->anchorMax = {1, 1};
    crt->SetAnchoredPosition({-40, -40});
    // Hides the panel root only. The controller's holder hangs on the home root, so it stays
    // active and can open the panel later.
    panelRoot->SetActive(false);
    return panelRoot;
}

void RegisterDailyPopups() {
    PopupController::RegisterTemplate(DailyQuestPopup::Template());
    PopupController::RegisterTemplate(DailyRewardPopup::Template());
}

// This badge and the next can differ: the calendar goes by its cooldown and slot marks, the reward
// rows by their own current day and last claim time.
bool DailyRewardClaimableNow() { return DayCountManager::IsClaimDue(); }
// Passing the current day itself meets CanClaim's first test, so the answer rests on the calendar
// day having come and on no claim today.
bool DailyRewardRowClaimableNow() { return DailyRewardItem::CanClaim(Data::DailyRewardCurrent()); }
bool DailyQuestUnclaimedFinished() { return DailyQuestList::HasUnclaimedFinished(); }

}  // namespace lf
