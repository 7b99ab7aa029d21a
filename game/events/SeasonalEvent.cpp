/*
 * Drives a two-tab event popup: a calendar of day rewards in two week panels and a tab of gift
 * cards opened by a candy total. The SeasonalEvent rules derive each card's state from stored
 * progress, and the cards only display that state and ask the rules again when pressed. A press on
 * a day card travels through its callback to DailyRewardPopupEvent::ClaimDay, which stores
 * progress and pays out; a press on a gift card goes to ClaimGift, which unlocks and wears a skin.
 * The tabs share the candy total, raised by day claims and compared with each gift's target.
 * Template functions build the object trees first, and BeforeShow and Start then fill them from
 * the catalog.
 */
#include "game/events/SeasonalEvent.h"

#include <algorithm>
#include <string>

#include "engine/anim/SkeletonComponent.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"
#include "game/core/DateTimeText.h"
#include "game/core/DailyRewardEventResources.h"
#include "game/core/EUnitType.h"
#include "game/core/EventController.h"
#include "game/core/Localize.h"
#include "game/core/ResourcesController.h"
#include "game/core/SkinData.h"
#include "game/core/SkinResources.h"
#include "game/core/Util.h"
#include "game/events/RescueParty.h"
#include "game/rewards/CoinGeneration.h"
#include "game/rewards/CoinTotal.h"
#include "game/ui/PopupController.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/ToggleButton.h"

namespace lf {

namespace {

constexpr int kDaysPerWeek = 7;

// A reference that was not filled or no longer resolves is passed over, so callers can switch
// optional parts without checking them first.
void SetShown(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.Get()) g->SetActive(on);
}
// Takes a component but switches its whole game object, so hiding an icon or label also hides
// whatever is parented under it.
template <class T> void SetShown(const Ref<T>& c, bool on) {
    if (T* t = c.Get()) t->gameObject().SetActive(on);
}

// Moves only objects that have a RectTransform; a null object or one without it is left alone.
void Place(GameObject* o, Vec2 p) {
    if (!o) return;
    if (auto* rt = o->GetComponent<RectTransform>()) rt->SetAnchoredPosition(p);
}

// The skin at `index` of a catalog, or null (a bad index in the catalog is no skin).
const SkinData* SkinAt(const SkinResources* catalog, int32_t index) {
    // The null and negative tests come first, so the catalog is not read through a null pointer
    // and the cast to size_t sees no negative number. With five skins, index 4 is found and index
    // 5 gives null.
    if (!catalog || index < 0 || static_cast<size_t>(index) >= catalog->SkinDatas.size()) return nullptr;
    // This points into the catalog's own vector, so it holds only while that vector is neither
    // resized nor destroyed. Use it at once rather than keeping it.
    return &catalog->SkinDatas[static_cast<size_t>(index)];
}

// For a day card both 0 and -1 mean no skin, although SkinAt would accept index 0. Gift cards do
// not ask this, so index 0 is a real skin there.
bool HasSkin(const ItemConfigEvent& cfg) { return cfg.SkinId != 0 && cfg.SkinId != -1; }

// Builds an idling character for a card; the skin is put on later with Util::ChangeSkin, once the
// card knows its config.
SkeletonGraphic* Figure(GameObject* parent, const std::string& name, bool princess, Vec2 size, Vec2 position,
                        float scale) {
    RectTransform* rt = PopupLayout::Rect(parent, name, size, {0.5f, 0.5f}, position);
    // With the pivot at the bottom middle, the given position is where the figure's lower edge
    // sits, not its centre.
    rt->pivot = {0.5f, 0};
    auto* skel = rt->gameObject().AddComponent<SkeletonGraphic>();
    skel->skeletonDataFile = princess ? "skeletons/Princess.json" : "skeletons/Hero.json";
    skel->startingAnimation = princess ? "Idle2" : "Idle";
    skel->startingLoop = true;
    skel->unitsPerSkeletonUnit = scale;
    skel->unscaledTime = true;
    return skel;
}

// Fixes the label to the claim term, so callers choose only the picture, size, place and action.
Button* SmallButton(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 size, Vec2 at,
                    std::function<void()> onClick) {
    Button* b = PopupLayout::PictureButton(parent, name, sprite, "Button_txtClaim", size, at, std::move(onClick));
    return b;
}

}  // namespace

// --- the rules -----------------------------------------------------------------------

bool SeasonalEvent::Runs() { return Data::TimeToSeasonalEvent() > Clock::Duration::zero(); }

// Only CAN_CLAIM depends on the window: after the end it becomes WAITING_CLAIM, while CLAIMED
// passes through and days already taken still look taken. Day numbers count from 0 here.
StateClaimDailyEvent SeasonalEvent::DayState(int day) {
    const StateClaimDailyEvent state = Util::GetStateItemDaily(day, Data::DailyRewardEventCurrent());
    // Once the window has ended nothing more can be claimed.
    return state == StateClaimDailyEvent::CAN_CLAIM && !Runs() ? StateClaimDailyEvent::WAITING_CLAIM : state;
}

// The key is the card's Id plus a fixed suffix, the same one ClaimGift writes. Two cards with the
// same Id would therefore share one claim. An empty Id reads as unclaimed without looking at the
// store.
bool SeasonalEvent::GiftClaimed(const ItemConfigCollectEvent& cfg) {
    return !cfg.Id.empty() && Data::GetBool(cfg.Id + Constants::EVENT_COLLECT_CLAIMED, false);
}

