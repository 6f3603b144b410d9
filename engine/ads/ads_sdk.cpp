/*
 * Passes start-up and the test switch on to the fake network of the current world and keeps no
 * state itself. Without a network, Initialize logs an error and its callback never runs,
 * SetTestMode does nothing and testMode is false.
 */
#include "engine/ads/ads_sdk.h"

#include "engine/ads/fake_ad_network.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

void AdsSdk::Initialize(std::function<void()> onComplete) {
    FakeAdNetwork* network = FakeAdNetwork::Current();
    if (!network) {
        Log::Error("Ads are not installed; initialisation ignored");
        return;
    }
    network->Record("Initialize", AdKind::Banner, "");
    // Queued one frame ahead, so the callback never runs inside Initialize.
    if (onComplete) network->Queue(1, 0.0f, std::move(onComplete));
}

void AdsSdk::SetTestMode(bool enabled) {
    if (FakeAdNetwork* network = FakeAdNetwork::Current()) network->SetTestMode(enabled);
}

bool AdsSdk::testMode() {
    FakeAdNetwork* network = FakeAdNetwork::Current();
    return network && network->testMode();
}

// RewardedVideo, for example, gives "test-video".
std::string AdsSdk::TestUnit(AdKind kind) { return std::string("test-") + ToString(kind); }

}  // namespace engine
