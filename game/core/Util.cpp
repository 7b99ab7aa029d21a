/*
 * Implements the toolbox's rectangle tests, child removal, countdown arithmetic and daily claim
 * rule. Overloads that take no time read the clock or the saved data and forward to the one that
 * takes them as arguments, so the rules themselves depend on their inputs alone. Countdown labels
 * go through CountdownSeconds, which rounds up, before any text is made, because FormatTime by
 * itself rounds down.
 */
#include "game/core/Util.h"

#include <cstdio>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/net/Network.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/core/Data.h"
#include "game/core/DateTimeText.h"

namespace lf {

namespace {

std::string TwoDigits(long long h, long long m, long long s) {
    char buf[64];
    // Two digits is a minimum width, so a larger number would print in full; both callers reduce
    // the hours modulo 24 first.
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", h, m, s);
    return buf;
}

// Covers the same area with positive sizes: x = 10 with width -4 becomes x = 6 with width 4. The
// origin must shift before the sign flips, since it needs the negative width.
Rect Normalised(Rect r) {
    if (r.width < 0) {
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0) {
        r.y += r.height;
        r.height = -r.height;
    }
    return r;
}

}  // namespace

Rect Util::WorldRect(const RectTransform& rect) { return RectTransformUtility::WorldRect(rect); }

bool Util::Overlaps(const RectTransform& a, const RectTransform& b) { return Overlaps(a, b, false); }

bool Util::Overlaps(const RectTransform& a, const RectTransform& b, bool allowInverse) {
    return Overlaps(WorldRect(a), WorldRect(b), allowInverse);
}

// Both rectangles are taken by value, so normalising them leaves the caller's untouched.
bool Util::Overlaps(Rect a, Rect b, bool allowInverse) {
    if (allowInverse) {
        a = Normalised(a);
        b = Normalised(b);
    }
    return a.Overlaps(b);
}

bool Util::Contains(const RectTransform& rect, Vec2 screenPosition, const Camera* camera) {
    Vec2 local;
    // If the screen point cannot be converted, `local` means nothing, and the point counts as
    // outside.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPosition, camera, local)) return false;
    return rect.rect().Contains(local);
}

void Util::Clear(Transform& transform) { Clear(transform.gameObject()); }

void Util::Clear(GameObject& object) {
    while (object.ChildCount() > 0) GameObject::DestroyImmediate(object.GetChild(object.ChildCount() - 1));
}

Util::TimeSpan Util::TimeBeforeNewDay() { return TimeBeforeNewDay(Clock::Now()); }

Util::TimeSpan Util::TimeBeforeNewDay(TimePoint now) {
    using namespace std::chrono;
    // Local readings carry no time zone, so the day's last second is plain arithmetic.
    auto endOfDay = floor<days>(now) + hours(23) + minutes(59) + seconds(59);
    // Goes negative within the day's last second: at 23:59:59.400 it is -400 ms. Callers that show
    // it need the clamp in CountdownSeconds.
    return duration_cast<TimeSpan>(endOfDay - now);
}

std::string Util::SecondsToTimeFormatBeforeNewDay() { return SecondsToTimeFormatBeforeNewDay(Clock::Now()); }

std::string Util::SecondsToTimeFormatBeforeNewDay(TimePoint now) {
    const long long s = CountdownSeconds(TimeBeforeNewDay(now));  // zero through the last second of the day
    return TwoDigits(s / 3600 % 24, s / 60 % 60, s % 60);
}

// Drops the fraction: 1999 ms reads 00:00:01. A span of 97200 s is one day and 27 % 24 = 3 hours,
// so it reads "1d 3h", and the minutes are left out from a whole day up.
std::string Util::FormatTime(TimeSpan span) {
    long long ms = span.count();
    if (ms < 0) ms = 0;
    long long s = ms / 1000;
    long long days = s / 86400;
    long long hours = s / 3600 % 24;
    if (days >= 1) return std::to_string(days) + "d " + std::to_string(hours) + "h";
    return TwoDigits(hours, s / 60 % 60, s % 60);
}

long long Util::CountdownSeconds(TimeSpan left) {
    const long long ms = left.count();
    // Adding 999 before the division rounds up: 1 ms and 1000 ms both give 1, 1001 ms gives 2.
    return ms > 0 ? (ms + 999) / 1000 : 0;
}

std::string Util::FormatCountdown(TimeSpan left) {
    return FormatTime(std::chrono::seconds(CountdownSeconds(left)));
}

Util::TimeSpan Util::UntilCountdownTicks(TimeSpan left) {
    const long long ms = left.count();
    // The result lies between 1 and 1000 ms, so a timer set from it cannot fire in a tight loop.
    // With 2500 ms left it is 2499 % 1000 + 1 = 500, the moment the label goes from 3 to 2. With
    // exactly 2000 ms left it is a full 1000.
    return TimeSpan(ms > 0 ? (ms - 1) % 1000 + 1 : 1000);
}

// Only the day equal to `currentDay` depends on the clock. With currentDay 4, day 3 is CLAIMED and
// day 5 is WAITING_CLAIM whatever the time.
StateClaimDailyEvent Util::GetStateItemDaily(int day, int currentDay, std::optional<TimePoint> lastClaim,
                                             TimePoint now) {
    if (currentDay < day) return StateClaimDailyEvent::WAITING_CLAIM;
    if (day < currentDay) return StateClaimDailyEvent::CLAIMED;
    if (!lastClaim) return StateClaimDailyEvent::CAN_CLAIM;
    // By calendar date, so the next day opens at the local midnight after the
    // claim, and a clock set back before the last claim's date cannot claim again.
    Clock::Fields last = Clock::Split(*lastClaim);
    Clock::Fields today = Clock::Split(now);
    auto date = [](const Clock::Fields& f) { return std::tuple(f.year, f.month, f.day); };
    // Tuples compare year first, then month, then day, so a claim on 31 December is earlier than 1
    // January of the next year. Ten minutes across midnight are enough, while 23 hours within one
    // date are not.
    return date(last) < date(today) ? StateClaimDailyEvent::CAN_CLAIM : StateClaimDailyEvent::WAITING_CLAIM;
}

StateClaimDailyEvent Util::GetStateItemDaily(int day, int currentDay) {
    std::string last = Data::lastTimeClaimDailyEvent();
    std::optional<TimePoint> lastClaim;
    if (!last.empty()) {
        lastClaim = DateTimeText::Parse(last);
        if (!lastClaim) Log::Warning("seasonal calendar: last claim time \"" + last + "\" is unreadable; treated as none");
    }
    return GetStateItemDaily(day, currentDay, lastClaim, Clock::Now());
}

bool Util::NotInternet() { return !Network::IsReachable(); }

}  // namespace lf
