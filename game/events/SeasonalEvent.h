#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "game/core/ItemConfigEvent.h"
#include "game/core/StateClaimDailyEvent.h"
#include "game/ui/ITabs.h"
#include "game/ui/Popup.h"

namespace lf {

class CoinGeneration;
class GameObject;
class Image;
class Localize;
class SkeletonGraphic;
class Text;
class ToggleButton;

// The seasonal calendar's rules that are not a screen.
struct SeasonalEvent {
    // The calendar's window (config catalog) has not ended.
    static bool Runs();
    // The state of calendar day `day` now, from the stored next day and last
    // claim; nothing is claimable outside the window.
    static StateClaimDailyEvent DayState(int day);
    // A gift card: claimed (stored), claimable once the calendar has paid its
    // candies, else waiting.
    static StateClaimDailyEvent GiftState(const ItemConfigCollectEvent& cfg);
    static bool GiftClaimed(const ItemConfigCollectEvent& cfg);
};

// One day card of the calendar.
class DailyRewardEventItem : public Component {
public:
    using ClickCallBack = std::function<void(int day, const ItemConfigEvent& cfg, GameObject* card)>;

    Ref<Text> dayText, coinText, textHero, textCandy;
    Ref<GameObject> coinIcon, candyIcon, doneIcon;
    Ref<SkeletonGraphic> hero;
    Ref<GameObject> claimButton, claimPendingButton, claimDisableButton;
    Ref<Image> background;
    Ref<GameObject> bgShadownCover;
    std::string spriteCoinClaimed = "art/ui/daily_coin_claimed.svg";
    std::string spriteCoinCurrent = "art/ui/daily_coin_current.svg";
    std::string spriteCoinNotClaimed = "art/ui/daily_coin_not_claimed.svg";

    ClickCallBack clickCallBack;
    ItemConfigEvent cfg;
    int _day = 0;
    bool haveCoin = false, haveCandy = false;
    StateClaimDailyEvent _stateClaim = StateClaimDailyEvent::WAITING_CLAIM;

    void InitDailyItem(int day, StateClaimDailyEvent stateClaim, const ItemConfigEvent& configEvent,
                       ClickCallBack clickcb);
    void OnClickClaim();

    // A card built for the calendar; `size` is its rectangle.
    static Prefab Template(float width, float height);

private:
    void ShowState(StateClaimDailyEvent state);
};

// One week of the calendar: a grid of day cards and the separate seventh-day card.
class PanalItemWeek : public Component {
public:
    Prefab itemDay;
    Ref<GameObject> containerGrid;
    Ref<DailyRewardEventItem> itemDay7;
    Ref<Text> weekText;

    void InitDataWeek(int week, const std::vector<ItemConfigEvent>& weekData,
                      const DailyRewardEventItem::ClickCallBack& clickcb);
    static Prefab Template();
};

// One card of the gift tab's collection track.
class ItemEventNoel : public Component {
public:
    using ClickCallBack = std::function<void(const ItemConfigCollectEvent& cfg, GameObject* card)>;

    Ref<GameObject> claimActiveButton, claimDisableButton, keyLock, doneIcon;
    Ref<SkeletonGraphic> hero;
    Ref<SkeletonGraphic> princess;  // shown in place of `hero` for a princess skin
    Ref<Text> textSock;
    ItemConfigCollectEvent cfg;
    ClickCallBack clickCallBack;
    StateClaimDailyEvent _stateClaim = StateClaimDailyEvent::WAITING_CLAIM;

    void InitItemEventNoel(StateClaimDailyEvent state, const ItemConfigCollectEvent& configEvent,
                           ClickCallBack clickcb);
    void SetStateItem(StateClaimDailyEvent state);
    void OnClickClaim();
};

// The gift tab: the collection cards and the candies paid so far.
class PopupEventNoel : public Component {
public:
    std::vector<Ref<ItemEventNoel>> ListItem;
    Ref<GameObject> noti;
    Ref<Localize> candyTotal;
    bool isInitData = false;

    void Start() override;
    void OnEnable() override;
    void ShowTGRankPopup();
    // Every card's state again from the store (claims are kept, never reset).
    void Refresh();
};

// The seasonal event popup: the calendar tab and the gift tab.
class DailyRewardPopupEvent : public Popup, public ITabs {
public:
    // Tab 0 the calendar, 1 the gifts.
    int TabCount() const override { return 2; }
    int CurrentTab() const override;
    void SelectTab(int index) override {
        if (index == 0) onClickEvent();
        else onClickGift();
    }
    Prefab panalItemWeek;
    Ref<GameObject> containerGird;
    Ref<CoinGeneration> coinGeneration;
    Ref<GameObject> coinTotal;
    Ref<GameObject> tapGift, tapEvent;
    Ref<ToggleButton> btnGift, btnEvent;
    Ref<Localize> timeLeft;

    void onClickGift();
    void onClickEvent();
    // The claim step of a day card.
    void ClaimDay(int day, const ItemConfigEvent& cfg, GameObject* card);
    void BuildCalendar();
    static Prefab Template();

protected:
    void BeforeShow() override;
};

void RegisterSeasonalEventPopups();

}  // namespace lf
