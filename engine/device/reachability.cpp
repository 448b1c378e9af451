/*
 * Judges reachability from the local network interfaces alone, without contacting any host.
 * IsReachable applies HasReachableInterface to a fresh ListInterfaces result and keeps the answer
 * in a shared static state for one second, while the forced-offline switch overrides it.
 */
#include "engine/device/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

namespace engine::Device {
namespace {

struct State {
    bool forcedOffline = false;
    // Empty until the first check, so the first call that is not forced offline reads the list.
    std::optional<std::chrono::steady_clock::time_point> checkedAt;
    bool reachable = false;
};

State& GetState() {
    static State state;
    return state;
}

struct IfaddrsFree {
    void operator()(ifaddrs* list) const { freeifaddrs(list); }
};

} // namespace

std::vector<NetInterface> ListInterfaces() {
    std::vector<NetInterface> out;
    ifaddrs* raw = nullptr;
    if (getifaddrs(&raw) != 0) return out;
    std::unique_ptr<ifaddrs, IfaddrsFree> list(raw);
    // The system lists one entry per address, so an interface name can appear several times.
    for (const ifaddrs* entry = list.get(); entry != nullptr; entry = entry->ifa_next) {
        NetInterface item;
        item.name = entry->ifa_name != nullptr ? entry->ifa_name : "";
        item.up = (entry->ifa_flags & IFF_UP) != 0;
        item.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        // ifa_addr may be null, and such an entry counts as having no address.
        int family = entry->ifa_addr != nullptr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        item.hasAddress = family == AF_INET || family == AF_INET6;
        out.push_back(std::move(item));
    }
    return out;
}

bool HasReachableInterface(std::span<const NetInterface> interfaces) {
    return std::any_of(interfaces.begin(), interfaces.end(),
                       [](const NetInterface& i) { return i.up && !i.loopback && i.hasAddress; });
}

bool IsReachable() {
    State& s = GetState();
    // Tested before the cached answer, so the switch works at once in both directions.
    if (s.forcedOffline) return false;
    auto now = std::chrono::steady_clock::now();
    // The steady clock keeps the one-second limit right when the wall clock is changed.
    if (!s.checkedAt || now - *s.checkedAt >= std::chrono::seconds(1)) {
        s.reachable = HasReachableInterface(ListInterfaces());
        s.checkedAt = now;
    }
    return s.reachable;
}

void SetForcedOffline(bool offline) {
    GetState().forcedOffline = offline;
}

bool IsForcedOffline() {
    return GetState().forcedOffline;
}

} // namespace engine::Device
