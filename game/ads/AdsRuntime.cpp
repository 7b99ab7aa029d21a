#include "game/ads/AdsRuntime.h"

#include "engine/ads/SimulatedAdsNetwork.h"
#include "engine/ads/SimulatedAdsOverlay.h"
#include "game/ads/AdsSettings.h"

namespace lf {

std::unique_ptr<AdsRuntime> AdsRuntime::Start(const CommandLine& commandLine, std::string& error) {
    auto settings = AdsSettings::Resolve(commandLine, error);
    if (!settings) return nullptr;
    AdsSettings::Current() = *settings;
    std::unique_ptr<AdsRuntime> runtime(new AdsRuntime());
    runtime->_network = std::make_shared<ads::SimulatedAdsNetwork>(settings->network);
    ads::AdsNetwork::SetCurrent(runtime->_network.get());
    runtime->_overlay = ads::SimulatedAdsOverlay::Create(runtime->_network);
    return runtime;
}

AdsRuntime::~AdsRuntime() {
    if (ads::AdsNetwork::Current() == _network.get()) ads::AdsNetwork::SetCurrent(nullptr);
}

ads::SimulatedAdsOverlay* AdsRuntime::overlay() const { return _overlay.Get(); }

}  // namespace lf
