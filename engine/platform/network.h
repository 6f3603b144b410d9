#pragma once
// Network reachability as the device reports it; set by tests and scenarios.
namespace engine {

enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalArea };

class Network {
public:
    static NetworkReachability Reachability();
    static void SetReachability(NetworkReachability reachability);
    static bool IsReachable() { return Reachability() != NetworkReachability::NotReachable; }
    // Back to the default: reachable over the local network.
    static void Reset();
};

}  // namespace engine
