#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/platform/Clock.h"
#include "game/core/StateClaimDailyEvent.h"

namespace lf {

class Camera;
class GameObject;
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

    // Today at 23:59:59 local time minus `now` (the clock's now when omitted).
    static TimeSpan TimeBeforeNewDay();
    static TimeSpan TimeBeforeNewDay(TimePoint now);
    // TimeBeforeNewDay as "hh:mm:ss".
    static std::string SecondsToTimeFormatBeforeNewDay();
    static std::string SecondsToTimeFormatBeforeNewDay(TimePoint now);
    // "1d 3h" from days and hours when the span holds a whole day, else "hh:mm:ss".
    // A negative span (an event that is over) reads 00:00:00.
    static std::string FormatTime(TimeSpan span);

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
