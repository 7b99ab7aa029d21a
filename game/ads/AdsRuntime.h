#pragma once

#include <memory>
#include <string>

#include "engine/scene/Ref.h"

namespace lf {

struct CommandLine;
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

    ads::SimulatedAdsNetwork& network() { return *_network; }
    ads::SimulatedAdsOverlay* overlay() const;

private:
    AdsRuntime() = default;
    std::shared_ptr<ads::SimulatedAdsNetwork> _network;
    Ref<ads::SimulatedAdsOverlay> _overlay;
};

}  // namespace lf
