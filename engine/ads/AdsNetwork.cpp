/*
 * Keeps the process-wide pointer to the installed network, atomic so threads can swap and read it.
 */
#include "engine/ads/AdsNetwork.h"

#include <atomic>

namespace lf::ads {

namespace {
std::atomic<AdsNetwork*> g_current{nullptr};
}

AdsNetwork* AdsNetwork::Current() { return g_current.load(); }
AdsNetwork* AdsNetwork::SetCurrent(AdsNetwork* network) { return g_current.exchange(network); }

}  // namespace lf::ads
