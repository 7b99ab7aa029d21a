#pragma once

#include <functional>

#include "engine/scene/CallbackList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/ui/NotiType.h"

namespace lf {

class GameObject;

// The notification dot of a button: shows `noti` exactly when the rule of
// `notiType` holds, which is when there is something to do behind the button.
// Holds no state: re-evaluated when enabled, on the coin, medal, lucky-spin,
// seasonal-claim and leaderboard events, and (for the spin) every second, as
// its cooldown runs out on the wall clock with no event.
class ButtonNoti : public Component {
public:
    NotiType notiType = NotiType::Universe;
    Ref<GameObject> noti;

    // Evaluates the rule and shows or hides `noti` (nothing without one).
    void CheckNoti();

    // The rule of one kind, as the badge evaluates it now.
    static bool Rule(NotiType type);

    // State that lives in screens built elsewhere (the daily reward calendar,
    // the daily quests, the leaderboard) is asked of providers registered at
    // start-up; without one the rule is off, since no screen stands behind it.
    static void SetDailyRewardProvider(std::function<bool()> claimable);
    static void SetDailyQuestProvider(std::function<bool()> finishedUnclaimed);
    static void SetLeaderboardProvider(std::function<bool()> loginDue);

    // Gives `button` its badge: the "Badge" child it has, else a new red dot at
    // its top right, pulsing gently. Owned by the button.
    static ButtonNoti* Attach(GameObject* button, NotiType type);

    // Seconds between a popup spin and the next free one.
    static constexpr int kLuckySpinCooldown = 600;

protected:
    void OnEnable() override;
    void Start() override;

private:
    EventConnection _coins, _medals, _spin, _dailyEvent, _login, _castle, _skins;
};

}  // namespace lf
