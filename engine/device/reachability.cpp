/*
 * Judges whether the network, or the host in a given address, can be reached, without contacting
 * anything. The flags getifaddrs reports are reduced to one yes or no, which is cached in a
 * process-wide state beside the offline switch. For an address, the host is cut out of the text
 * first, and a loopback host passes without the interfaces being read.
 */
#include "engine/device/reachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>
#include <optional>

namespace engine::Device {
namespace {

struct State {
    bool forcedOffline = false;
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

// getifaddrs yields an entry per address, so one name can appear several times. If the call fails
// the list is empty, which HasReachableInterface takes as unreachable.
std::vector<NetInterface> ListInterfaces() {
    std::vector<NetInterface> out;
    ifaddrs* raw = nullptr;
    if (getifaddrs(&raw) != 0) return out;
    std::unique_ptr<ifaddrs, IfaddrsFree> list(raw);
    for (const ifaddrs* entry = list.get(); entry != nullptr; entry = entry->ifa_next) {
        NetInterface item;
        item.name = entry->ifa_name != nullptr ? entry->ifa_name : "";
        item.up = (entry->ifa_flags & IFF_UP) != 0;
        item.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        // An entry may have no address at all, so the pointer is tested before the family is read.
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
    if (s.forcedOffline) return false;
    auto now = std::chrono::steady_clock::now();
    // The first call finds checkedAt empty and reads the interfaces; a call 400 ms later gets the
    // cached answer.
    if (!s.checkedAt || now - *s.checkedAt >= std::chrono::seconds(1)) {
        s.reachable = HasReachableInterface(ListInterfaces());
        s.checkedAt = now;
    }
    return s.reachable;
}

std::string_view HostOf(std::string_view url) {
    std::size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) return {};
    std::string_view authority = url.substr(scheme + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    // Colons inside the brackets belong to the IPv6 address, so no port is looked for. Without a
    // ']', npos + 1 wraps to 0 and the host is empty.
    if (authority.starts_with('[')) return authority.substr(0, authority.find(']') + 1);
    return authority.substr(0, authority.find(':'));
}

bool IsLoopbackHost(std::string_view host) {
    std::string lower(host);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.ends_with('.')) lower.pop_back(); // "localhost." is the same name
    if (lower == "localhost" || lower == "::1" || lower == "[::1]") return true;
    in_addr address{};
    // inet_pton takes only the dotted-quad form, so "127.0.0.1.example.com" is not mistaken for one.
    return inet_pton(AF_INET, lower.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

bool CanReach(std::string_view url, std::span<const NetInterface> interfaces) {
    return IsLoopbackHost(HostOf(url)) || HasReachableInterface(interfaces);
}

bool IsReachable(std::string_view url) {
    // This test has to come first, since a loopback host would otherwise pass while offline is
    // forced.
    if (GetState().forcedOffline) return false;
    return IsLoopbackHost(HostOf(url)) || IsReachable();
}

void SetForcedOffline(bool offline) {
    GetState().forcedOffline = offline;
}

bool IsForcedOffline() {
    return GetState().forcedOffline;
}

} // namespace engine::Device
