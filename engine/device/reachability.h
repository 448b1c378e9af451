#pragma once
// Internet reachability as the game needs it: true when any network interface other than loopback is
// up. `--offline` forces it false, for tests and for playing without a network.

#include <span>
#include <string>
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
/// Forces IsReachable() to false (true) or lets it follow the interfaces again (false).
void SetForcedOffline(bool offline);
/// True while reachability is forced off.
bool IsForcedOffline();
/// The system's interface addresses now.
std::vector<NetInterface> ListInterfaces();
/// The rule IsReachable applies to an interface list.
bool HasReachableInterface(std::span<const NetInterface> interfaces);

} // namespace engine::Device