// The stored claim is tested before the candies, so a taken gift stays CLAIMED whatever the total
// is now. Unlike DayState, this does not consult the event window.
StateClaimDailyEvent SeasonalEvent::GiftState(const ItemConfigCollectEvent& cfg) {
    if (GiftClaimed(cfg)) return StateClaimDailyEvent::CLAIMED;
    // A card with no id cannot keep its claim, so it is never offered.
    if (cfg.Id.empty() || cfg.NumCandyXmas <= 0) return StateClaimDailyEvent::WAITING_CLAIM;
    // Reaching the target exactly is enough: with NumCandyXmas at 30, a total of 29 waits and 30
    // can be claimed. The total is compared and not spent, so the same candies can open several
    // cards.
    return Data::SeasonalCandyTotal() >= cfg.NumCandyXmas ? StateClaimDailyEvent::CAN_CLAIM
                                                          : StateClaimDailyEvent::WAITING_CLAIM;
}

// --- a day card ------------------------------------------------------------------------

void DailyRewardEventItem::InitDailyItem(int day, StateClaimDailyEvent stateClaim, const ItemConfigEvent& configEvent,
                                         ClickCallBack clickcb) {
    // The callback and config are kept in the card because OnClickClaim needs them long after this
    // call returns.
    clickCallBack = std::move(clickcb);
    cfg = configEvent;
    _day = day;
    // A card can be filled more than once, so both flags start over and each part below is
    // switched on or off explicitly. A part left untouched would keep the look of the earlier
    // reward.
    haveCoin = haveCandy = false;
    // Days are stored from 0 and shown from 1, so day 6 reads as 7.
    if (Text* t = dayText.Get()) Localize::Of(t)->SetParameterValue("VALUE", std::to_string(day + 1), true);
    if (cfg.Coin <= 0) {
        SetShown(coinIcon, false);
        SetShown(coinText, false);
    } else {
        SetShown(textHero, false);
        SetShown(coinIcon, true);
        SetShown(coinText, true);
        if (Text* t = coinText.Get()) t->text = std::to_string(cfg.Coin);
        haveCoin = true;
    }
    ShowState(stateClaim);
    // This branch has the last word on textHero, so a card with both coins and a skin shows the
    // title again even though the coin branch hid it. If the index finds no skin, the title stays
    // and the figure is hidden.
    if (HasSkin(cfg)) {
        const SkinData* skin = SkinAt(ResourcesController::Hero.get(), cfg.SkinId);
        SetShown(textHero, true);
        SetShown(hero, skin != nullptr);
        // Day skins come from the hero catalog only, which is why the unit type is fixed here.
        if (SkeletonGraphic* h = hero.Get(); h && skin) Util::ChangeSkin(h, skin->SkinName, EUnitType::Hero);
    } else {
        SetShown(textHero, false);
        SetShown(hero, false);
    }
    if (cfg.CandyXmas <= 0) {
        SetShown(candyIcon, false);
        SetShown(textCandy, false);
    } else {
        SetShown(candyIcon, true);
        SetShown(textCandy, true);
        if (Text* t = textCandy.Get()) t->text = "+" + std::to_string(cfg.CandyXmas);
        haveCandy = true;
    }
    // The layout depends on which rewards are present. Coins alone sit in the middle at (0, 10);
    // coins with candies split to x -52.4 and 49; candies alone go to (0, 0). The labels follow
    // because the template parents them to their icons.
    if (haveCoin && !haveCandy) {
        Place(coinIcon.Get(), {0, 10});
    } else if (haveCoin) {
        Place(coinIcon.Get(), {-52.4f, -31.7f});
        Place(candyIcon.Get(), {49, 0});
    } else if (haveCandy) {
        Place(candyIcon.Get(), {0, 0});
    }
}

// Changes the look and the remembered state but stores nothing. Every case sets all three claim
// objects, since a card can move between states in any direction while the popup is open.
void DailyRewardEventItem::ShowState(StateClaimDailyEvent state) {
    _stateClaim = state;
    SetShown(doneIcon, false);
    SetShown(bgShadownCover, false);
    switch (state) {
    case StateClaimDailyEvent::CAN_CLAIM:
        SetShown(claimButton, true);
        SetShown(claimPendingButton, false);
        SetShown(claimDisableButton, false);
        break;
    case StateClaimDailyEvent::WAITING_CLAIM:
        SetShown(claimButton, false);
        SetShown(claimPendingButton, false);
        SetShown(claimDisableButton, true);
        break;
    case StateClaimDailyEvent::CLAIMED:
        SetShown(doneIcon, true);
        SetShown(bgShadownCover, true);
        SetShown(claimButton, false);
        SetShown(claimPendingButton, false);
        SetShown(claimDisableButton, false);
        break;
    }
    // The background follows the same state as the buttons; a day that is neither taken nor
    // claimable gets the not-claimed picture.
    if (Image* bg = background.Get()) {
        bg->sprite = state == StateClaimDailyEvent::CLAIMED     ? spriteCoinClaimed
                     : state == StateClaimDailyEvent::CAN_CLAIM ? spriteCoinCurrent
                                                                : spriteCoinNotClaimed;
    }
}

void DailyRewardEventItem::OnClickClaim() {
    // Checked again at the press: the card may be stale (a day passed, the
    // clock moved, the window closed while the popup stood open).
    if (_stateClaim != StateClaimDailyEvent::CAN_CLAIM) return;
    if (!SeasonalEvent::Runs() || SeasonalEvent::DayState(_day) != StateClaimDailyEvent::CAN_CLAIM) {
        // Nothing is paid on this path; the card only catches up with the rules. If the window
        // closed while the popup was open, DayState now gives WAITING_CLAIM and the green button
        // gives way to the grey one.
        ShowState(SeasonalEvent::DayState(_day));
        return;
    }
    // The card leaves CAN_CLAIM before the callback runs, so another press arriving during the
    // payout stops at the first test above. The callback leads to ClaimDay, which does the storing
    // and paying.
    ShowState(StateClaimDailyEvent::CLAIMED);
    if (clickCallBack) clickCallBack(_day, cfg, &gameObject());
}

