#pragma once

#include <chrono>
#include <optional>

namespace lf {

// The device's local date and time: what every day-based feature counts with.
// Local time is a wall-clock reading without a time zone (std::chrono::local_time),
// so "now minus then" is the wall-clock difference, as the player sees it.
// Tests freeze or move it; otherwise it follows the system clock and the
// process's time zone. Main thread only.
class Clock {
public:
    using Duration = std::chrono::milliseconds;
    using LocalTime = std::chrono::local_time<Duration>;

    static LocalTime Now();
    // Freezes "now" at this reading until Advance, another SetNow or UseSystem.
    static void SetNow(LocalTime now);
    // Moves a frozen clock (freezing it at the system reading first if it was not).
    static void Advance(Duration by);
    static void UseSystem();
    static bool IsFrozen();
    // Tests: a frozen clock that moves on by `step` after every reading (freezing it at the system
    // reading first if it was not), which catches code that reads "now" twice where it means once.
    // SetNow and UseSystem stop it.
    static void AdvanceOnEachRead(Duration step);

    // A local reading from civil fields; nullopt when a field is out of range
    // (month 13, 30 February, hour 24...).
    static std::optional<LocalTime> Make(int year, int month, int day, int hour = 0, int minute = 0,
                                         int second = 0, int millisecond = 0);

    // Civil fields of a reading.
    struct Fields {
        int year, month, day, hour, minute, second, millisecond;
    };
    static Fields Split(LocalTime t);

private:
    static inline std::optional<LocalTime> _frozen;
    static inline Duration _stepPerRead{0};
};

}  // namespace lf
