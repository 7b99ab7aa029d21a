/*
 * Works out one calendar slot's state from its day number and shows the matching child.
 * DayCountManager must set the slot and the object's name before Refresh.
 */
#include "game/daily/DailySelfManager.h"

#include <charconv>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/Localize.h"
#include "game/daily/DayCountManager.h"

namespace lf {

// The whole name must be a number: "12" gives 12, while "12a" or an empty name falls back to the
// slot index.
int32_t DailySelfManager::Day() const {
    const std::string& n = gameObject().name;
    int32_t day = 0;
    auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), day);
    return ec == std::errc() && end == n.data() + n.size() ? day : slot;
}

DailySelfManager::State DailySelfManager::Current() const {
    const int32_t day = Day();
    // The claim mark is tested first, so a claimed day stays claimed even if the clock is set back
    // before it.
    if (DayCountManager::IsDayClaimed(day)) return State::Claimed;
    return DayCountManager::DaysPassed() >= day ? State::Claimable : State::Locked;
}

void DailySelfManager::Refresh() {
    const State s = Current();
    GameObject& o = gameObject();
    auto show = [&o](size_t child, bool on) {
        if (child < o.ChildCount()) o.children()[child]->SetActive(on);
    };
    show(1, s == State::Claimable);
    show(2, s == State::Claimed);
    show(3, s == State::Locked);
    if (Localize* l = dayText.Get()) l->SetParameterValue("VALUE", std::to_string(Day() + 1));
    // The amount goes by slot, not by day, so it repeats weekly: day 9 in slot 2 shows the same
    // coins as day 2.
    if (Text* t = coinText.Get())
        t->text = std::to_string(DayCountManager::kSlotCoins[static_cast<size_t>(slot) % 7]);
}

}  // namespace lf