// One builder serves both the grid cards and the large seventh card. The size is captured by value
// because the lambda lives on in the prefab after this call has returned.
Prefab DailyRewardEventItem::Template(float width, float height) {
    return Prefab("ItemDay", [width, height](GameObject& root) {
        auto* rt = root.AddComponent<RectTransform>();
        rt->sizeDelta = {width, height};
        auto* bg = root.AddComponent<Image>();
        bg->sprite = "art/ui/daily_coin_not_claimed.svg";
        bg->preserveAspect = false;
        auto* item = root.AddComponent<DailyRewardEventItem>();
        item->background = bg;
        // Grid cards are 250 high and take the small layout; the seventh card is 510 high and
        // takes the big one, with larger text and figure.
        const bool big = height > 400;
        Text* day = PopupLayout::Label(&root, "DayText", "DailyRewardItem_txtDay", big ? 44 : 32,
                                       {width - 16, 50}, {0.5f, 1}, {0, -28});
        item->dayText = day;
        item->textHero = PopupLayout::Label(&root, "TextHero", "SkinPopup_txtHero", big ? 40 : 28, {width - 16, 44},
                                            {0.5f, 1}, {0, big ? -86.0f : -70.0f});
        item->hero = Figure(&root, "Hero", false, {width, height * 0.55f}, {0, big ? -70.0f : -40.0f},
                            big ? 140.0f : 60.0f);
        // The icons sit in a group between the day and the button (below the
        // hero on the big card); the layout offsets move them inside it, and
        // their labels ride below them.
        GameObject* icons =
            &PopupLayout::Rect(&root, "Icons", {width, 120}, {0.5f, 0.5f}, {0, big ? -125.0f : 36.0f})->gameObject();
        Image* coin = PopupLayout::Picture(icons, "CoinIcon", "art/ui/coin.svg", {60, 60}, {0.5f, 0.5f}, {0, 10});
        item->coinIcon = &coin->gameObject();
        item->coinText = PopupLayout::Label(&coin->gameObject(), "CoinText", "", 30, {120, 36}, {0.5f, 0}, {0, -18});
        Image* candy =
            PopupLayout::Picture(icons, "CandyIcon", "art/ui/candy_xmas.svg", {56, 56}, {0.5f, 0.5f}, {49, 0});
        item->candyIcon = &candy->gameObject();
        item->textCandy = PopupLayout::Label(&candy->gameObject(), "TextCandy", "", 28, {100, 36}, {0.5f, 0}, {0, -18});
        // A plain dimming over a claimed card.
        Image* cover = PopupLayout::Picture(&root, "ShadowCover", "", {width - 12, height - 12});
        cover->color = {0.2f, 0.12f, 0.25f, 0.3f};
        item->bgShadownCover = &cover->gameObject();
        item->doneIcon =
            &PopupLayout::Picture(&root, "DoneIcon", "art/ui/done.svg", {90, 90}, {0.5f, 0.5f}, {0, 0})->gameObject();
        // The press handler holds a Ref and checks it on each press, so it does nothing when the
        // card can no longer be reached.
        Ref<DailyRewardEventItem> self = item;
        // The width leaves 10 units on each side but stops at 200: a 196 wide card gets a 176 wide
        // button, while the 322 wide seventh card gets 200.
        const Vec2 buttonSize{std::min(width - 20, 200.0f), 56};
        // Measured from the card's centre, this puts the button's middle 36 above the lower edge.
        // A 250 high card gives y -89.
        const Vec2 buttonAt{0, -height / 2 + 36};
        Button* claim = SmallButton(&root, "ClaimButton", "art/ui/button_green_small.svg", buttonSize, buttonAt, [self] {
            if (DailyRewardEventItem* i = self.Get()) i->OnClickClaim();
        });
        item->claimButton = &claim->gameObject();
        // The pending and disabled looks are plain pictures at the button's place with no press
        // handler, so only the green button can start a claim.
        Image* pending = PopupLayout::Picture(&root, "ClaimPending", "art/ui/button_yellow_small.svg", buttonSize,
                                              {0.5f, 0.5f}, buttonAt);
        pending->preserveAspect = false;
        PopupLayout::Label(&pending->gameObject(), "Text", "Button_txtClaim", 28, buttonSize);
        item->claimPendingButton = &pending->gameObject();
        Image* off = PopupLayout::Picture(&root, "ClaimDisabled", "art/ui/button_grey_small.svg", buttonSize,
                                          {0.5f, 0.5f}, buttonAt);
        off->preserveAspect = false;
        PopupLayout::Label(&off->gameObject(), "Text", "Button_txtClaim", 28, buttonSize);
        item->claimDisableButton = &off->gameObject();
    });
}

// --- a week ------------------------------------------------------------------------------

namespace {
// These sizes depend on each other. Three cards and two gaps make a grid 608 wide, and the seventh
// card takes 940 - 588 - 30 = 322, which leaves one gap of 10 between them. Two rows and a gap are
// 510 high, so with the 60 header they fit in 580.
constexpr float kCardW = 196, kCardH = 250, kGap = 10;
constexpr float kWeekW = 940, kWeekH = 580;
}  // namespace

