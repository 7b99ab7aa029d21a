#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lf {

// The device vibrator. On a desktop there is none: every operation does
// nothing. A simulated phone (tests, the command line) logs each buzz instead,
// with the vibrator call a real one would make for its API level.
class Vibration {
public:
    struct Device {
        bool isMobile = false;
        bool isAndroid = false;
        std::string osDescription;  // "Android OS 10 / API-29 (...)"
        bool hasVibrator = false;
    };

    // Prepares the vibrator once; later calls do nothing.
    static void Init();
    static bool IsInitialized();

    static void Vibrate(int64_t milliseconds);
    // `pattern`: durations in ms alternating off and on, starting with off;
    // `repeat` is the index to loop from, −1 plays once.
    static void Vibrate(const std::vector<int64_t>& pattern, int repeat);
    static void VibratePeek() { Vibrate(100); }
    static void VibratePop() { Vibrate(50); }
    static void VibrateNope() { Vibrate({0, 50, 50, 50}, -1); }
    static void Cancel();
    static bool HasVibrator();

    // The OS API level on Android, else 0.
    static int AndroidVersion();
    // The two characters after "API-" as a number; 0 when absent or not digits.
    static int ParseAndroidVersion(std::string_view osDescription);

    // Every buzz asked for, in milliseconds (a pattern counts its on times),
    // on any device: a desktop has no vibrator, so this is where it shows.
    static const std::vector<int64_t>& Record();
    static void ClearRecord();
    // Where a buzz is felt on a desktop: the platform installs a rumble of a
    // connected game controller (nothing when none is connected).
    static void SetRumble(std::function<void(int64_t milliseconds)> rumble);

    // Replaces the device (tests); resets the initialisation.
    static void SetDevice(Device device);
    static const Device& CurrentDevice();
};

}  // namespace lf
