// From the logo to an unlocked entry: a locked tap without a video, then a
// video watched to the end, the hub reloaded and the entry opening.
#include <gtest/gtest.h>

#include "engine/ads/ad_types.h"
#include "engine/prefs/prefs.h"
#include "services/hub/unlock_string.h"
#include "tests/services/hub_fixture.h"

namespace services::testing {
namespace {

class HubUnlockFlow : public HubFixture {
  protected:
    void BootToHub() {
        ASSERT_TRUE(harness.LoadScene("Logo"));
        harness.StepSeconds(6.2f);
        ASSERT_EQ(Scene(), "MainMenu");
    }
    bool Toasted(const std::string& text) {
        for (const auto& t : MyTipView::ShownTexts())
            if (t == text) return true;
        return false;
    }
};

TEST_F(HubUnlockFlow, LockedEntryUnlocksThroughAWatchedVideo) {
    ads().SetFill(engine::AdKind::RewardedVideo, engine::AdFill::NoFill);
    BootToHub();
    EXPECT_TRUE(OverlayShown("PlayLudo"));

    Tap("PlayLudo");
    EXPECT_EQ(Scene(), "MainMenu");
    EXPECT_EQ(MainAll::_indexGame, -6);
    EXPECT_TRUE(Logged("Unlock", "ClickUnlock", "6"));
    EXPECT_TRUE(Toasted("No Video available! Check Wifi"));

    ads().SetFill(engine::AdKind::RewardedVideo, engine::AdFill::Fill);
    harness.StepSeconds(8);
    Tap("PlayLudo");  // asks for a video
    harness.StepSeconds(1);
    Tap("PlayLudo");  // shows it
    ASSERT_TRUE(ads().IsShowingFullScreen());
    ads().Watch();
    harness.Step(3);
    EXPECT_TRUE(Logged("Unlock", "UNLOCK", "6"));
    EXPECT_TRUE(Toasted("GAME UNLOCKED!"));
    EXPECT_EQ(engine::Prefs::GetString(kUnlockMiniKey), "1100001000000000000000000");
    EXPECT_EQ(Scene(), "MainMenu");
    EXPECT_FALSE(OverlayShown("PlayLudo"));  // refreshed by the reload
    EXPECT_TRUE(OverlayShown("PlaySolite"));

    Tap("PlayLudo");
    EXPECT_EQ(Scene(), "LudoMENU");
    EXPECT_TRUE(Logged("Game", "Ludo", "Click"));
    EXPECT_EQ(MainAll::_indexGame, 6);
}

}  // namespace
}  // namespace services::testing