// Can be run again on the same panel: it reuses the cards already in the grid, adds those that are
// lacking and hides the surplus.
void PanalItemWeek::InitDataWeek(int week, const std::vector<ItemConfigEvent>& weekData,
                                 const DailyRewardEventItem::ClickCallBack& clickcb) {
    // Turns a position inside the week into a day of the whole event: in week 1, position 2 is day
    // 9, counted from 0.
    const int base = kDaysPerWeek * week;
    const int count = static_cast<int>(weekData.size());
    if (Text* t = weekText.Get()) Localize::Of(t)->SetParameterValue("VALUE", std::to_string(week + 1), true);
    // The seventh day has its own big card when it carries a skin; a skin on
    // any other day stays on its grid card, so no day is ever dropped.
    const bool seventhCard = count >= kDaysPerWeek && HasSkin(weekData[kDaysPerWeek - 1]);
    GameObject* grid = containerGrid.Get();
    // Counts the cards placed, separately from the day index, so that a day moved to the big card
    // leaves no hole. In a longer week, position 7 then takes cell 6.
    int cell = 0;
    for (int i = 0; i < count; ++i) {
        if (seventhCard && i == kDaysPerWeek - 1) continue;
        // Without a grid the loop ends, but the seventh card below is still filled.
        if (!grid) break;
        while (grid->ChildCount() <= static_cast<size_t>(cell)) itemDay.Instantiate(grid);
        GameObject* card = grid->GetChild(static_cast<size_t>(cell));
        card->SetActive(true);
        card->name = "Day" + std::to_string(base + i + 1);
        // Anchoring to the upper-left corner makes the offsets below count from there, whatever
        // anchors the card template came with.
        if (auto* crt = card->GetComponent<RectTransform>()) crt->anchorMin = crt->anchorMax = {0, 1};
        // Cells run left to right in rows of three, and Place is given the card's centre. Cell 4
        // is column 1, row 1: x is 206 + 98 = 304 and y is -(260 + 125) = -385.
        const int column = cell % 3, row = cell / 3;
        Place(card, {column * (kCardW + kGap) + kCardW / 2, -(row * (kCardH + kGap) + kCardH / 2)});
        if (auto* item = card->GetComponent<DailyRewardEventItem>())
            item->InitDailyItem(base + i, SeasonalEvent::DayState(base + i), weekData[static_cast<size_t>(i)], clickcb);
        ++cell;
    }
    if (DailyRewardEventItem* seventh = itemDay7.Get()) {
        // The big card is switched both ways because the panel may be filled again with other
        // data. It is initialised only when seventhCard holds, since weekData might otherwise have
        // no seventh entry to read.
        seventh->gameObject().SetActive(seventhCard);
        seventh->gameObject().name = "Day" + std::to_string(base + kDaysPerWeek);
        if (seventhCard)
            seventh->InitDailyItem(base + kDaysPerWeek - 1, SeasonalEvent::DayState(base + kDaysPerWeek - 1),
                                   weekData[kDaysPerWeek - 1], clickcb);
    }
    // Cards beyond the last one used are hidden and kept, ready for a later fill that needs them.
    if (grid)
        for (size_t i = static_cast<size_t>(cell); i < grid->ChildCount(); ++i) grid->GetChild(i)->SetActive(false);
}

Prefab PanalItemWeek::Template() {
    return Prefab("PanalItemWeek", [](GameObject& root) {
        auto* rt = root.AddComponent<RectTransform>();
        rt->sizeDelta = {kWeekW, kWeekH};
        // Anchor and pivot are both at the top centre, so BuildCalendar can stack the weeks with a
        // plain downward offset.
        rt->anchorMin = rt->anchorMax = {0.5f, 1};
        rt->pivot = {0.5f, 1};
        auto* week = root.AddComponent<PanalItemWeek>();
        // Kept as a prefab rather than built now, because InitDataWeek learns the number of cards
        // only from the data.
        week->itemDay = DailyRewardEventItem::Template(kCardW, kCardH);
        week->weekText = PopupLayout::Label(&root, "WeekText", "DailyRewardPopupEvent_txtWeek", 40, {400, 56},
                                            {0, 1}, {200, -28});
        // Cards are placed from the grid's upper-left corner.
        RectTransform* grid = PopupLayout::Rect(&root, "ContainerGrid", {3 * kCardW + 2 * kGap, 2 * kCardH + kGap},
                                                {0, 1}, {(3 * kCardW + 2 * kGap) / 2, -60 - (2 * kCardH + kGap) / 2});
        week->containerGrid = &grid->gameObject();
        GameObject* seventh = DailyRewardEventItem::Template(kWeekW - 3 * kCardW - 3 * kGap, 2 * kCardH + kGap)
                                  .Instantiate(&root);
        seventh->name = "ItemDay7";
        auto* srt = seventh->GetComponent<RectTransform>();
        srt->anchorMin = srt->anchorMax = {1, 1};
        // The card is anchored to the upper-right corner, and its centre lies half its own width
        // inward, at -161. Its y of -315 matches the grid's, so both start right under the week's
        // title.
        srt->SetAnchoredPosition({-(kWeekW - 3 * kCardW - 3 * kGap) / 2, -60 - (2 * kCardH + kGap) / 2});
        week->itemDay7 = seventh->GetComponent<DailyRewardEventItem>();
    });
}

// --- the gift tab -----------------------------------------------------------------------

