#pragma once

#include <cstdint>

#include "engine/scene/CallbackList.h"

namespace lf {

// The hub of game-wide change notifications. Every event is a process-wide
// callback list that outlives scenes; listeners come and go with them.
//
// Attaching, in a listening component:
//   _coins = EventController::Connect(EventController::CoinTotalChanged, [this] { Refresh(); });
// (an EventConnection member, detached when the component is destroyed), or
//   EventController::CoinTotalChanged.Add(this, [this] { Refresh(); });
// (bound to the component, skipped and dropped once it is destroyed).
// The level label and the world screen replace the whole list: `.Set(this, ...)`.
struct EventController {
    static inline CallbackList<> CoinTotalChanged;
    static inline CallbackList<> MedalTotalChanged;
    static inline CallbackList<> CurrentSkinHeroChanged;
    static inline CallbackList<> CurrentSkinPrincessChanged;
    static inline CallbackList<> SkinPopupReseted;
    // Argument: index of the castle piece built.
    static inline CallbackList<int32_t> CastleBuilded;
    static inline CallbackList<> CastleReseted;
    static inline CallbackList<> LuckySpinChanged;
    static inline CallbackList<> DailyEventClaim;
    static inline CallbackList<> LoginLeaderBoard;
    static inline CallbackList<> CurrentLevelChanged;
    static inline CallbackList<> AdsRewardLoaded;
    static inline CallbackList<> AdsRewardRequested;
    // A rewarded video left the screen (watched to the end or closed early).
    static inline CallbackList<> AdsRewardClosed;
    // One of the accessibility options changed; what shows them applies it at once.
    static inline CallbackList<> AccessibilityChanged;

    template <class... Args, class F>
    [[nodiscard]] static EventConnection Connect(CallbackList<Args...>& list, F&& callback) {
        return EventConnection(list, list.Add(std::forward<F>(callback)));
    }

    // Empties every list (tests start from a clean hub).
    static void ClearAll() {
        CoinTotalChanged.Clear();
        MedalTotalChanged.Clear();
        CurrentSkinHeroChanged.Clear();
        CurrentSkinPrincessChanged.Clear();
        SkinPopupReseted.Clear();
        CastleBuilded.Clear();
        CastleReseted.Clear();
        LuckySpinChanged.Clear();
        DailyEventClaim.Clear();
        LoginLeaderBoard.Clear();
        CurrentLevelChanged.Clear();
        AdsRewardLoaded.Clear();
        AdsRewardRequested.Clear();
        AdsRewardClosed.Clear();
        AccessibilityChanged.Clear();
    }
};

}  // namespace lf
