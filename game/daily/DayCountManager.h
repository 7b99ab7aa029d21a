#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace lf {

class GameObject;
class DailySelfManager;

// The daily calendar panel of the home screen: seven slots of one week page,
// each worth a fixed amount of coins and a lucky-spin credit once its day has
// come. Days are local calendar days counted from the anchor "DateInitialized"
// (the day turns at local midnight); the page follows the day count, so a player
// who only comes back every seventh day still sees the week move on. A day's
// claim is stored under its absolute day number, so no clock change pays a day
// twice. Lives on the panel object; the statics read the store and the clock.
class DayCountManager : public Component {
public:
    // The slots of the shown week, in order; slot i holds day number page + i.
    std::vector<Ref<DailySelfManager>> RewardList;
    static inline std::optional<Clock::LocalTime> startDate;
    static inline std::optional<Clock::LocalTime> today;

    // Coins of slot 0..6 of every page.
    static constexpr std::array<int32_t, 7> kSlotCoins{100, 100, 150, 200, 250, 300, 350};
    // Physics coins of one claimed slot.
    static constexpr int kCoinsPerSlot = 25;

    // Local calendar days from the anchor's date to now's date (negative when the
    // clock reads a day before the anchor).
    static int32_t DaysBetween(Clock::LocalTime anchor, Clock::LocalTime now);
    // The calendar day index (with the stored "DayCount" offset) as decimal text;
    // stamps the anchor first when there is none.
    static std::string GetDaysPassed();
    static int32_t DaysPassed();
    // First day number of the page that shows `day` (0 for days before the anchor).
    static int32_t PageOf(int32_t day);
    static bool IsDayClaimed(int32_t day);
    // Day numbers of the current page that can be claimed now, in order (ignoring the cooldown).
    static std::vector<int32_t> ClaimableDays();
    // A slot can be claimed and the cooldown is over: the claim button's and the badge's state.
    static bool IsClaimDue();

    // Claims every claimable slot of the page: coins and spin credits go to the
    // store at once, the coins that fly only animate. Does nothing (no cooldown,
    // no closing) when nothing is claimable.
    void OnClaimBtn();
    void Day1();
    void Day2();
    void Day3();
    void Day4();
    void Day5();
    void Day6();
    void OffDayPenal();
    // Recomputes the page, names the slots and refreshes their looks.
    void Refresh();

    // Where the flying coins start and land (authored).
    Ref<GameObject> coinRoot;
    Ref<GameObject> coinTarget;

protected:
    void Start() override;
    void OnEnable() override;
};

}  // namespace lf
