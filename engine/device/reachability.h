#pragma once
// Internet reachability as the game needs it: true when any network interface other than loopback is
// up. An address on this machine (localhost, 127.0.0.0/8, ::1) needs no such interface: it is reachable
// while loopback alone is up. `--offline` forces both false, for tests and for playing without a network.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Device {

/// One network interface address as the system lists it.
struct NetInterface {
    std::string name;
    bool up = false;
    bool loopback = false;
    bool hasAddress = false; // an IPv4 or IPv6 address
};

/// True unless forced offline and when some non-loopback interface with an address is up. Cheap to call
/// every frame: the interface list is read at most once a second.
bool IsReachable();
/// True unless forced offline and when `url` names a loopback host, or else when IsReachable().
bool IsReachable(std::string_view url);
/// The rule IsReachable(url) applies to an interface list.
bool CanReach(std::string_view url, std::span<const NetInterface> interfaces);
/// True for "localhost", an IPv4 address in 127.0.0.0/8 and "::1" (brackets allowed), any case.
bool IsLoopbackHost(std::string_view host);
/// The host part of an address ("http://user@[::1]:8080/x" gives "[::1]"); empty when there is none.
std::string_view HostOf(std::string_view url);
/// Forces IsReachable() to false (true) or lets it follow the interfaces again (false).
void SetForcedOffline(bool offline);
/// True while reachability is forced off.
bool IsForcedOffline();
/// The system's interface addresses now.
std::vector<NetInterface> ListInterfaces();
/// The rule IsReachable applies to an interface list.
bool HasReachableInterface(std::span<const NetInterface> interfaces);

} // namespace engine::Device
