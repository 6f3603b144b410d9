// The boot component, the test menu, the debug buttons and the dormant
// scoring layer.
#include "engine/platform/application.h"
#include "engine/platform/attribution.h"
#include "engine/ui/input_field.h"
#include "games/maze/dev_tools.h"
#include "games/maze/points.h"
#include "tests/games/maze/maze_scene_fixture.h"
#include "toolkit/debug_helper.h"

namespace maze {
namespace {

TEST(Combo, HitsAreWorthMoreFromTheThirdArrowAndFeverHitsAreFixed) {
    // From the third arrow on, a hit is worth the count before it: with 4 arrows it gives 4 and
    // the count becomes 5. A fire hit gives 10, or 20 during fever, and empties the count. A fever
    // hit without fire also gives 20 but still adds an arrow.
    struct Case {
        int arrows;
        bool fire, fever;
        int worth;
        EGamePointsType type;
        int after;
    } cases[] = {{0, false, false, 1, EGamePointsType::Simple, 1}, {1, false, false, 1, EGamePointsType::Simple, 2},
                 {2, false, false, 2, EGamePointsType::Combo, 3},  {4, false, false, 4, EGamePointsType::Combo, 5},
                 {4, true, false, 10, EGamePointsType::Fever, 0},  {4, true, true, 20, EGamePointsType::Fever, 0},
                 {1, false, true, 20, EGamePointsType::Fever, 2}};
    for (const Case& c : cases) {
        ComboHit hit = ScoreHit(c.arrows, c.fire, c.fever);
        EXPECT_EQ(hit.worth, c.worth) << c.arrows << c.fire << c.fever;
        EXPECT_EQ(hit.type, c.type);
        EXPECT_EQ(hit.arrowsAfter, c.after);
    }
}

TEST(Perfect, MessagesByCountAndBeyondTheList) {
    UPerfect perfect;
    EXPECT_EQ(perfect.MessageFor(3), "COOL!");
    EXPECT_EQ(perfect.MessageFor(6), "NICE!");
    // A count of 9 runs past the end of the message list and gets a text with a number in it, here
    // x10.
    EXPECT_EQ(perfect.MessageFor(9), "x10 OMG!");
}

TEST(TestMenu, OnlyWholeNumbersParse) {
    // Starts at 7 so that the successful parse is seen to write 12. The failed parses must then
    // leave that 12 alone.
    int v = 7;
    EXPECT_TRUE(ParseWholeNumber("12", v));
    EXPECT_EQ(v, 12);
    EXPECT_FALSE(ParseWholeNumber("12a", v));
    EXPECT_FALSE(ParseWholeNumber("", v));
    EXPECT_EQ(v, 12);
}

// Adds the test menu and boot scenes, read from the shipped content, to the maze fixture. The
// destructor resets the debug-build flag and the debug helper, because both are held outside the
// fixture and would otherwise carry over into the next test.
class DevScenes : public MazeScene {
  protected:
    DevScenes() {
        for (const char* name : {"_TestMenuScene", "_BootScene"})
            h.AddScene(name, ReadContent(std::string("scenes/") + name + ".json"));
    }
    ~DevScenes() override {
        engine::Application::SetDebugBuild(false);
        toolkit::DebugHelper::ResetForTests();
    }
};

TEST_F(DevScenes, ComboPointsGrowWithTheLevelAndABestIsKept) {
    // The stored level counts from zero, so 2 is level number 3, the factor in the points below.
    engine::Prefs::SetInt("CurrentLevel", 2);
    OpenLevel();
    engine::GameObject* o = h.world().CreateObject("Scoring");
    auto* points = o->AddComponent<GamePointsManager>();
    auto* combo = o->AddComponent<ComboManager>();
    std::vector<int> arrowsSeen;
    // The five good hits raise no event. The fever fire raises one that carries the five arrows
    // collected and then empties the count.
    combo->arrowComboEvent.AddListener([&](int n) { arrowsSeen.push_back(n); });
    for (int i = 0; i < 5; ++i) combo->OnGoodHit(false, false);
    // 1 + 1 + 2 + 3 + 4 arrows' worth, times the level number 3.
    EXPECT_EQ(points->Points(), 11 * 3);
    EXPECT_EQ(engine::Prefs::GetInt("BestGamePoints", 0), 33);
    // Of the five hits, those made with 2, 3 and 4 arrows already counted are combo hits.
    EXPECT_EQ(combo->ComboArrowsNum(), 3);
    combo->OnFeverFire();
    EXPECT_EQ(arrowsSeen, std::vector<int>{5});
    EXPECT_EQ(combo->arrows(), 0);
}

TEST_F(DevScenes, TheDebugButtonsShowOnlyInDevelopmentBuilds) {
    OpenLevel();
    h.Step();
    EXPECT_FALSE(Any("TestMenuButton")->activeSelf());
    EXPECT_FALSE(Any("DebugNextLevel")->activeSelf());
    // The scene is loaded again after the switch so that its buttons start up under the new flag.
    engine::Application::SetDebugBuild(true);
    ASSERT_TRUE(h.LoadScene("_GameScene"));
    h.Step(3);
    EXPECT_TRUE(Any("DebugNextLevel")->activeSelf());
    Any("DebugNextLevel")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(WorldManager::GetInstance()->IsGameWin);
    Any("TestMenuButton")->GetComponent<engine::Button>()->onClick.Invoke();
    h.Step(2);
    EXPECT_EQ(h.world().activeScene().name, "_TestMenuScene");
}

TEST_F(DevScenes, TheTestMenuStartsTheChosenLevelAndKeepsValuesThatDoNotParse) {
    OpenLevel();  // the configuration is kept from the game scene
    ASSERT_TRUE(h.LoadScene("_TestMenuScene"));
    h.Step(2);
    auto* level = Any("TargetLevel")->GetComponent<engine::InputField>();
    auto* power = Any("PaintPower")->GetComponent<engine::InputField>();
    // The menu shows the level counted from one, so the stored 0 appears as 1.
    EXPECT_EQ(level->text(), "1");
    EXPECT_EQ(power->text(), "2");
    level->set_text("5");
    power->set_text("lots");
    Any("TestMenu")->GetComponent<UTestMenu>()->StartGame();
    h.Step(3);
    EXPECT_EQ(h.world().activeScene().name, "_GameScene");
    EXPECT_EQ(WorldManager::GetInstance()->LevelInfo().NumHuman, 5);
    // Each field is taken on its own: "lots" does not parse and leaves the power at 2, while the
    // level typed beside it is still used.
    EXPECT_EQ(GameConfig::GetInstance()->PaintTileHapticPower, 2);
}

TEST_F(DevScenes, TheBootHoldsTheBackgroundLoadAtMostItsLongestWaitOnce) {
    // Attribution results outlive a scene, and data left over from an earlier test would cut the
    // wait short.
    engine::Attribution::Reset();
    h.StepSeconds(0.35f);
    ASSERT_TRUE(h.LoadScene("_BootScene"));
    h.Step();
    EXPECT_TRUE(Any("Loading")->activeSelf());
    auto* boot = Any("Boot")->GetComponent<StartSceneManager>();
    ASSERT_TRUE(boot && boot->loadSceneOperation());
    // Kept apart from the boot object, because the operation is still read after the game scene
    // has replaced the boot scene.
    auto op = boot->loadSceneOperation();
    h.StepSeconds(0.5f);
    EXPECT_NE(h.world().activeScene().name, "_GameScene");
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);  // loaded in the background, held
    EXPECT_FALSE(op->allowSceneActivation);
    // 0.5 and 0.7 seconds make 1.2, which is past the longest wait; at 0.5 alone the scene was
    // still held.
    h.StepSeconds(0.7f);
    EXPECT_EQ(h.world().activeScene().name, "_GameScene");
    EXPECT_TRUE(op->isDone());
    // This stored mark is what lets later launches go straight to the game scene.
    EXPECT_EQ(engine::Prefs::GetInt("AppsflyerWaitLaunchPerformed", 0), 1);
    // A second launch does not wait, nor show the loading object.
    ASSERT_TRUE(h.LoadScene("_BootScene"));
    h.Step(3);
    EXPECT_EQ(h.world().activeScene().name, "_GameScene");
}

TEST_F(DevScenes, AttributionDataEndsTheBootsWaitEarly) {
    engine::Attribution::Reset();
    h.StepSeconds(0.35f);
    ASSERT_TRUE(h.LoadScene("_BootScene"));
    h.Step();
    // The data is delivered through the platform queue, as a device callback would be. Three
    // frames are then enough to reach the game scene, and the launch still counts as one that has
    // waited.
    h.world().QueuePlatformCall([] { engine::Attribution::DeliverConversionData({{"theme_id", "candy"}}); });
    h.Step(3);
    EXPECT_EQ(h.world().activeScene().name, "_GameScene");
    EXPECT_EQ(engine::Prefs::GetInt("AppsflyerWaitLaunchPerformed", 0), 1);
    // Clears the delivered data so that a later boot test starts without an answer.
    engine::Attribution::Reset();
}

TEST_F(DevScenes, AFailedAttributionLeavesTheWaitToRunOut) {
    engine::Attribution::Reset();
    h.StepSeconds(0.35f);
    ASSERT_TRUE(h.LoadScene("_BootScene"));
    h.Step();
    // A failure does not count as an answer: the boot is still waiting after 0.5 seconds and goes
    // on by itself once the full wait is over.
    h.world().QueuePlatformCall([] { engine::Attribution::DeliverFailure("offline"); });
    h.StepSeconds(0.5f);
    EXPECT_NE(h.world().activeScene().name, "_GameScene");
    h.StepSeconds(0.7f);
    EXPECT_EQ(h.world().activeScene().name, "_GameScene");
    engine::Attribution::Reset();
}

TEST(Boot, ThemeNamesFromAnId) {
    StartSceneManager boot;
    // The known values are looked for inside the id, so x_candy_y gives candy. Without a match the
    // game theme falls back to a built-in text, while the ad theme hands back the id it was given.
    boot.themeIdValues = {"classic", "candy"};
    EXPECT_EQ(boot.GetGameThemeFromId("x_candy_y"), "candy");
    EXPECT_EQ(boot.GetGameThemeFromId("none"), "VOLTRISK_");
    EXPECT_EQ(boot.GetAdThemeFromId("none"), "none");
}

}  // namespace
}  // namespace maze
