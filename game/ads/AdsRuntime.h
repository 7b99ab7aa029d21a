#pragma once

#include <memory>
#include <string>

#include "engine/scene/Ref.h"

namespace lf {

struct CommandLine;
class Engine;
namespace ads {
class SimulatedAdsNetwork;
class SimulatedAdsOverlay;
}  // namespace ads

// The ads of one run of the game: resolves AdsSettings from the command line,
// environment and settings file, installs the simulated ads network as the
// current one and puts its overlay on the screen. Start it after the engine;
// destroying it uninstalls the network (the overlay, which shares the
// network, goes with the world).
class AdsRuntime {
public:
    // Null on a bad setting, with the reason (naming file and field) in `error`.
    static std::unique_ptr<AdsRuntime> Start(const CommandLine& commandLine, std::string& error);
    ~AdsRuntime();
    AdsRuntime(const AdsRuntime&) = delete;
    AdsRuntime& operator=(const AdsRuntime&) = delete;

    // The network keeps the engine's unscaled game clock from now on, advanced
    // at the start of every frame: for runs on a fixed frame time (the `ui`
    // command, --frame-time), where game seconds are not wall seconds and a
    // wall-clock network would make the ads' timing depend on the machine.
    void FollowGameClock(Engine& engine);

    ads::SimulatedAdsNetwork& network() { return *_network; }
    ads::SimulatedAdsOverlay* overlay() const;

private:
    AdsRuntime() = default;
    std::shared_ptr<ads::SimulatedAdsNetwork> _network;
    Ref<ads::SimulatedAdsOverlay> _overlay;
};

}  // namespace lf
