/*
 * Keeps the reachability in one function-local static, created on first use as the local-network
 * value, which getter, setter and reset share.
 */
#include "engine/platform/network.h"

namespace engine {
namespace {

NetworkReachability& Slot() {
    static NetworkReachability reachability = NetworkReachability::ViaLocalArea;
    return reachability;
}

}  // namespace

NetworkReachability Network::Reachability() { return Slot(); }
void Network::SetReachability(NetworkReachability reachability) { Slot() = reachability; }
void Network::Reset() { Slot() = NetworkReachability::ViaLocalArea; }

}  // namespace engine
