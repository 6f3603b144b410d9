// The pause clock: named pauses nest, an unpause of a name not held does
// nothing, and the pause frame time is capped.
#include <gtest/gtest.h>

#include "engine/testing/harness.h"
#include "framework/install.h"
#include "framework/time/uni_time.h"

namespace UniTime {
namespace {

// The fixture records what onPause reports. Its handler captures this, so the destructor removes
// it by token; left registered, it would write to a dead vector on the next pause.
class PauseTest : public ::testing::Test {
  protected:
    PauseTest() {
        UniFramework::Install();
        token = UniTime::onPause.Add([this](bool p) { events.push_back(p); });
    }
    ~PauseTest() override { UniTime::onPause.Remove(token); }
    engine::testing::Harness h;
    std::vector<bool> events;
    int token;
};

TEST_F(PauseTest, OneNameTwiceWithoutStackingNeedsOneUnpause) {
    UniTime::Pause("menu", true, false);
    UniTime::Pause("menu", true, false);
    // The second call under the same name without stacking adds no hold, so the single unpause
    // below is enough to bring the scale back to 1.
    EXPECT_EQ(h.world().time().timeScale, 0);
    UniTime::Pause("menu", false, false);
    EXPECT_FALSE(UniTime::Paused());
    EXPECT_EQ(h.world().time().timeScale, 1);
}

TEST_F(PauseTest, StackedPausesNeedTwoUnpausesAndTheFirstReportsStillPaused) {
    UniTime::Pause("menu", true, true);
    UniTime::Pause("menu", true, true);
    // Drops the events of the two pauses, so the list holds only what the first unpause reports:
    // true, because one hold remains.
    events.clear();
    UniTime::Pause("menu", false, false);
    EXPECT_TRUE(UniTime::Paused());
    EXPECT_EQ(events, std::vector<bool>{true});
    UniTime::Pause("menu", false, false);
    EXPECT_FALSE(UniTime::Paused());
}

TEST_F(PauseTest, UnpausingANameNotHeldChangesNothing) {
    UniTime::Pause("a", true, false);
    UniTime::Pause("b", true, false);
    events.clear();
    UniTime::Pause("zzz", false, false);
    EXPECT_TRUE(events.empty());
    // Releasing "a" leaves "b" holding the pause, and the current name must then be "b".
    UniTime::Pause("a", false, false);
    EXPECT_TRUE(UniTime::Paused());
    EXPECT_TRUE(UniTime::IsTheCurrentPauseName("b"));
}

TEST_F(PauseTest, ThePauseFrameTimeIsCappedAfterAStall) {
    UniTime::Pause(true, false);
    h.dt = 0.5f;
    // Two frames of 0.5 s stand in for the stall; the 1e-6 allows for float rounding.
    h.Step(2);
    EXPECT_LE(UniTime::DeltaTime(), 0.1f + 1e-6f);
    EXPECT_GT(UniTime::DeltaTime(), 0);
}

}  // namespace
}  // namespace UniTime
