/*
 * Records each requested buzz, then either hands it to an installed rumble callback or logs the
 * Android vibrator call a phone would receive. The choice rests on a device description kept in
 * file-level state, which SetDevice replaces. Both Vibrate overloads pass through the same
 * recording step before they look at the device, so the record fills on a desktop too. Buzzing
 * does not depend on Init, which only logs readiness and sets a flag.
 */
#include "game/core/Vibration.h"

#include <cctype>

#include "engine/base/Log.h"

namespace lf {

namespace {
Vibration::Device g_device;
bool g_initialized = false;
std::vector<int64_t> g_record;
std::function<void(int64_t)> g_rumble;

// The rumble callback runs only when the device is not mobile and a callback is installed; the
// record grows either way.
void Felt(int64_t milliseconds) {
    g_record.push_back(milliseconds);
    if (!g_device.isMobile && g_rumble) g_rumble(milliseconds);
}
// Android 8.0 (API 26) replaced the plain vibrate call with vibration effects.
constexpr int kEffectsApiLevel = 26;
}  // namespace

void Vibration::Init() {
    if (g_initialized) return;
    if (g_device.isMobile)
        Log::Info(std::string("vibration: vibrator service ready") +
                  (AndroidVersion() >= kEffectsApiLevel ? " (with android.os.VibrationEffect)" : ""));
    g_initialized = true;
}

bool Vibration::IsInitialized() { return g_initialized; }

void Vibration::Vibrate(int64_t milliseconds) {
    Felt(milliseconds);
    if (!g_device.isMobile) return;
    if (AndroidVersion() < kEffectsApiLevel)
        Log::Info("vibration: vibrate(" + std::to_string(milliseconds) + " ms)");
    else
        Log::Info("vibration: vibrate(createOneShot(" + std::to_string(milliseconds) + " ms, default amplitude))");
}

void Vibration::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
    int64_t on = 0;
    // Odd indices hold the on times. VibrateNope's {0, 50, 50, 50} adds indices 1 and 3 and is
    // recorded as one entry of 100. The sum ignores `repeat`, and an empty pattern records 0.
    for (size_t i = 1; i < pattern.size(); i += 2) on += pattern[i];
    Felt(on);
    if (!g_device.isMobile) return;
    std::string list;
    for (size_t i = 0; i < pattern.size(); ++i) list += (i ? ", " : "") + std::to_string(pattern[i]);
    if (AndroidVersion() < kEffectsApiLevel)
        Log::Info("vibration: vibrate([" + list + "] ms, repeat " + std::to_string(repeat) + ")");
    else
        Log::Info("vibration: vibrate(createWaveform([" + list + "] ms, repeat " + std::to_string(repeat) + "))");
}

void Vibration::Cancel() {
    if (!g_device.isMobile) return;
    Log::Info("vibration: cancel");
}

bool Vibration::HasVibrator() { return g_device.isMobile && g_device.hasVibrator; }

int Vibration::AndroidVersion() { return g_device.isAndroid ? ParseAndroidVersion(g_device.osDescription) : 0; }

int Vibration::ParseAndroidVersion(std::string_view osDescription) {
    size_t at = osDescription.find("API-");
    if (at == std::string_view::npos) return 0;
    // The search matched all four characters, so at + 4 is at most the length and substr cannot
    // throw. It shortens the view at the end of the text.
    std::string_view two = osDescription.substr(at + 4, 2);
    int value = 0, digits = 0;
    for (char c : two) {
        // The cast matters because isdigit is undefined for negative char values. Stopping at the
        // first non-digit reads "API-9 (" as 9.
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        value = value * 10 + (c - '0');
        ++digits;
    }
    return digits ? value : 0;
}

void Vibration::SetDevice(Device device) {
    g_device = std::move(device);
    g_initialized = false;
}

const Vibration::Device& Vibration::CurrentDevice() { return g_device; }

const std::vector<int64_t>& Vibration::Record() { return g_record; }
void Vibration::ClearRecord() { g_record.clear(); }
void Vibration::SetRumble(std::function<void(int64_t)> rumble) { g_rumble = std::move(rumble); }

}  // namespace lf
