/*
 * Plays the game model on a grid and checks scoring, undo, teleports, saving, continuing and the
 * end of a game. A move is two taps and then OnMoveEnd, after which the board is saved and the
 * previous save becomes the one to undo to. An undo takes three calls in order, UndoButtonOnClick,
 * UndoLoad and UndoEnd, and taps are refused until the last. Saves and settings sit in one prefs
 * store that outlives a test, so the fixture empties it first.
 */
#include "games/lines/lines_game_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "games/lines/game_play_start.h"
#include "games/lines/lines_score.h"
#include "lines_fixtures.h"
#include "snapshot_cases.h"

namespace lines {
namespace {

using testing::Board;
using testing::Rows;

struct ScoreCase {
    int balls;
    int64_t scoreBefore;
    int64_t gained;
};

class Scoring : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(Scoring, GainForBallsRemoved) {
    EXPECT_EQ(ScoreGain(GetParam().balls, GetParam().scoreBefore), GetParam().gained);
}

// The score before the removal picks the rate, with steps at 300, 800 and 1300. Seven balls earn
// 26 at 799 although the sum passes 800, and 31 at 800. Zero balls earn nothing at whatever score.
INSTANTIATE_TEST_SUITE_P(Table, Scoring,
                         ::testing::Values(ScoreCase{0, 5000, 0}, ScoreCase{5, 0, 5},
                                           ScoreCase{5, 295, 5}, ScoreCase{5, 300, 6},
                                           ScoreCase{6, 300, 15}, ScoreCase{7, 799, 26},
                                           ScoreCase{9, 500, 56}, ScoreCase{10, 300, 75},
                                           ScoreCase{5, 800, 7}, ScoreCase{6, 1299, 18},
                                           ScoreCase{7, 800, 31}, ScoreCase{9, 1000, 67},
                                           ScoreCase{10, 1299, 90}, ScoreCase{10, 1300, 105}));

class GameTest : public ::testing::Test {
  protected:
    // The store is emptied before Load, or settings left by an earlier test would be read. The
    // game comes last because it is built on the settings and the grid.
    GameTest() : grid(testing::SpreadRandom()) {
        engine::Prefs::DeleteAll();
        settings.Load();
        grid.SetView(&view);
        game = std::make_unique<LinesGameModel>(settings, grid);
    }

    // A known board as the saved game with nothing to undo.
    void StartOn(const std::vector<std::string>& rows) {
        game->Init(kInitNewGame, 300);
        // The rows also set the size: one string of nine characters is a board of 9 by 1.
        grid.SetPoints(Board(rows));
        // Without this the board saved by Init would move to the undo slot when SaveGame runs, and
        // a first undo would bring back the random board.
        settings.DelLastSave();
        game->SaveGame();
    }
    // The target must be reachable. A failed ASSERT leaves only this helper, so the calling test
    // goes on with the ball still in place.
    void MoveBall(GridPos from, GridPos to) {
        grid.OnClickPoint(from);
        grid.OnClickPoint(to);
        ASSERT_TRUE(grid.MoveInFlight()) << "no path";
        grid.OnMoveEnd();
    }
    // The fallback text keeps a missing key apart from an empty value.
    std::string Stored(const char* key) const { return engine::Prefs::GetString(key, "<none>"); }
    bool Has(const char* key) const { return engine::Prefs::HasKey(key); }
    void Undo() {
        ASSERT_EQ(game->UndoButtonOnClick(), UndoButtonAction::UndoStarted);
        game->UndoLoad();
        game->UndoEnd();
    }

    LinesSettingsStore settings;
    testing::RecordingView view;
    LinesGridModel grid;
    // Declared after the settings and the grid, so it is destroyed before them.
    std::unique_ptr<LinesGameModel> game;
};

TEST_F(GameTest, NewGameSavesOneBoardAndHasNothingToUndo) {
    game->Init(kInitNewGame, 300);
    EXPECT_EQ(game->Score(), 0);
    EXPECT_EQ(game->UndoCounter(), 5);
    EXPECT_EQ(game->TeleportCount(), 3);
    EXPECT_EQ(grid.FreeCellCount(), 81 - 3);
    ASSERT_TRUE(Has(kLastSaveKey));
    EXPECT_FALSE(Has(kUndoSaveKey));
    const auto saved = ParseBoardSnapshot(Stored(kLastSaveKey));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->pointsState.size(), 9u);
    for (const auto& column : saved->pointsState) EXPECT_EQ(column.size(), 9u);
    EXPECT_EQ(saved->undoCounter, 5);
    EXPECT_EQ(saved->teleportCounter, 3);

