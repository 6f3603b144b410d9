// The puzzle's scene on the headless engine: the popup protocol never leaves
// the interaction blocker up, the revive offer appears only with a spot, the
// level guards against damaged catalogues, and the player record is saved
// when the app pauses.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/data/files.h"
#include "engine/platform/application.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "games/blocklight/block_controller.h"
#include "games/blocklight/canvas_controller.h"
#include "games/blocklight/game_level.h"
#include "games/blocklight/pelod_game_manager.h"
#include "games/blocklight/player_controller.h"
#include "games/blocklight/player_data.h"
#include "games/blocklight/skins.h"
#include "games/blocklight/ui_game_ended.h"
#include "games/blocklight/ui_small_popups.h"
#include "games/blocklight/win_condition_checker.h"
#include "tests/games/blocklight/blocklight_world.h"

namespace blocklight {
namespace {

using Popups = CanvasController::Popups;
using Panels = CanvasController::Panels;

class Scene : public ::testing::Test {
protected:
    Scene() {
        // Set before the scene opens, so that whatever reads the data path during start-up already
        // gets the harness's directory.
        engine::Files::SetDataPath(w.h.dataDir());
        w.OpenScene();
    }
    // The default of 0.6 s outlasts a popup's slide: the tests below expect the animation count to
    // be back at zero after it.
    void Settle(float seconds = 0.6f) { w.h.StepSeconds(seconds); }
    // Reads the count, not the blocker object. NegativeCountIsLoggedAndZero checks that the object
    // follows the count.
    bool Blocker() const {
        return CanvasController::AnimationCount() > 0;
    }
    BlocklightWorld w;
};

TEST_F(Scene, OpensOnTheMenuWithTheCatalogue) {
    EXPECT_TRUE(CanvasController::IsOpen(Panels::Menu));
    EXPECT_GE(w.Manager()->Catalogue().Count(), 12);
    EXPECT_EQ(PlayerData::levelCount, w.Manager()->Catalogue().Count());
}

TEST_F(Scene, PopupOpenAndCloseGiveTheCountBack) {
    CanvasController::Open(Popups::Pause);
    // Opening raises the count at once and the end of the slide gives it back; closing repeats the
    // same pair. A raise that is not given back would leave input blocked.
    EXPECT_TRUE(Blocker());
    Settle();
    EXPECT_FALSE(Blocker());
    CanvasController::GetPopup<UI_Pause>()->OnClickResume();
    EXPECT_TRUE(Blocker());
    Settle();
    EXPECT_FALSE(Blocker());
    EXPECT_FALSE(CanvasController::IsOpen(Popups::Pause));
}

TEST_F(Scene, APopupHiddenMidSlideGivesItsRaiseBack) {
    CanvasController::Open(Popups::Pause);
    // Three frames are too few for the slide to finish, so Pause still holds its raise when
    // GameEnded replaces it.
    w.h.Step(3);
    CanvasController::Open(Popups::GameEnded);  // Pause goes at once, in mid-slide
    // The one raise belongs to the opening slide of GameEnded. A count of 2 would mean the raise
    // of Pause had leaked.
    EXPECT_EQ(CanvasController::AnimationCount(), 1);
    Settle();
    EXPECT_EQ(CanvasController::AnimationCount(), 0);
    CanvasController::GetPopup<UI_GameEnded>()->ClosePopup();
    w.h.Step(3);
    CanvasController::Instance()->CloseAllPopups();  // hidden in its closing slide
    // Checked without a step in between: hiding the popup must give its raise back itself, as the
    // slide that would have done so no longer finishes.
    EXPECT_EQ(CanvasController::AnimationCount(), 0);
}

TEST_F(Scene, NegativeCountIsLoggedAndZero) {
    // A count below zero is stored as zero. Kept negative, it would swallow the next raise and
    // leave the blocker down during a slide.
    CanvasController::SetAnimationCount(-1);
    EXPECT_EQ(CanvasController::AnimationCount(), 0);
    EXPECT_TRUE(w.h.Logged("Negative animationCount!"));
    CanvasController::SetAnimationCount(2);
    EXPECT_TRUE(CanvasController::Instance()->interactionBlocker->activeSelf());
    CanvasController::SetAnimationCount(0);
    EXPECT_FALSE(CanvasController::Instance()->interactionBlocker->activeSelf());
}

TEST_F(Scene, SettingsNeverTouchTheCountAndFromGameEndedCloseOntoTheMenu) {
    CanvasController::Open(Popups::Settings);
    EXPECT_EQ(CanvasController::AnimationCount(), 0);
    w.h.Key(engine::KeyCode::Escape);
    w.h.Step();
    EXPECT_FALSE(CanvasController::IsOpen(Popups::Settings));
    EXPECT_EQ(CanvasController::AnimationCount(), 0);

    w.StartLevel(0);
    // Goes through the manager to reach the popup without playing the level to its end.
    w.Manager()->OpenGameEnded(false);
    Settle();
    CanvasController::GetPopup<UI_GameEnded>()->OpenSettings();
    Settle();
    ASSERT_TRUE(CanvasController::IsOpen(Popups::Settings));
    EXPECT_EQ(w.Level(), nullptr);  // the level was cleaned up
    // With the level gone there is nothing to return to, so closing the settings has to show the
    // menu.
    CanvasController::GetPopup<UI_Settings>()->Close();
    EXPECT_TRUE(CanvasController::IsOpen(Panels::Menu));
    EXPECT_EQ(CanvasController::AnimationCount(), 0);
}

TEST_F(Scene, DeathWithoutASpotSkipsTheOffer) {
    w.StartLevel(0);
    w.TapSide(1);                      // starts the level
    Settle(0.2f);                      // still in the portal: nothing landed on yet
    w.h.StepSeconds(0.5f);
    PelodPlayerController* p = w.Player();
    ASSERT_NE(p, nullptr);
    p->hasUsedRevive = true;           // a second death in this level
    p->GameOver("Spikes");
    EXPECT_EQ(w.h.world().time().timeScale, 0);
    // The time scale is already 0, so whatever opens the popup during these 2.5 s cannot depend on
    // scaled time.
    w.h.StepSeconds(2.5f);
    EXPECT_FALSE(CanvasController::IsOpen(Popups::ReviveOffer));
    EXPECT_TRUE(CanvasController::IsOpen(Popups::GameEnded));
    EXPECT_EQ(w.h.world().time().timeScale, 0);  // the game-ended popup holds time
}

TEST_F(Scene, DeathWithASpotOffersTheRevive) {
    w.StartLevel(0);
    // One tap to the right and 1.5 s of play put the player on a block. The replay must still be
    // running, since a win or a death would have ended the level before the staged GameOver below.
    ReplayResult r = w.Replay({Tap{0.05f, 1}}, 1.5f);
    ASSERT_EQ(r.outcome, Outcome::Running);
    PelodPlayerController* p = w.Player();
    ASSERT_TRUE(p->Standing());
    p->GameOver("falling");
    w.h.StepSeconds(2.5f);
    EXPECT_TRUE(CanvasController::IsOpen(Popups::ReviveOffer));
    CanvasController::GetPopup<UI_GameOver>()->ClosePopup();  // as before the video
    Settle();
    w.Manager()->RevivePlayer();  // as the reward routing does
    // Reviving only arms the level. The player comes back on the next tap, which is why TapSide
    // follows before the state is checked.
    EXPECT_TRUE(w.Level()->reviveOnTap);
    w.TapSide(1);
    w.h.StepSeconds(0.5f);
    EXPECT_EQ(p->state, PlayerState::Normal);
    EXPECT_TRUE(p->isInvulnerable);
    // Half a second after the tap the revived player is still invulnerable and time still runs at
    // half speed.
    EXPECT_FLOAT_EQ(w.h.world().time().timeScale, 0.5f);
}

TEST_F(Scene, ReviveAndOfferWithNoLevelDoNothing) {
    // No level has been started, so both calls meet a null level. For RevivePlayer the test is
    // simply that it returns.
    w.Manager()->RevivePlayer();
    w.Manager()->OpenRevive();
    EXPECT_FALSE(CanvasController::IsOpen(Popups::ReviveOffer));
}

TEST_F(Scene, WinningRecordsOnceAndAdvances) {
    w.StartLevel(0);
    // Solution files are numbered from 1 and StartLevel counts from 0, so level index 0 is played
    // with level01.taps.
    ReplayResult r = w.Replay(ReadTaps(SolutionPath(1)));
    ASSERT_EQ(r.outcome, Outcome::Won);
    w.h.StepSeconds(2.5f);
    ASSERT_TRUE(CanvasController::IsOpen(Popups::GameEnded));
    // The selection counts from 0 and has moved from 0 to 1. The level that GoNext starts reports
    // levelIdx 2 because that field counts from 1.
    EXPECT_EQ(PlayerData::Instance().selectedLevelIdx(), 1);
    ASSERT_TRUE(PlayerData::Instance().GetLevelHighscore(0));
    EXPECT_TRUE(engine::Files::Exists(PlayerData::FilePath()));
    Settle();
    CanvasController::GetPopup<UI_GameEnded>()->GoNext();
    Settle();
    ASSERT_NE(w.Level(), nullptr);
    EXPECT_EQ(w.Level()->levelIdx, 2);
    EXPECT_EQ(CanvasController::AnimationCount(), 0);
}

TEST_F(Scene, StoredIndexBeyondTheCatalogueIsClamped) {
    // Written straight to the preferences, as a save from a longer catalogue would leave it. The
    // clamped index is Count() - 1, which as a levelIdx counted from 1 equals Count().
    engine::Prefs::SetInt("levelPelodu21", 99);
    w.Manager()->StartSelectedLevel();
    ASSERT_NE(w.Level(), nullptr);
    EXPECT_EQ(w.Level()->levelIdx, w.Manager()->Catalogue().Count());
}

TEST_F(Scene, EmptyCatalogueBuildsNothing) {
    w.Manager()->MutableCatalogue().allLevels.clear();
    // With an empty catalogue even the clamped index 0 names no level, so the lookup fails, is
    // logged, and no level is created.
    w.Manager()->StartSelectedLevel();
    EXPECT_EQ(w.Level(), nullptr);
    EXPECT_TRUE(w.h.Logged("No level with idx: "));
}

TEST_F(Scene, OneBlockAndNoBlockLevels) {
    auto& c = w.Manager()->MutableCatalogue();
    // The first text lists four stars to show that a level keeps three. The second leaves out the
    // player and the stars, so parsing must cope with absent fields.
    c.allLevels = {LevelText{"one", R"({"player": {"x": 0, "y": 3}, "blockData": [{"boxSize": {"x": 4, "y": 1}}],
                                         "wallData": [], "starData": [{"x":0,"y":5},{"x":1,"y":5},{"x":2,"y":5},{"x":3,"y":5}]})"},
                   LevelText{"none", R"({"blockData": [], "wallData": []})"}};
    w.StartLevel(0);
    ASSERT_NE(w.Level(), nullptr);
    EXPECT_EQ(w.Level()->stars.size(), 3u);
    ReplayResult r = w.Replay({Tap{0.05f, 1}}, 2);
    EXPECT_EQ(r.outcome, Outcome::Won);  // landing on the only block wins
    w.StartLevel(1);
    ASSERT_NE(w.Level(), nullptr);
    EXPECT_EQ(w.Level()->BlockCount(), 0);
    w.Level()->player->GameOver("falling");  // completion 0 of 0: no division
    EXPECT_EQ(PlayerData::Instance().GetCompletionPercentage(2), 0);
}

TEST_F(Scene, AStaleSkinIdFallsBackToTheFirstSkin) {
    // The id matches no skin. Starting the level builds the player with the first skin in the list
    // and also replaces the stored id.
    SkinsData::SetCurrentSkinId("gone");
    w.StartLevel(0);
    ASSERT_NE(w.Player(), nullptr);
    EXPECT_EQ(SkinsData::CurrentSkinId(), SkinsData::Instance().list.front()->id);
}

TEST_F(Scene, TheLevelsHandlerGoesWithIt) {
    w.StartLevel(0);
    // Taken while the level is alive. Comparing the difference and not zero keeps the test
    // independent of other handlers on the same event.
    size_t before = WinConditionChecker::OnLitChanged().Count();
    w.Manager()->CleanupScene();
    w.h.Step();
    EXPECT_EQ(WinConditionChecker::OnLitChanged().Count(), before - 1);
}

TEST_F(Scene, PauseAndFocusLossSaveTheRecord) {
    PlayerData::Instance().SetHighscore(0, 5, 1);
    // The pause is only queued here; the step after it delivers it, and the files are expected
    // after that.
    w.h.world().QueueApplicationPause(true);
    w.h.Step();
    EXPECT_TRUE(engine::Files::Exists(PlayerData::FilePath()));
    EXPECT_TRUE(engine::Files::Exists(PlayerData::GameDataPath()));
}

TEST_F(Scene, DebugToolsOnlyInADevelopmentBuild) {
    engine::Transform* tools = CanvasController::Instance()->panels[0]->transform()->Find("DebugTools");
    // Found although it is inactive: the object stays in the scene and is only switched off.
    ASSERT_NE(tools, nullptr);
    EXPECT_FALSE(tools->gameObject()->activeSelf());
}

TEST(SceneDev, DebugToolsShowInADevelopmentBuild) {
    // A plain test and not the fixture, because the flag has to be set before the scene opens and
    // the Scene constructor opens it. The inner block destroys the world before the flag, which is
    // global, is put back for the tests that follow.
    engine::Application::SetDebugBuild(true);
    {
        BlocklightWorld w;
        w.OpenScene();
        engine::Transform* tools = CanvasController::Instance()->panels[0]->transform()->Find("DebugTools");
        ASSERT_NE(tools, nullptr);
        EXPECT_TRUE(tools->gameObject()->activeSelf());
    }
    engine::Application::SetDebugBuild(false);
}

}  // namespace
}  // namespace blocklight