void ItemEventNoel::InitItemEventNoel(StateClaimDailyEvent state, const ItemConfigCollectEvent& configEvent,
                                      ClickCallBack clickcb) {
    // The copy is read again later: Refresh and OnClickClaim both work out the current state from
    // it.
    cfg = configEvent;
    clickCallBack = std::move(clickcb);
    SetStateItem(state);
    if (Text* t = textSock.Get()) {
        t->text = std::to_string(cfg.NumCandyXmas);
        // A card without a positive target shows no number, in line with GiftState, which does not
        // offer such a card.
        t->gameObject().SetActive(cfg.NumCandyXmas > 0);
    }
    // The same index means a different skin in each catalog, so the flag has to pick the catalog
    // before the lookup.
    const SkinData* skin =
        SkinAt(cfg.isSkinPrincess ? ResourcesController::Princess.get() : ResourcesController::Hero.get(), cfg.SkinId);
    // The skin on the figure of its own character.
    const Ref<SkeletonGraphic>& figure = cfg.isSkinPrincess ? princess : hero;
    // At most one figure is shown, since the two conditions exclude each other. When the index
    // finds no skin, both are hidden.
    SetShown(hero, skin && !cfg.isSkinPrincess);
    SetShown(princess, skin && cfg.isSkinPrincess);
    if (SkeletonGraphic* h = figure.Get(); h && skin)
        Util::ChangeSkin(h, skin->SkinName, cfg.isSkinPrincess ? EUnitType::Princess : EUnitType::Hero);
}

// Touches only the card's look and remembered state. The lock belongs to waiting cards alone, and
// a claimed card shows neither button.
void ItemEventNoel::SetStateItem(StateClaimDailyEvent state) {
    _stateClaim = state;
    SetShown(doneIcon, false);
    switch (state) {
    case StateClaimDailyEvent::CAN_CLAIM:
        SetShown(keyLock, false);
        SetShown(claimActiveButton, true);
        SetShown(claimDisableButton, false);
        break;
    case StateClaimDailyEvent::WAITING_CLAIM:
        SetShown(keyLock, true);
        SetShown(claimActiveButton, false);
        SetShown(claimDisableButton, true);
        break;
    case StateClaimDailyEvent::CLAIMED:
        SetShown(doneIcon, true);
        SetShown(claimActiveButton, false);
        SetShown(claimDisableButton, false);
        SetShown(keyLock, false);
        break;
    }
}

void ItemEventNoel::OnClickClaim() {
    // The remembered state can be out of date, so the stored claim and candy total are read again
    // before anything is given.
    if (_stateClaim != StateClaimDailyEvent::CAN_CLAIM || SeasonalEvent::GiftState(cfg) != StateClaimDailyEvent::CAN_CLAIM)
        return;
    // The callback stores the claim before the card changes its look and before the event goes
    // out, so listeners that ask GiftState already see CLAIMED. A repeated press is stopped by the
    // same stored value.
    if (clickCallBack) clickCallBack(cfg, &gameObject());
    SetStateItem(StateClaimDailyEvent::CLAIMED);
    EventController::DailyEventClaim.Invoke();
}

namespace {

// The gift step: the card's skin becomes the player's and is worn; the claim is stored.
void ClaimGift(const ItemConfigCollectEvent& cfg, GameObject*) {
    if (cfg.isSkinPrincess) {
        if (const SkinData* skin = SkinAt(ResourcesController::Princess.get(), cfg.SkinId)) {
            // Unlocking comes first, then wearing. The princess is worn by name alone, while the
            // hero below needs both an id and a name.
            skin->SetIsUnlocked(true);
            Data::SetCurrentSkinPrincess(skin->SkinName);
        } else {
            Log::Warning("seasonal gift " + cfg.Id + ": no princess skin at " + std::to_string(cfg.SkinId));
        }
    } else if (const SkinData* skin = SkinAt(ResourcesController::Hero.get(), cfg.SkinId)) {
        skin->SetIsUnlocked(true);
        // The hero's id and name are stored as a pair and must come from the same skin; changing
        // one alone would leave them disagreeing.
        Data::SetCurrentSkinHeroId(skin->Id);
        Data::SetCurrentSkinHero(skin->SkinName);
    } else {
        Log::Warning("seasonal gift " + cfg.Id + ": no hero skin at " + std::to_string(cfg.SkinId));
    }
    // This is the key GiftClaimed reads. If one side is changed, the other must follow, or gifts
    // already taken would be offered again.
    Data::SetBool(cfg.Id + Constants::EVENT_COLLECT_CLAIMED, true);
}

}  // namespace

// Pairs card i with reward i, so the order of ListItem decides which gift appears where. Cards
// without a reward are hidden, and rewards beyond the last card are not shown.
void PopupEventNoel::Start() {
    const DailyRewardEventResources* catalog = ResourcesController::DailyEventReward.get();
    for (size_t i = 0; i < ListItem.size(); ++i) {
        ItemEventNoel* card = ListItem[i].Get();
        if (!card) continue;
        // Without a catalog this is false for every card, so the tab shows no gifts.
        const bool has = catalog && i < catalog->EventCollectRewards.size();
        card->gameObject().SetActive(has);
        if (has) {
            const ItemConfigCollectEvent& cfg = catalog->EventCollectRewards[i];
            card->InitItemEventNoel(SeasonalEvent::GiftState(cfg), cfg, ClaimGift);
        }
    }
    // The shown cards of each row of three, centred.
    std::vector<ItemEventNoel*> shown;
    for (auto& r : ListItem)
        if (ItemEventNoel* card = r.Get(); card && card->gameObject().activeSelf()) shown.push_back(card);
    for (size_t i = 0; i < shown.size(); ++i) {
        // The subtraction cannot wrap, because i is below the size and so row * 3 is too. With
        // five cards, the second row has inRow = 2.
        const size_t row = i / 3, inRow = std::min<size_t>(3, shown.size() - row * 3);
        auto* rt = shown[i]->GetComponent<RectTransform>();
        const float step = rt->sizeDelta.x + 20;
        // Offsets are counted from the middle of the row. Two cards 290 wide have a step of 310
        // and land at -155 and 155; three land at -310, 0 and 310.
        const float x = (static_cast<float>(i % 3) - static_cast<float>(inRow - 1) / 2) * step;
        // Only x moves; y keeps the row height the template gave the card.
        rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
    }
    // Set only after the cards have their configs, because Refresh reads them. Start then
    // refreshes by itself, as an earlier OnEnable would have done nothing.
    isInitData = true;
    Refresh();
}

