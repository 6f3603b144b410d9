/*
 * Gives a test the running menu scene and pointers to its menu and daily bonus. SetUp fixes the
 * clock and installs the engine parts before the project loads; the test then calls OpenMenu, and
 * may call it again to act out a restart with the stored preferences.
 */
#pragma once
// The second front-end's menu scene "MENU" on a headless engine, on a manual
// wall clock the tests move.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/install.h"
#include "engine/platform/clock.h"
#include "engine/prefs/prefs.h"
#include "engine/render/install.h"
#include "engine/testing/harness.h"
#include "engine/tween/install.h"
#include "engine/ui/install.h"
#include "games/ludo/daily_bonus.h"
#include "games/ludo/install.h"
#include "games/ludo/menu_handler.h"
#include "services/house_ads/owned_keys.h"

namespace ludo::testing {

// 2026-03-10 08:30:00 UTC, local time the same.
inline constexpr int64_t kMorning = 1'773'131'400'000LL;

class MenuSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Clock::SetManual(kMorning);
        auto& world = harness.world();
        engine::InstallUi(world);
        engine::InstallRender(world);
        engine::InstallTween(world);
        engine::InstallAudio(world);
        Install();
        harness.scenes().LoadProject();
    }

    void TearDown() override {
        // A test fails if it leaves a preference whose key is not registered, so a new key must
        // also be added to the owned keys.
        for (const auto& [key, value] : engine::Prefs::Store().Entries())
            EXPECT_TRUE(services::IsSystemOwnedKey(key)) << "unregistered preference key " << key;
        engine::Clock::UseSystem();
    }

    void OpenMenu() {
        // A failed ASSERT ends this helper but not the calling test, which then goes on with the
        // old or null pointers.
        ASSERT_TRUE(harness.LoadScene("MENU"));
        harness.Step();
        menu = MenuHandler::instance.Get();
        ASSERT_NE(menu, nullptr);
        for (engine::Component* c : harness.world().FindObjectsOfType(DailyBonus::StaticType(), true))
            bonus = static_cast<DailyBonus*>(c);
        ASSERT_NE(bonus, nullptr);
    }

    bool Active(const std::string& name) {
        engine::GameObject* o = Find(name);
        return o && o->activeInHierarchy();
    }
    engine::GameObject* Find(const std::string& name) { return harness.world().Find(name); }

    engine::testing::Harness harness;
    MenuHandler* menu = nullptr;
    DailyBonus* bonus = nullptr;
};

}  // namespace ludo::testing