    // The only save so far has no earlier one behind it, so the button does nothing and costs
    // nothing.
    EXPECT_EQ(game->UndoButtonOnClick(), UndoButtonAction::None);
    EXPECT_EQ(game->UndoCounter(), 5);
}

TEST_F(GameTest, PassingTheHighScoreStoresItAtOnce) {
    // The high score is 4, so the first 5 points pass it.
    game->Init(kInitNewGame, 4);
    EXPECT_EQ(game->IncScore(5), 5);
    EXPECT_EQ(game->HiScore(), 5);
    EXPECT_NE(Stored(kSettingsKey).find(R"("high-score":"5")"), std::string::npos);
    // With a high score of 300 given, 5 points do not pass it. The stored value stays at 5, so
    // Init does not write the number it is given.
    game->Init(kInitNewGame, 300);
    game->IncScore(5);
    EXPECT_EQ(game->HiScore(), 300);
    EXPECT_NE(Stored(kSettingsKey).find(R"("high-score":"5")"), std::string::npos);
}

TEST_F(GameTest, TwoSavesInARowKeepTheFirstForUndo) {
    StartOn({"R........"});
    const std::string first = Stored(kLastSaveKey);
    MoveBall({0, 0}, {3, 0});
    // The previous save moves to the undo slot unchanged, character for character.
    EXPECT_EQ(Stored(kUndoSaveKey), first);
    EXPECT_NE(Stored(kLastSaveKey), first);
}

TEST_F(GameTest, UndoRestoresBoardAndScoreButNotTheTeleport) {
    StartOn({"GGGG..R..", ".........", "........G"});
    // The green ball lands at x = 4 beside the four at x = 0 to 3. Five balls at score 0 earn 5.
    MoveBall({8, 2}, {4, 0});  // a line of five: 5 points
    ASSERT_EQ(game->Score(), 5);
    const std::string beforeTeleport = Stored(kLastSaveKey);
    ASSERT_EQ(game->TeleportButtonOnClick(), TeleportButtonAction::Toggled);
    // The first tap picks the red ball and the second an empty cell, so this teleport moves one
    // ball.
    grid.OnClickPoint({6, 0});
    grid.OnClickPoint({0, 2});
    ASSERT_EQ(game->TeleportCount(), 2);

    ASSERT_EQ(game->UndoButtonOnClick(), UndoButtonAction::UndoStarted);
    // The button alone puts the older save back as the last one. The board itself changes only
    // with UndoLoad.
    EXPECT_EQ(Stored(kLastSaveKey), beforeTeleport);
    EXPECT_FALSE(game->UndoActive());
    EXPECT_EQ(game->UndoButtonOnClick(), UndoButtonAction::None);
    game->UndoLoad();
    EXPECT_EQ(grid.Points().At(6, 0)->type, LinesBallType::red);
    EXPECT_FALSE(grid.Points().At(0, 2));
    // The save being restored was made after the line was cleared, so its 5 points remain.
    EXPECT_EQ(game->Score(), 5);
    EXPECT_EQ(game->UndoCounter(), 4);
    // That save was made with 3 teleports, but the current 2 is kept: an undo gives back the
    // board, not a spent teleport.
    EXPECT_EQ(game->TeleportCount(), 2);
    game->UndoEnd();
    EXPECT_TRUE(game->UndoActive());
    EXPECT_FALSE(Has(kUndoSaveKey));
    const auto saved = ParseBoardSnapshot(Stored(kLastSaveKey));
    ASSERT_TRUE(saved.has_value());
    // The stored counters match the live ones, so continuing from this save cannot bring back the
    // undo or the teleport just used.
    EXPECT_EQ(saved->undoCounter, 4);
    EXPECT_EQ(saved->teleportCounter, 2);

    // Two undos in a row are not possible; the next save offers one again.
    EXPECT_EQ(game->UndoButtonOnClick(), UndoButtonAction::None);
    MoveBall({6, 0}, {6, 2});
    EXPECT_EQ(game->UndoButtonOnClick(), UndoButtonAction::UndoStarted);
}

TEST_F(GameTest, EmptyUndoCounterOffersTheVideo) {
    StartOn({"R........"});
    // Each undo returns the ball to (0, 0), so the same move works five times and the counter runs
    // from 5 down to 0.
    for (int i = 0; i < 5; ++i) {
        MoveBall({0, 0}, {5, 0});
        Undo();
    }
    EXPECT_EQ(game->UndoCounter(), 0);
    EXPECT_EQ(CounterText(game->UndoCounter()), "+");
    MoveBall({0, 0}, {5, 0});
    // There is a board to undo to, so the popup is due to the empty counter alone. After the
    // refill the same save is used.
    EXPECT_EQ(game->UndoButtonOnClick(), UndoButtonAction::ShowPopup);
    EXPECT_TRUE(game->UndoPopupOpen());
    game->AddUndoForVideo();
    EXPECT_FALSE(game->UndoPopupOpen());
    EXPECT_EQ(CounterText(game->UndoCounter()), "5");
    EXPECT_EQ(game->UndoButtonOnClick(), UndoButtonAction::UndoStarted);
}

TEST_F(GameTest, NoUndoWhileABallTravelsOrAfterTheEnd) {
    StartOn({"R........"});
    // Leaves a save to undo to, so the refusal below comes from the travelling ball and not from a
    // missing save.
    MoveBall({0, 0}, {2, 0});
    grid.OnClickPoint({2, 0});
    grid.OnClickPoint({5, 0});
    ASSERT_TRUE(grid.MoveInFlight());
    const std::string lastSave = Stored(kLastSaveKey);
    EXPECT_EQ(game->UndoButtonOnClick(), UndoButtonAction::None);
    EXPECT_EQ(Stored(kLastSaveKey), lastSave);
    grid.OnMoveEnd();

    game->GameOver();
    // GameOver alone already blocks the undo, before GameOverInvoke shows the end and removes the
    // saves.
    EXPECT_EQ(game->UndoButtonOnClick(), UndoButtonAction::None);
    game->GameOverInvoke();
    EXPECT_TRUE(game->GameOverShown());
    EXPECT_FALSE(Has(kLastSaveKey));
    EXPECT_FALSE(Has(kUndoSaveKey));
}

TEST_F(GameTest, TapsWaitWhileTheUndoAnimationRuns) {
    StartOn({"R........"});
    MoveBall({0, 0}, {2, 0});
    ASSERT_EQ(game->UndoButtonOnClick(), UndoButtonAction::UndoStarted);
    grid.OnClickPoint({2, 0});
    EXPECT_FALSE(grid.SelectedPoint());
    // The board is back half-way through the clip, but taps still wait.
    game->UndoLoad();
    EXPECT_TRUE(grid.Points().At(0, 0).has_value());
    // Loading the board does not lift the block on taps; only UndoEnd does.
    EXPECT_FALSE(grid.AllowNewAction());
    grid.OnClickPoint({0, 0});
    EXPECT_FALSE(grid.SelectedPoint());
    game->UndoEnd();
    EXPECT_TRUE(grid.AllowNewAction());
}

TEST_F(GameTest, DamagedUndoSaveIsDroppedAndTheGameKept) {
    testing::LogCapture log;
    StartOn({"R........"});
    const std::string lastSave = Stored(kLastSaveKey);
    // This text breaks off in the middle. The button must find that out before it overwrites the
    // good last save or takes one from the counter.
    engine::Prefs::SetString(kUndoSaveKey, "{\"sizeX\":");
    EXPECT_EQ(game->UndoButtonOnClick(), UndoButtonAction::None);
    EXPECT_EQ(Stored(kLastSaveKey), lastSave);
    EXPECT_FALSE(Has(kUndoSaveKey));
    EXPECT_EQ(game->UndoCounter(), 5);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "undo"));
}

