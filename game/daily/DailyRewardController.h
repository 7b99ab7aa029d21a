#pragma once

#include "engine/platform/Clock.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Singleton.h"

namespace lf {

class Button;
class GameObject;

// The calendar's claim cooldown: after a claim the button rests for
// rewardInterval, but never past the next local midnight, so a new day's slot is
// claimable from 00:00. The panel opens by itself at home when a claim is due.
// One per home scene; the registration is cleared when it is destroyed, so the
// next home visit's controller takes over.
class DailyRewardController : public Singleton<DailyRewardController> {
public:
    int rewardIntervalHours = 6;
    int rewardIntervalMinutes = 0;
    int rewardIntervalSeconds = 0;
    Ref<GameObject> rewardPenal;
    Ref<Button> Claimbtn;
    static constexpr const char* NextRewardTimePPK = "SGLIB_NEXT_DAILY_REWARD_TIME";
    // The level from which the panel opens by itself: the first levels teach the game undisturbed.
    static constexpr int kAutoOpenLevel = 3;

    // The stored claim time, or now when none (or an unreadable one) is stored.
    static Clock::LocalTime NextRewardTime();
    static Clock::Duration TimeUntilReward();
    static bool CanRewardNow();
    void ResetNextRewardTime();
    // The next claim time after a claim at `now`: `interval` later, or the next local midnight if sooner.
    static Clock::LocalTime NextAfter(Clock::LocalTime now, Clock::Duration interval);
    Clock::Duration Interval() const;
    void OnDayPenal();
    void OffDayPenal();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace lf