// Brings the gifts up to date when the tab is shown again, so candies earned on the calendar tab
// can open cards. Before Start has run there is nothing to refresh.
void PopupEventNoel::OnEnable() {
    if (isInitData) Refresh();
}

// Reads everything again from stored data and can be repeated freely. Hidden cards are skipped
// because Start gave them no gift.
void PopupEventNoel::Refresh() {
    for (auto& r : ListItem)
        if (ItemEventNoel* card = r.Get(); card && card->gameObject().activeSelf())
            card->SetStateItem(SeasonalEvent::GiftState(card->cfg));
    if (Localize* l = candyTotal.Get()) l->SetParameterValue("VALUE", std::to_string(Data::SeasonalCandyTotal()), true);
    SetShown(noti, !Data::ClickedTop100Button());
}

void PopupEventNoel::ShowTGRankPopup() {
    RescueParty::OpenLeaderboard();
    // The badge is hidden here directly, since opening the ranking does not by itself run Refresh
    // on this tab.
    SetShown(noti, false);
}

// --- the popup ---------------------------------------------------------------------------

void DailyRewardPopupEvent::BeforeShow() {
    // The calendar is rebuilt for each showing, and the popup then opens on the calendar tab even
    // if the gift tab was left open last time.
    BuildCalendar();
    onClickEvent();
}

// Safe to repeat on the same popup: week panels are created only while too few exist and are
// otherwise refilled.
void DailyRewardPopupEvent::BuildCalendar() {
    if (Localize* l = timeLeft.Get()) {
        const Clock::Duration left = Data::TimeToSeasonalEvent();
        // This is the same test as SeasonalEvent::Runs, made on one reading of the time left so
        // that the text and the choice of term agree.
        if (left > Clock::Duration::zero()) {
            l->SetTerm("DailyRewardPopupEvent_txtEndsIn");
            l->SetParameterValue("VALUE", Util::FormatCountdown(left), true);
        } else {
            l->SetTerm("DailyRewardPopupEvent_txtOver");
        }
    }
    GameObject* container = containerGird.Get();
    const DailyRewardEventResources* catalog = ResourcesController::DailyEventReward.get();
    // The time label has already been set, so it stays right even when there is no calendar to
    // build.
    if (!container || !catalog) return;
    const auto& days = catalog->DailyRewards;
    // The callback is copied into every card, so it holds a Ref to the popup and checks it at the
    // press instead of keeping a bare pointer.
    Ref<DailyRewardPopupEvent> self = this;
    auto claim = [self](int day, const ItemConfigEvent& cfg, GameObject* card) {
        if (DailyRewardPopupEvent* p = self.Get()) p->ClaimDay(day, cfg, card);
    };
    // The first panel takes the first seven days and the second takes all the rest. With 14 days,
    // the panels get days 0 to 6 and 7 to 13.
    for (int w = 0; w < 2; ++w) {
        const size_t from = static_cast<size_t>(w * kDaysPerWeek);
        const size_t to = w == 0 ? std::min<size_t>(kDaysPerWeek, days.size()) : days.size();
        const std::vector<ItemConfigEvent> weekData(days.begin() + static_cast<long>(std::min(from, days.size())),
                                                    days.begin() + static_cast<long>(std::max(from, to)));
        while (container->ChildCount() <= static_cast<size_t>(w)) panalItemWeek.Instantiate(container);
        GameObject* panel = container->GetChild(static_cast<size_t>(w));
        // With exactly seven days the second week has no data, and its panel is hidden.
        panel->SetActive(!weekData.empty());
        // Each week starts 596 below the one before: the panel's height plus a gap of 16.
        Place(panel, {0, -w * (kWeekH + 16)});
        if (auto* week = panel->GetComponent<PanalItemWeek>()) week->InitDataWeek(w, weekData, claim);
    }
}

// Relies on the card having checked the day's state just before; it does not check again, so
// another caller would have to do so first.
void DailyRewardPopupEvent::ClaimDay(int day, const ItemConfigEvent& cfg, GameObject* card) {
    // Stores the number of the next day: claiming day 0 leaves 1. DayState works from this value,
    // so it is written before the event below tells listeners to look again.
    Data::SetDailyRewardEventCurrent(day + 1);
    Data::SetLastTimeClaimDailyEvent(DateTimeText::Format(Clock::Now()));
    // The candies the card shows are paid: they open the gift tab's cards.
    if (cfg.CandyXmas > 0) Data::SetSeasonalCandyTotal(sat::Add(Data::SeasonalCandyTotal(), cfg.CandyXmas));
    // Sent after the progress and the candies are stored, so a listener reading either gets the
    // new values. The skin and the coins follow later.
    EventController::DailyEventClaim.Invoke();
    // Index 0 means no skin for a day, as in HasSkin. The skin is only unlocked here, whereas a
    // gift's skin is also worn.
    if (cfg.SkinId > 0) {
        if (const SkinData* skin = SkinAt(ResourcesController::Hero.get(), cfg.SkinId))
            skin->SetIsUnlocked(true);
        else
            Log::Warning("seasonal calendar day " + std::to_string(day + 1) + ": no hero skin at " +
                         std::to_string(cfg.SkinId));
    }
    if (cfg.Coin >= 1) {
        // Paid now, so closing the popup mid-flight loses nothing; the coins only show it.
        Data::SetCoinTotal(sat::Add(Data::CoinTotal(), cfg.Coin));
        if (CoinGeneration* coins = coinGeneration.Get()) coins->GenerateCoin(nullptr, nullptr, card, coinTotal.Get());
    }
}

