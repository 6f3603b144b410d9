// The toolkit's periphery: the cube maze, the used-items record, the scene
// clock with its brake and timers.
#include <gtest/gtest.h>

#include <random>

#include "engine/all/install_all.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "toolkit/install.h"
#include "toolkit/maze_generator.h"
#include "toolkit/scene_time_manager.h"
#include "toolkit/used_items_saver.h"

namespace toolkit {
namespace {

// In a 3 by 3 maze all cells but the centre lie on the border. Nine cells less the one open cell
// leave 8 wall cubes as children, and the single path entry is the centre.
TEST(CubeMaze, ThreeByThreeOpensOnlyTheCentre) {
    engine::testing::Harness h;
    engine::InstallEngineModules(h.world());
    Install();
    h.AddScene("S", R"({"objects": [{"id": 1, "name": "Maze", "components": [{"type": "MazeGenerator", "fields": {"width": 3, "height": 3}}]}]})");
    ASSERT_TRUE(h.LoadScene("S"));
    h.Step();
    auto* maze = h.world().Find("Maze")->GetComponent<MazeGenerator>();
    EXPECT_EQ(maze->MazeString, "XXX\nX0X\nXXX\n");
    EXPECT_EQ(maze->pathMazes.size(), 1u);
    EXPECT_EQ(h.world().Find("Maze")->children().size(), 8u);
}

TEST(CubeMaze, TooSmallFailsAndEvenCellsStayWalls) {
    std::mt19937 rnd(5);
    std::vector<std::vector<int>> m;
    // A width of 2 leaves no room inside the border, so carving reports failure through its return
    // value.
    EXPECT_FALSE(CarveMaze(2, 9, rnd, m));
    for (int seed = 0; seed < 20; ++seed) {
        // Each round has its own fixed seed, so a failing maze can be produced again.
        std::mt19937 r(seed);
        ASSERT_TRUE(CarveMaze(15, 11, r, m));
        int open = 0;
        for (int x = 0; x < 15; ++x)
            for (int y = 0; y < 11; ++y) {
                // In the grid 1 is a wall and 0 is open, indexed by x and then y. Cells with both
                // coordinates even must stay walls for every seed, as must the border.
                bool evenCell = x % 2 == 0 && y % 2 == 0;
                bool border = x == 0 || y == 0 || x == 14 || y == 10;
                if (evenCell || border) {
                    EXPECT_EQ(m[x][y], 1) << x << "," << y;
                }
                open += m[x][y] == 0;
            }
        EXPECT_GT(open, 10);
    }
}

TEST(UsedItems, AFreshKeyAndTheReachedShare) {
    engine::testing::Harness h;
    EXPECT_EQ(UsedItemsSaver::GetLastUploaded("pics"), "none");
    // -1 means that nothing is recorded for the pack, which keeps it apart from 0, a pack with no
    // items left.
    EXPECT_EQ(UsedItemsSaver::GetNumOfItemssLeft("pics", "a"), -1);
    int n = UsedItemsSaver::GetNotUsedItemNum("pics", "a", 10);
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 10);
    // Items 0 to 7 are marked, and marking 3 again must not count twice, so 10 - 8 leaves 2.
    for (int i = 0; i < 8; ++i) UsedItemsSaver::SetUsedItemNum("pics", "a", i, 10);
    UsedItemsSaver::SetUsedItemNum("pics", "a", 3, 10);  // once only
    EXPECT_EQ(UsedItemsSaver::GetNumOfItemssLeft("pics", "a"), 2);
    EXPECT_FALSE(UsedItemsSaver::IsReached("pics", "a"));
    // The ninth item tips the pack over: 8 of 10 is not yet reached, 9 of 10 is.
    UsedItemsSaver::SetUsedItemNum("pics", "a", 8, 10);
    EXPECT_TRUE(UsedItemsSaver::IsReached("pics", "a"));
    // Only item 9 is still unused, so the otherwise open pick has a single possible answer.
    EXPECT_EQ(UsedItemsSaver::GetNotUsedItemNum("pics", "a", 10), 9);
    UsedItemsSaver::SetLastUploaded("pics", "a");
    EXPECT_EQ(UsedItemsSaver::GetLastUploaded("pics"), "a");
    // Without a pack name the check uses the last uploaded one, here "a".
    EXPECT_TRUE(UsedItemsSaver::IsReached("pics"));
}

TEST(UsedItems, AUsedUpPackAndDamagedOrEmptyRecordsNeverFail) {
    engine::testing::Harness h;
    for (int i = 0; i < 3; ++i) UsedItemsSaver::SetUsedItemNum("p", "b", i, 3);
    for (int k = 0; k < 20; ++k) {
        // All three items are used, so a used one has to be returned. It must stay within the
        // recorded size of 3 even though the caller passes 50.
        int n = UsedItemsSaver::GetNotUsedItemNum("p", "b", 50);  // larger than the used list
        EXPECT_GE(n, 0);
        EXPECT_LT(n, 3);
    }
    UsedItemsSaver::SetUsedItemNum("z", "c", 0, 0);
    EXPECT_FALSE(UsedItemsSaver::IsReached("z", "c"));  // a size of 0 divides nothing
    // Text that cannot be parsed must read like a missing record and not throw.
    engine::Prefs::SetString("bad", "{not json");
    EXPECT_EQ(UsedItemsSaver::GetLastUploaded("bad"), "none");
    EXPECT_FALSE(UsedItemsSaver::IsReached("bad"));
}

// Loads a scene with one clock for each test. The scene owns the clock, so the pointer is good
// only while that scene is loaded. The load is checked with EXPECT because the ASSERT macros
// cannot be used in a constructor.
class ClockTest : public ::testing::Test {
  protected:
    ClockTest() {
        Install();
        h.AddScene("S", R"({"objects": [{"id": 1, "name": "Clock", "components": [{"type": "SceneTimeManager"}]}]})");
        h.AddScene("Empty", R"({"objects": [{"id": 1, "name": "Nothing"}]})");
        h.dt = 0.0167f;
        EXPECT_TRUE(h.LoadScene("S"));
        clock = SceneTimeManager::GetInstance();
    }
    engine::testing::Harness h;
    SceneTimeManager* clock = nullptr;
};

TEST_F(ClockTest, FramesAddWholeMillisecondsAndTheBrakeEasesBack) {
    int start = clock->CurrentTime();
    h.Step();
    // 0.0167 s is 16.7 ms, and the integer clock takes only the whole 16, while GameTime keeps the
    // fraction.
    EXPECT_EQ(clock->CurrentTime() - start, 16);
    EXPECT_NEAR(clock->GameTime(), 0.0167f, 1e-5f);
    h.dt = 0.01f;
    // The brake drops the scale to 0.2 and eases back to 1 over one real second. The fixed step
    // follows the scale: 0.02 * 0.2 = 0.004.
    clock->OrderTimeBrake(0.2f, 1);
    EXPECT_FLOAT_EQ(h.world().time().timeScale, 0.2f);
    EXPECT_NEAR(h.world().time().fixedDeltaTime, 0.004f, 1e-6f);
    h.Step(50);  // half a real second
    // Halfway through the recovery the scale is 0.2 + 0.8 * 0.5 = 0.6.
    EXPECT_NEAR(h.world().time().timeScale, 0.6f, 0.02f);
    clock->SetPause(true);
    EXPECT_EQ(h.world().time().timeScale, 0);
    int paused = clock->CurrentTime();
    // These frames pass while paused, so neither the clock nor the brake may advance. Resuming
    // therefore finds the scale at 0.6 again and not further along.
    h.Step(20);
    EXPECT_EQ(clock->CurrentTime(), paused);
    clock->SetPause(false);
    EXPECT_NEAR(h.world().time().timeScale, 0.6f, 0.02f);
    // 0.6 s covers the 0.5 s of recovery still to go.
    h.Step(60);
    EXPECT_FLOAT_EQ(h.world().time().timeScale, 1);
}

TEST_F(ClockTest, TimersReadTheClock) {
    h.dt = 0.1f;
    ActivityTimer active = clock->CreateActivityTimer(2, true);
    ActivityTimer inactive = clock->CreateActivityTimer(2, false);
    EXPECT_FALSE(inactive.IsActive());
    // 15 frames of 0.1 s use 1.5 s of the 2 s, which is 75 percent. Six more reach 2.1 s, where
    // the timer is over: its progress falls to 0 and its remaining time turns negative.
    h.Step(15);
    EXPECT_TRUE(active.IsActive());
    EXPECT_NEAR(active.GetProgressPercent(), 75, 1);
    h.Step(6);
    EXPECT_FALSE(active.IsActive());
    EXPECT_EQ(active.GetProgressPercent(), 0);
    EXPECT_LT(active.MiliSecondsOfLife(), 0);

    FrequencyTimer every = clock->CreateFrequencyTimer(0.5f);
    EXPECT_TRUE(every.EnoughTimeLeft());  // the clock is far past 500
    // The successful query above started a new period, so asking again in the same frame fails.
    EXPECT_FALSE(every.EnoughTimeLeft());
    // After ForceTime a single 100 ms frame is enough, although the period is 500 ms.
    every.ForceTime();
    h.Step();
    EXPECT_TRUE(every.EnoughTimeLeft());
    // A period of zero reports full progress and must not divide by zero.
    FrequencyTimer zero = clock->CreateFrequencyTimer(0);
    EXPECT_EQ(zero.GetFrequencyProgress(), 100);
}

TEST_F(ClockTest, DestroyingTheClockRestoresTheTimeScaleAndStep) {
    clock->OrderTimeBrake(0.5f, 1);
    // Loading another scene destroys the clock in the middle of a brake, so the clock itself has
    // to put back the global scale and step, or the next scene would run slowed.
    ASSERT_TRUE(h.LoadScene("Empty"));
    EXPECT_FLOAT_EQ(h.world().time().timeScale, 1);
    EXPECT_FLOAT_EQ(h.world().time().fixedDeltaTime, 0.02f);
}

}  // namespace
}  // namespace toolkit