TEST_F(GameTest, TeleportButtonArmsCancelsAndSpends) {
    StartOn({"R...B....", "........."});
    EXPECT_EQ(game->TeleportButtonOnClick(), TeleportButtonAction::Toggled);
    EXPECT_TRUE(game->TeleportButtonIsActive());
    EXPECT_EQ(grid.GridStateCurrent(), GridState::teleport1);
    // A second press disarms the teleport, and the count is still 3.
    EXPECT_EQ(game->TeleportButtonOnClick(), TeleportButtonAction::Toggled);
    EXPECT_FALSE(game->TeleportButtonIsActive());
    EXPECT_EQ(grid.GridStateCurrent(), GridState::balls);
    EXPECT_EQ(game->TeleportCount(), 3);

    for (int i = 0; i < 3; ++i) {
        // Each teleport ends the armed state, so the button is pressed again in every round.
        game->TeleportButtonOnClick();
        grid.OnClickPoint({0, 0});
        grid.OnClickPoint({4, 0});
    }
    // Three swaps of the same two cells are an odd number, so the balls end up exchanged.
    EXPECT_EQ(Rows(grid.Points())[0], "B...R....");
    EXPECT_EQ(view.teleportEffects.size(), 3u);
    EXPECT_EQ(game->TeleportCount(), 0);
    EXPECT_FALSE(game->TeleportButtonIsActive());
    EXPECT_EQ(CounterText(game->TeleportCount()), "+");
    EXPECT_EQ(game->TeleportButtonOnClick(), TeleportButtonAction::ShowPopup);
    EXPECT_TRUE(game->TeleportPopupOpen());
    // With none left the button only opens the popup and the grid is not armed.
    EXPECT_EQ(grid.GridStateCurrent(), GridState::balls);
    game->AddTeleportsForVideo();
    EXPECT_EQ(game->TeleportCount(), 3);
    EXPECT_FALSE(game->TeleportPopupOpen());
    const auto saved = ParseBoardSnapshot(Stored(kLastSaveKey));
    ASSERT_TRUE(saved.has_value());
    // The refill changes the running game only. The stored save keeps 0 until the next save is
    // made.
    EXPECT_EQ(saved->teleportCounter, 0);
}

