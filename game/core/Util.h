#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/platform/Clock.h"
#include "game/core/SkeletonEventSubscription.h"
#include "game/core/StateClaimDailyEvent.h"
#include "game/core/EUnitType.h"

namespace lf {

class AnimationState;
class Camera;
class Component;
class GameObject;
class IAnimationStateComponent;
class ISkeletonAnimation;
class ISkeletonComponent;
class SkeletonAnimation;
class SkeletonComponent;
class SkeletonGraphic;
class RectTransform;
class Transform;

// The game's static toolbox: list helpers, UI rectangle tests, skeletal
// animation shortcuts and the clock texts of the countdown labels.
class Util {
public:
    using TimeSpan = Clock::Duration;
    using TimePoint = Clock::LocalTime;

    // In place: for i from count − 1 down to 1, j is drawn from 0 … i − 1 (never
    // i itself) and elements i and j swap. This is Sattolo's shuffle: the result
    // is always one single cycle, so no element stays where it was.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (int i = static_cast<int>(list.size()) - 1; i >= 1; --i) {
            int j = Random::Range(0, i);
            std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
    }

    // A new list, one longer, with `item` appended.
    template <class T>
    static std::vector<T> Add(const std::vector<T>& array, T item) {
        std::vector<T> out(array);
        out.push_back(std::move(item));
        return out;
    }

    // World rectangle of a UI rectangle assuming a centred pivot.
    static Rect WorldRect(const RectTransform& rect);
    static bool Overlaps(const RectTransform& a, const RectTransform& b);
    // With allowInverse, rectangles of negative size are normalised first.
    static bool Overlaps(const RectTransform& a, const RectTransform& b, bool allowInverse);
    static bool Overlaps(Rect a, Rect b, bool allowInverse);
    // Whether the screen point lies inside the rectangle, through `camera` (null: the canvas's own).
    static bool Contains(const RectTransform& rect, Vec2 screenPosition, const Camera* camera);

    // Destroys every child at once, last child first.
    static void Clear(Transform& transform);
    static void Clear(GameObject& object);

    // World figure: sets `name` on track 0 unless that animation is already the current one.
    static void Play(SkeletonAnimation* skeleton, const std::string& name, bool isLoop);
    // UI figure: sets `name` on track 0, always (restarting it).
    static void Play(SkeletonGraphic* skeleton, const std::string& name, bool isLoop);
    // Sets the skin and resets the slots to the setup pose; outside the game
    // scene also restarts the idle on track 0, looping, without blending:
    // "Idle2" for a princess or a hero wearing "Hero21", "Idle" for other heroes.
    static void ChangeSkin(SkeletonComponent* skeleton, const std::string& skinName, EUnitType characterType);
    // Sets the skin and resets the slots, nothing else.
    static void ChangeSkin2(SkeletonComponent* skeleton, const std::string& skinName);
    // Combines the named weapon skins, in order, with the current hero skin
    // into one skin named "skin" and wears it.
    static void ChangeSword(SkeletonComponent* skeleton, const std::vector<std::string>& swordNames);
    // The skeleton component of `component`'s object: a world figure first,
    // then a UI figure, the last found filling all three; null when none.
    static void GetSkeletonInterfaces(const Component* component, IAnimationStateComponent*& animationState,
                                      ISkeletonAnimation*& skeletonAnimation, ISkeletonComponent*& skeleton);
    // A routine for the caller to run each frame (see SkeletonEventSubscription);
    // handlers left empty are not attached.
    static std::shared_ptr<SkeletonEventSubscription> SubscribeEvents(
        IAnimationStateComponent* i, SkeletonEventSubscription::EntryHandler onStart,
        SkeletonEventSubscription::EventHandler onEvent, SkeletonEventSubscription::EntryHandler onComplete,
        SkeletonEventSubscription::EntryHandler onEnd);
    // Detaches what the routine attached, when the component and its state still exist.
    static void UnsubscribeEvents(IAnimationStateComponent* i, SkeletonEventSubscription& subscription);
    // Whether the game scene's controller exists (ChangeSkin then keeps the
    // running animation). Defaults to "the game scene is the active scene";
    // the level play controller may install a sharper test.
    static inline std::function<bool()> GameSceneControllerExists;

    // Today at 23:59:59 local time minus `now` (the clock's now when omitted).
    static TimeSpan TimeBeforeNewDay();
    static TimeSpan TimeBeforeNewDay(TimePoint now);
    // TimeBeforeNewDay as "hh:mm:ss".
    static std::string SecondsToTimeFormatBeforeNewDay();
    static std::string SecondsToTimeFormatBeforeNewDay(TimePoint now);
    // "1d 3h" from days and hours when the span holds a whole day, else "hh:mm:ss".
    // A negative span (an event that is over) reads 00:00:00.
    static std::string FormatTime(TimeSpan span);

    // What every countdown shows of the time `left` to its turn: whole seconds
    // rounded up (a second shown is a second still to wait), so zero comes
    // exactly at the turn, not up to a second early; never below zero.
    static long long CountdownSeconds(TimeSpan left);
    // FormatTime of CountdownSeconds: "1d 3h" or "hh:mm:ss", 00:00:00 from the turn on.
    static std::string FormatCountdown(TimeSpan left);
    // How long until CountdownSeconds(left) next changes (a whole second once
    // the turn has passed), so a label refreshes on the second, not up to one late.
    static TimeSpan UntilCountdownTicks(TimeSpan left);

    // Claim state of seasonal-calendar day `day`, where `currentDay` is the next
    // day to claim (Data.DailyRewardEventCurrent); the last claim is
    // Data.lastTimeClaimDailyEvent (empty: never; unreadable counts as never, so
    // a damaged key cannot lock the calendar) and now is the clock's.
    static StateClaimDailyEvent GetStateItemDaily(int day, int currentDay);
    // The same with the last claim (nullopt: never) and now given.
    static StateClaimDailyEvent GetStateItemDaily(int day, int currentDay, std::optional<TimePoint> lastClaim,
                                                  TimePoint now);

    // The platform reports the network as not reachable.
    static bool NotInternet();
};

}  // namespace lf