// The gift tab's PopupEventNoel sits on the object activated here, so its OnEnable refreshes the
// cards with the latest candy total.
void DailyRewardPopupEvent::onClickGift() {
    if (ToggleButton* b = btnGift.Get()) b->SetIsCheck(true);
    if (ToggleButton* b = btnEvent.Get()) b->SetIsCheck(false);
    SetShown(tapGift, true);
    SetShown(tapEvent, false);
}

// The visible tab is itself the record, with no separate field to keep in step: 1 is the gift tab,
// 0 the calendar. A gift tab that cannot be reached also gives 0.
int DailyRewardPopupEvent::CurrentTab() const {
    GameObject* gift = tapGift.Get();
    return gift && gift->activeSelf() ? 1 : 0;
}

// The mirror of onClickGift. Both set all four parts, so the toggles and tabs agree whatever was
// shown before.
void DailyRewardPopupEvent::onClickEvent() {
    if (ToggleButton* b = btnEvent.Get()) b->SetIsCheck(true);
    if (ToggleButton* b = btnGift.Get()) b->SetIsCheck(false);
    SetShown(tapEvent, true);
    SetShown(tapGift, false);
}

namespace {

// A tab toggle: the off picture with the on picture over it while checked.
ToggleButton* Tab(GameObject* panel, const std::string& name, const std::string& term, Vec2 at,
                  std::function<void()> onClick) {
    Button* b = PopupLayout::PictureButton(panel, name, "art/ui/tab_off.svg", "", {300, 110}, at, std::move(onClick));
    Image* on = PopupLayout::Picture(&b->gameObject(), "On", "art/ui/tab_on.svg", {300, 110});
    on->preserveAspect = false;
    PopupLayout::Label(&b->gameObject(), "Text", term, 44, {280, 90});
    auto* t = b->gameObject().AddComponent<ToggleButton>();
    // Hands the on picture to the toggle as the part that marks the checked state; the button's
    // own off picture stays beneath it.
    t->bg = &on->gameObject();
    return t;
}

}  // namespace