TEST_F(GameTest, ContinueRestoresTheSavedGame) {
    StartOn({"R...B....", "....g...."});
    MoveBall({0, 0}, {0, 1});
    game->IncScore(7);
    // IncScore leaves the last save as it was, so the 7 points have to be saved before another
    // game can continue with them.
    game->SaveGame();
    const std::string saved = Stored(kLastSaveKey);

    // The second game has its own grid but the same settings, so what it shows can only come from
    // the store.
    LinesGridModel otherGrid(testing::SpreadRandom());
    LinesGameModel other(settings, otherGrid);
    other.Init(kInitContinue, 300);
    EXPECT_EQ(Rows(otherGrid.Points()), Rows(grid.Points()));
    EXPECT_EQ(other.Score(), game->Score());
    EXPECT_EQ(other.UndoCounter(), 5);
    EXPECT_EQ(other.TeleportCount(), 3);
    EXPECT_EQ(otherGrid.BallColorsNumber(), 3);
    // Continuing leaves the stored text as it is.
    EXPECT_EQ(Stored(kLastSaveKey), saved);
}

TEST_F(GameTest, ContinuingAFullBoardEndsTheGame) {
    // Nine full rows with no line of five.
    StartOn({"BGBRBGBRB", "GGGRRGGBB", "BGBGGBGBR", "GRGRBBGBB", "GGBRBRBBG", "BBBRRGGGR",
             "BGRGBRBRG", "BGGRRGBBG", "RBRRBGGRG"});
    // Makes sure the drawn board has no gap, since one free cell would let the game go on.
    ASSERT_EQ(grid.FreeCellCount(), 0);
    LinesGridModel otherGrid(testing::SpreadRandom());
    LinesGameModel other(settings, otherGrid);
    other.Init(kInitContinue, 300);
    EXPECT_EQ(Rows(otherGrid.Points()), Rows(grid.Points()));
    // The end is found while loading, with no move made; GameOverInvoke then removes the save.
    EXPECT_TRUE(other.GameOverPending());
    EXPECT_FALSE(otherGrid.AllowNewAction());
    other.GameOverInvoke();
    EXPECT_FALSE(Has(kLastSaveKey));
}

TEST_F(GameTest, ContinueOfAnOlderSaveGivesThreeTeleports) {
    // Only the teleport key is cut out, so the count falls back to 3 while undo, score and size
    // come from the text.
    engine::Prefs::SetString(kLastSaveKey, testing::Small(R"(, "teleport counter":"2")", ""));
    EXPECT_TRUE(game->LoadGame());
    EXPECT_EQ(game->TeleportCount(), 3);
    EXPECT_EQ(game->UndoCounter(), 4);
    EXPECT_EQ(game->Score(), 1234);
    EXPECT_EQ(grid.SizeX(), 2);
}

// GameTest already derives from the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class DamagedLastSave : public GameTest, public ::testing::WithParamInterface<testing::ReadCase> {};

TEST_P(DamagedLastSave, StartsANewGameWithALogLine) {
    testing::LogCapture log;
    engine::Prefs::SetString(kLastSaveKey, GetParam().text);
    // A readable undo save is put next to the damaged one. It must be dropped, not used as a way
    // back, because it does not belong to the new game.
    engine::Prefs::SetString(kUndoSaveKey, testing::kSmallText);
    game->Init(kInitContinue, 300);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "a new game starts"));
    EXPECT_EQ(game->Score(), 0);
    EXPECT_EQ(game->UndoCounter(), 5);
    EXPECT_EQ(game->TeleportCount(), 3);
    EXPECT_EQ(grid.SizeX(), 9);
    EXPECT_EQ(grid.FreeCellCount(), 78);
    EXPECT_TRUE(ParseBoardSnapshot(Stored(kLastSaveKey)).has_value());
    EXPECT_FALSE(Has(kUndoSaveKey));
}

