/*
 * Keeps the time of the next daily reward in saved data and drives the reward panel and its claim
 * button. The panel and the button take their state from DayCountManager::IsClaimDue, not from
 * CanRewardNow here. Start decides once whether the panel opens, while Update sets the button
 * every time it runs.
 */
#include "game/daily/DailyRewardController.h"

#include <chrono>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/Data.h"
#include "game/core/DateTimeText.h"
#include "game/daily/DayCountManager.h"

namespace lf {

Clock::LocalTime DailyRewardController::NextRewardTime() {
    // Without a readable stored time the answer is the current time, so it moves on with each
    // call.
    if (auto t = DateTimeText::FromBinary(Data::GetString(NextRewardTimePPK, ""))) return *t;
    return Clock::Now();
}

Clock::Duration DailyRewardController::TimeUntilReward() {
    // One reading of the clock: with nothing stored the reward is due now, not a tick after "now".
    const Clock::LocalTime now = Clock::Now();
    if (auto t = DateTimeText::FromBinary(Data::GetString(NextRewardTimePPK, ""))) return *t - now;
    return Clock::Duration::zero();
}

// The time left goes negative once the stored moment has passed, so overdue rewards count as well.
bool DailyRewardController::CanRewardNow() { return TimeUntilReward().count() <= 0; }

Clock::Duration DailyRewardController::Interval() const {
    using namespace std::chrono;
    return hours(rewardIntervalHours) + minutes(rewardIntervalMinutes) + seconds(rewardIntervalSeconds);
}

Clock::LocalTime DailyRewardController::NextAfter(Clock::LocalTime now, Clock::Duration interval) {
    using namespace std::chrono;
    const Clock::LocalTime later = now + interval;
    // A new day's slot is claimable from midnight, whatever time the last claim was.
    const Clock::LocalTime midnight = floor<days>(now) + days(1);
    // The earlier of the two wins. At 15:00 a 2 hour interval gives 17:00, while a 24 hour one is
    // cut to the coming 00:00.
    return later < midnight ? later : Clock::LocalTime(midnight);
}

void DailyRewardController::ResetNextRewardTime() {
    // Counts from the moment of the call, not from the previous due time, so a late claim does not
    // shorten the next wait.
    Data::SetString(NextRewardTimePPK, DateTimeText::ToBinary(NextAfter(Clock::Now(), Interval())));
    Data::Save();
}

void DailyRewardController::OnDayPenal() {
    if (GameObject* p = rewardPenal.Get()) p->SetActive(true);
}

void DailyRewardController::OffDayPenal() {
    if (GameObject* p = rewardPenal.Get()) p->SetActive(false);
}

void DailyRewardController::Start() {
    const bool open = Data::CurrentLevel() >= kAutoOpenLevel && DayCountManager::IsClaimDue();
    if (GameObject* p = rewardPenal.Get()) p->SetActive(open);
}

void DailyRewardController::Update() {
    if (Button* b = Claimbtn.Get()) b->interactable = DayCountManager::IsClaimDue();
}

}  // namespace lf
