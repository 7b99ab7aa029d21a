#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace lf {

class Button;
class GameObject;
class Image;
class Localize;
class SkeletonGraphic;
class Text;
struct SkinData;
class DailyRewardPopup;

enum class DailyRewardType { Claimed = 0, Current = 1, NotClaimed = 2 };

// One day of the daily reward popup: the coins of its day or, on the skin days,
// a Daily hero skin. The row of day Data.DailyRewardCurrent is claimable once
// its day has come, at most one row a local calendar day; claiming pays, marks
// the day ("DAILY_REWARD" + day) and moves the current day on.
class DailyRewardItem : public Component {
public:
    int32_t day = 0;
    int32_t coin = 0;
    int32_t dayTotal = 0;
    bool isDayLoop = false;
    const SkinData* skinData = nullptr;
    DailyRewardType dailyRewardType = DailyRewardType::NotClaimed;

    Ref<Localize> dayText;
    Ref<Text> coinText;
    Ref<GameObject> coinIcon;
    Ref<GameObject> doneIcon;
    Ref<SkeletonGraphic> hero;
    Ref<Text> skinName;
    Ref<GameObject> claimButton;
    Ref<GameObject> claimPendingButton;
    Ref<GameObject> claimDisableButton;
    Ref<Image> background;
    Ref<DailyRewardPopup> dailyRewardPopup;
    std::string coinClaimed = "art/ui/daily_coin_claimed.svg";
    std::string coinCurrent = "art/ui/daily_coin_current.svg";
    std::string coinNotClaimed = "art/ui/daily_coin_not_claimed.svg";
    std::string skinClaimed = "art/ui/daily_skin_claimed.svg";
    std::string skinCurrent = "art/ui/daily_skin_current.svg";
    std::string skinNotClaimed = "art/ui/daily_skin_not_claimed.svg";

    // The store key of the last claim's local date-time.
    static constexpr const char* kLastClaimKey = "DAILY_REWARD_LAST_CLAIM";

    bool isDay7() const { return day % 7 == 6; }
    bool isSkin() const;
    bool isUnlocked() const;

    void Init(int32_t day, int32_t coin, int32_t dayTotal, bool isDayLoop, DailyRewardPopup* popup);
    void Reset();
    void OnClickClaim();

    // Whether the row of `day` may be claimed now: it is the current day, its
    // calendar day has come and nothing was claimed today (a clock set back
    // before the last claim counts as today).
    static bool CanClaim(int32_t day);
};

}  // namespace lf