Prefab DailyRewardPopupEvent::Template() {
    return Prefab("DailyRewardPopupEvent", [](GameObject& root) {
        auto* popup = root.AddComponent<DailyRewardPopupEvent>();
        GameObject* panel = PopupLayout::Frame(root, "art/ui/panel_purple.svg", {1020, 1700});
        popup->SetContainer(panel);
        Ref<DailyRewardPopupEvent> self = popup;
        PopupLayout::Picture(panel, "Ribbon", "art/ui/ribbon.svg", {860, 170}, {0.5f, 1}, {0, -20});
        PopupLayout::Label(panel, "Title", "DailyRewardPopupEvent_txtTitle", 64, {700, 110}, {0.5f, 1}, PopupLayout::RibbonTitlePosition({860, 170}, {0, -20}));
        popup->timeLeft =
            Localize::Of(PopupLayout::Label(panel, "TimeLeft", "DailyRewardPopupEvent_txtEndsIn", 36, {700, 56},
                                          {0.5f, 1}, {0, -176}));

        GameObject* counter = &PopupLayout::Rect(panel, "CoinTotal", {260, 80}, {0.5f, 1}, {0, -240})->gameObject();
        Image* coinTarget = PopupLayout::Picture(counter, "Coin", "art/ui/coin.svg", {70, 70}, {0, 0.5f}, {40, 0});
        Text* total = PopupLayout::Label(counter, "Total", "", 50, {180, 76}, {1, 0.5f}, {-90, 0});
        total->alignment = TextAnchor::MiddleLeft;
        counter->AddComponent<CoinTotal>()->coinTotal = total;
        // Despite its name, this is the coin picture beside the number, not the amount. ClaimDay
        // passes it to GenerateCoin together with the claimed card.
        popup->coinTotal = &coinTarget->gameObject();

        // The calendar tab.
        GameObject* tapEvent = &PopupLayout::Rect(panel, "TapEvent", {kWeekW, 2 * kWeekH + 16}, {0.5f, 1},
                                                  {0, -300 - (2 * kWeekH + 16) / 2})
                                    ->gameObject();
        RectTransform* weeks =
            PopupLayout::Rect(tapEvent, "ContainerGird", {kWeekW, 2 * kWeekH + 16}, {0.5f, 1}, {0, 0});
        // A top pivot lines the container's upper edge up with the tab's, so the first week starts
        // at offset 0 and the second goes below it.
        weeks->pivot = {0.5f, 1};
        popup->containerGird = &weeks->gameObject();
        popup->panalItemWeek = PanalItemWeek::Template();
        // Both tabs fill the same rectangle, 940 by 1176, so onClickEvent and onClickGift must
        // keep exactly one of them active.
        popup->tapEvent = tapEvent;

        // The gift tab.
        GameObject* tapGift = &PopupLayout::Rect(panel, "TapGift", {kWeekW, 2 * kWeekH + 16}, {0.5f, 1},
                                                 {0, -300 - (2 * kWeekH + 16) / 2})
                                   ->gameObject();
        auto* noel = tapGift->AddComponent<PopupEventNoel>();
        Text* candies = PopupLayout::Label(tapGift, "CandyTotal", "PopupEventNoel_txtCandies", 48, {420, 70},
                                           {0.5f, 1}, {-110, -50});
        PopupLayout::Picture(tapGift, "CandyIcon", "art/ui/candy_xmas.svg", {70, 70}, {0.5f, 1}, {-330, -50});
        noel->candyTotal = Localize::Of(candies);
        // The ranking, level with the candies so that two full rows of cards still fit below.
        Ref<PopupEventNoel> gifts = noel;
        Button* ranking = PopupLayout::PictureButton(tapGift, "RankingButton", "art/ui/button_blue.svg",
                                                     "RescueParty_txtRanking", {300, 110}, {290, 0}, [gifts] {
                                                         if (PopupEventNoel* g = gifts.Get()) g->ShowTGRankPopup();
                                                     });
        auto* rankingRect = ranking->GetComponent<RectTransform>();
        // The button is moved to the panel's top edge after it is created, and its offset is set
        // again because it is measured from the new anchor.
        rankingRect->anchorMin = rankingRect->anchorMax = {0.5f, 1};
        rankingRect->SetAnchoredPosition({290, -50});
        noel->noti = &PopupLayout::Picture(&ranking->gameObject(), "Noti", "art/ui/badge_dot.svg", {56, 56}, {1, 1},
                                           {-16, -16})
                          ->gameObject();
        // This also limits how many rewards Start can show, since it fills existing cards and
        // creates none.
        constexpr int kGiftCards = 6;
        constexpr float kGiftW = 290, kGiftH = 540;
        for (int i = 0; i < kGiftCards; ++i) {
            // Positions give the card's centre from the top middle of the tab. Card 0 is at (-310,
            // -390); card 4 is in column 1, row 1, at x 0 and y -120 - 560 - 270 = -950.
            const float x = (i % 3 - 1) * (kGiftW + 20);
            const float y = -120 - (i / 3) * (kGiftH + 20) - kGiftH / 2;
            Image* bg = PopupLayout::Picture(tapGift, "ItemEventNoel" + std::to_string(i + 1), "art/ui/card.svg",
                                             {kGiftW, kGiftH}, {0.5f, 1}, {x, y});
            bg->preserveAspect = false;
            GameObject* c = &bg->gameObject();
            auto* card = c->AddComponent<ItemEventNoel>();
            // Both characters are built at the same spot on every card, because the gift is known
            // only later; InitItemEventNoel then shows one and hides the other.
            card->hero = Figure(c, "Hero", false, {kGiftW, 340}, {0, -150}, 130);
            card->princess = Figure(c, "Princess", true, {kGiftW, 340}, {0, -150}, 130);
            PopupLayout::Picture(c, "SockIcon", "art/ui/candy_xmas.svg", {56, 56}, {0.5f, 1}, {-50, -50});
            card->textSock = PopupLayout::Label(c, "TextSock", "", 40, {120, 56}, {0.5f, 1}, {30, -50});
            card->keyLock =
                &PopupLayout::Picture(c, "KeyLock", "art/ui/icon_lock.svg", {70, 70}, {1, 1}, {-40, -40})->gameObject();
            card->doneIcon =
                &PopupLayout::Picture(c, "DoneIcon", "art/ui/done.svg", {110, 110}, {0.5f, 0.5f}, {0, 20})->gameObject();
            Ref<ItemEventNoel> it = card;
            Button* claim = SmallButton(c, "ClaimButton", "art/ui/button_green_small.svg", {220, 80},
                                        {0, -kGiftH / 2 + 56}, [it] {
                                            if (ItemEventNoel* n = it.Get()) n->OnClickClaim();
                                        });
            card->claimActiveButton = &claim->gameObject();
            // Lies exactly where the green button does and has no press handler; SetStateItem
            // shows one of the two, or neither once claimed.
            Image* off = PopupLayout::Picture(c, "ClaimDisabled", "art/ui/button_grey_small.svg", {220, 80},
                                              {0.5f, 0.5f}, {0, -kGiftH / 2 + 56});
            off->preserveAspect = false;
            PopupLayout::Label(&off->gameObject(), "Text", "Button_txtClaim", 32, {200, 70});
            card->claimDisableButton = &off->gameObject();
            // Added in reading order, which Start relies on to match cards with rewards and to
            // centre each row.
            noel->ListItem.emplace_back(card);
        }
        popup->tapGift = tapGift;

        popup->btnEvent = Tab(panel, "BtnEvent", "DailyRewardPopupEvent_txtEvent", {-170, 0}, [self] {
            if (auto* p = self.Get()) p->onClickEvent();
        });
        popup->btnGift = Tab(panel, "BtnGift", "DailyRewardPopupEvent_txtGift", {170, 0}, [self] {
            if (auto* p = self.Get()) p->onClickGift();
        });
        // Both tab buttons move to the panel's lower edge. Their x of -170 and 170 is kept from
        // creation, and only the height is given anew.
        for (ToggleButton* t : {popup->btnEvent.Get(), popup->btnGift.Get()}) {
            auto* rt = t->GetComponent<RectTransform>();
            rt->anchorMin = rt->anchorMax = {0.5f, 0};
            rt->SetAnchoredPosition({rt->anchoredPosition().x, 80});
        }
        // The flight needs the coin picture as its target, so this has to come after the counter
        // has been built.
        popup->coinGeneration = CoinGeneration::CreateFlight(root, panel, &coinTarget->gameObject());
        PopupLayout::CloseButton(panel, popup);
    });
}

// One registration is enough for both tabs, since the gift tab is built inside this popup and is
// not a popup of its own.
void RegisterSeasonalEventPopups() { PopupController::RegisterTemplate(DailyRewardPopupEvent::Template()); }

}  // namespace lf