INSTANTIATE_TEST_SUITE_P(Texts, DamagedLastSave, ::testing::ValuesIn(testing::DamagedSnapshots()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameTest, ContinueWithoutASaveStartsANewGame) {
    testing::LogCapture log;
    // False means that no save was loaded, not that there is no game: a new one has started and
    // been saved.
    EXPECT_FALSE(game->LoadGame());
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "a new game starts"));
    EXPECT_TRUE(Has(kLastSaveKey));
}

TEST_F(GameTest, ChangeBallsRebuildsTheSameBoard) {
    StartOn({"R...B....", "....g...."});
    // A ball is selected and the teleport is armed, so the change of balls has both to clear.
    grid.OnClickPoint({0, 0});
    game->TeleportButtonOnClick();
    game->ChangeBalls("gem");
    EXPECT_EQ(grid.CurrentBallTemplate(), "gem");
    EXPECT_EQ(Rows(grid.Points())[0], "R...B....");
    // The drawn ball was in state Normal. The rebuilt one is in state Stay, which Rows does not
    // show because it separates only preview from resting balls.
    EXPECT_EQ(grid.Points().At(0, 0)->state, LinesBallState::Stay);
    EXPECT_FALSE(grid.SelectedPoint());
    EXPECT_EQ(grid.GridStateCurrent(), GridState::balls);
    EXPECT_FALSE(game->TeleportButtonIsActive());
    // A name that is not accepted leaves the current template in place.
    game->ChangeBalls("wood");
    EXPECT_EQ(grid.CurrentBallTemplate(), "gem");
}

TEST_F(GameTest, ChangeBallsAfterTheEndSavesNothing) {
    StartOn({"R...B...."});
    game->GameOver();
    game->GameOverInvoke();
    game->ChangeBalls("slick");
    // A save made here would let a finished game be continued.
    EXPECT_FALSE(settings.IsHaveLastSave());
    EXPECT_FALSE(grid.AllowNewAction());
    EXPECT_EQ(Rows(grid.Points())[0], "R...B....");
}

TEST_F(GameTest, TryAgainDropsTheSavesAndAsksForANewGame) {
    StartOn({"R........"});
    MoveBall({0, 0}, {2, 0});
    game->TryAgain();
    EXPECT_FALSE(Has(kLastSaveKey));
    EXPECT_FALSE(Has(kUndoSaveKey));
    // The command is stored with the settings, where the next start of play reads it.
    EXPECT_NE(Stored(kSettingsKey).find(R"("game init command":"try again")"), std::string::npos);
}

TEST_F(GameTest, GamePlayStartFollowsTheCommand) {
    // Without settings the start is refused, and no game is begun or saved.
    EXPECT_FALSE(StartGamePlay(nullptr, grid, *game));
    EXPECT_FALSE(Has(kLastSaveKey));

    settings.SetBalls("slick");
    settings.SetHighScore(420);
    settings.SetInitCommand(kInitTryAgain);
    // A leftover undo save must go, or the new game could be undone into an old board.
    engine::Prefs::SetString(kUndoSaveKey, testing::kSmallText);
    EXPECT_TRUE(StartGamePlay(&settings, grid, *game));
    EXPECT_EQ(grid.CurrentBallTemplate(), "slick");
    EXPECT_EQ(game->HiScore(), 420);
    EXPECT_EQ(grid.FreeCellCount(), 78);
    EXPECT_FALSE(Has(kUndoSaveKey));

    engine::Prefs::SetString(kLastSaveKey, testing::kSmallText);
    settings.SetInitCommand(kInitContinue);
    EXPECT_TRUE(StartGamePlay(&settings, grid, *game));
    EXPECT_EQ(game->Score(), 1234);
    EXPECT_EQ(grid.SizeX(), 2);

    // An unknown command still returns true but starts nothing, so the board of width 2 from the
    // continued game stays.
    settings.SetInitCommand("later");
    EXPECT_TRUE(StartGamePlay(&settings, grid, *game));
    EXPECT_EQ(grid.SizeX(), 2);
}

}  // namespace
}  // namespace lines
