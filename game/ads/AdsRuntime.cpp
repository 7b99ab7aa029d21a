/*
 * Starts and stops the simulated ads network for one run. Start resolves the settings, publishes
 * them through AdsSettings::Current(), builds the network from them and makes it the current one
 * before creating the overlay on it. The runtime and the overlay are handed the same shared
 * network, while the optional clock system only watches it.
 */
#include "game/ads/AdsRuntime.h"

#include "engine/ads/SimulatedAdsNetwork.h"
#include "engine/ads/SimulatedAdsOverlay.h"
#include "engine/app/Engine.h"
#include "engine/app/EngineSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "game/ads/AdsSettings.h"

namespace lf {

namespace {

// Before the frame drains the main thread's queue, so ad events due this frame land in it.
class AdsClockSystem : public EngineSystem {
public:
    explicit AdsClockSystem(std::weak_ptr<ads::SimulatedAdsNetwork> network) : _network(std::move(network)) {}
    void BeginFrame(Engine&) override {
        // The engine may outlive the network; an expired pointer makes this a no-op.
        auto network = _network.lock();
        if (network && !network->AdvanceClock(Time::unscaledDeltaTimeExact()))
            Log::Warning("ads: the simulated network fell behind the game clock");
    }

private:
    std::weak_ptr<ads::SimulatedAdsNetwork> _network;
};

}  // namespace

std::unique_ptr<AdsRuntime> AdsRuntime::Start(const CommandLine& commandLine, std::string& error) {
    auto settings = AdsSettings::Resolve(commandLine, error);
    // Failing here leaves the current settings and network as they were.
    if (!settings) return nullptr;
    AdsSettings::Current() = *settings;
    std::unique_ptr<AdsRuntime> runtime(new AdsRuntime());
    runtime->_network = std::make_shared<ads::SimulatedAdsNetwork>(settings->network);
    ads::AdsNetwork::SetCurrent(runtime->_network.get());
    runtime->_overlay = ads::SimulatedAdsOverlay::Create(runtime->_network);
    return runtime;
}

AdsRuntime::~AdsRuntime() {
    // Another network may have been made current since; that one is left in place.
    if (ads::AdsNetwork::Current() == _network.get()) ads::AdsNetwork::SetCurrent(nullptr);
}

void AdsRuntime::FollowGameClock(Engine& engine) {
    _network->UseManualClock();
    engine.AddSystem(std::make_unique<AdsClockSystem>(_network));
}

ads::SimulatedAdsOverlay* AdsRuntime::overlay() const { return _overlay.Get(); }

}  // namespace lf
