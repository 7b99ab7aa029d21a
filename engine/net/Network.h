#pragma once

#include <optional>

namespace lf {

// Whether the device can reach a network: some interface other than loopback
// is up and has an address. That is what a phone's reachability flag tells a
// game too — a hint for greying out buttons, not a promise that a request
// will succeed. Main thread; the answer is cached for a second.
class Network {
public:
    static bool IsReachable();
    // Tests and the command line pin the answer; nullopt goes back to the device.
    static void SetOverride(std::optional<bool> reachable);
    static std::optional<bool> Override();
};

}  // namespace lf
