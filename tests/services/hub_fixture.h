#pragma once
// A headless world with the engine modules and the services installed, the
// platform stand-ins at their defaults, a manual wall clock and the hub's
// run-wide state cleared, plus helpers to tap UI objects and read events.
#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "services/house_ads/owned_keys.h"

#include <iostream>
#include <string>

#include "engine/ads/fake_ad_network.h"
#include "engine/ads/install.h"
#include "engine/analytics/analytics_system.h"
#include "engine/analytics/install.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/net/fake_web_backend.h"
#include "engine/net/install.h"
#include "engine/physics2d/install.h"
#include "engine/physics3d/install.h"
#include "engine/platform/clock.h"
#include "engine/platform/platform_services.h"
#include "engine/render/install.h"
#include "engine/testing/harness.h"
#include "engine/tween/install.h"
#include "engine/ui/install.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "services/hub/main_all.h"
#include "services/install.h"
#include "services/toast/my_tip_view.h"

namespace services::testing {

class HubFixture : public ::testing::Test {
  protected:
    HubFixture() {
        engine::PlatformServices::ResetForTests();
        engine::Clock::SetManual(1'700'000'000'000);
        harness.scenes().LoadProject();  // the content's scenes by name
        engine::World& w = world();
        engine::InstallPhysics2D(w);
        engine::InstallPhysics3D(w);
        engine::InstallUi(w);
        engine::InstallRender(w);
        engine::InstallTween(w);
        engine::InstallAds(w);
        engine::InstallAnalytics(w);
        web = &engine::InstallFakeNet(w);
        services::Install(w);
        MainAll::_indexGame = 0;
        MainAll::_isActiveNatice = false;
        MyTipView::ClearShownTexts();
    }
    // Every key the run wrote is one the house-ad catalogue may not name.
    void TearDown() override {
        for (const auto& [key, value] : engine::Prefs::Store().Entries())
            EXPECT_TRUE(IsSystemOwnedKey(key)) << "unregistered preference key " << key;
    }
    ~HubFixture() override {
        // A failing test shows what the engine reported.
        if (HasFailure())
            for (const auto& r : harness.logs())
                if (r.level != engine::LogLevel::Info) std::cerr << "  log: " << r.message << "\n";
        MyTipView::ClearShownTexts();
        engine::PlatformServices::ResetForTests();
    }

    engine::World& world() { return harness.world(); }
    engine::FakeAdNetwork& ads() { return *engine::FakeAdNetwork::Of(&world()); }
    engine::AnalyticsRecorder& analytics() {
        return engine::AnalyticsSystem::Of(&world())->recorder();
    }
    bool Logged(const std::string& event, const std::string& param, const std::string& value) {
        return analytics().Contains(event, param, value);
    }
    std::string Scene() { return world().activeScene().name; }

    // Child 1 of a hub entry is its lock overlay.
    bool OverlayShown(const std::string& entry) {
        engine::GameObject* object = world().Find(entry);
        engine::Transform* overlay = object ? object->transform()->GetChild(1) : nullptr;
        return overlay && overlay->gameObject()->activeSelf();
    }

    // Finger down in one frame, up in the next, on the object's screen rect.
    void Tap(const std::string& path) {
        engine::GameObject* object = world().Find(path);
        ASSERT_NE(object, nullptr) << path;
        auto* rect = object->GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr) << path;
        engine::Vector2 at = engine::RectTransformUtility::ScreenCenter(*rect);
        harness.TouchDown(0, at.x, at.y);
        harness.Step();
        harness.TouchUp(0, at.x, at.y);
        harness.Step();
    }

    engine::testing::Harness harness;
    engine::FakeWebBackend* web = nullptr;
};

}  // namespace services::testing
