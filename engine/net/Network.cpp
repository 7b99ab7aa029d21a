#include "engine/net/Network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <chrono>

namespace lf {

namespace {
std::optional<bool> g_override;
bool g_cached = false;
std::chrono::steady_clock::time_point g_checkedAt{};
bool g_everChecked = false;

bool ProbeInterfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
        if (!i->ifa_addr) continue;
        int family = i->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        unsigned flags = i->ifa_flags;
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) found = true;
    }
    freeifaddrs(list);
    return found;
}
}  // namespace

bool Network::IsReachable() {
    if (g_override) return *g_override;
    auto now = std::chrono::steady_clock::now();
    if (!g_everChecked || now - g_checkedAt > std::chrono::seconds(1)) {
        g_cached = ProbeInterfaces();
        g_checkedAt = now;
        g_everChecked = true;
    }
    return g_cached;
}

void Network::SetOverride(std::optional<bool> reachable) { g_override = reachable; }
std::optional<bool> Network::Override() { return g_override; }

}  // namespace lf
