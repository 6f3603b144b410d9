#pragma once
// A headless world with the service object of the first scene: the ad
// facade, the SDK adapter, the house ads with four slots and a list panel,
// the house interstitial card, the removal panel, the toast and the rate
// popup. The fake clock, ad network and web backend drive it.
#include <string>
#include <vector>

#include "engine/ads/fake_ad_network.h"
#include "engine/analytics/analytics_recorder.h"
#include "engine/net/fake_web_backend.h"
#include "engine/testing/harness.h"

namespace services::testing {

// A fixture text of tests/services/fixtures.
std::string Fixture(const std::string& name);
// One of the local catalogue's icons (PNG bytes).
std::vector<uint8_t> IconBytes(int index = 0);

class AdsWorld {
  public:
    // A catalogue of this text is served at DataGame::url; no text, no script
    // (the download fails as a network error).
    explicit AdsWorld(const std::string& catalogue = "", bool serveIcons = true);
    ~AdsWorld();

    engine::testing::Harness& harness() { return harness_; }
    engine::World& world() { return harness_.world(); }
    engine::FakeAdNetwork& ads() { return *ads_; }
    engine::FakeWebBackend& web() { return *web_; }
    const engine::AnalyticsRecorder& events() const;
    // Inactive objects too.
    engine::GameObject* Find(const std::string& name) const;

    // Scripts every record's icon address of the catalogue with a local icon.
    void ServeIcons(const std::string& catalogue);
    // Loads the first scene and runs its first frame.
    void Boot();
    // Steps frames of dt and moves the wall clock by the same.
    void Advance(float seconds);
    void Step(int frames = 1);
    // Frames until the catalogue's records and icons are in (install checks done).
    void LoadCatalogue();
    // Lets the SDK answer the loads in flight.
    void SettleAds() { Advance(0.5f); }

    int Count(const std::string& name, const std::string& parameter = "",
              const std::string& value = "") const;

  private:
    mutable engine::testing::Harness harness_;
    engine::FakeAdNetwork* ads_ = nullptr;
    engine::FakeWebBackend* web_ = nullptr;
    double wallMs_ = 0;
};

}  // namespace services::testing
