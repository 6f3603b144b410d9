/*
 * Plays turns on LinesGridModel by taps and checks the board, what the view is told and the calls
 * made to the game. A tap on a ball and one on a destination start a move; OnMoveEnd then lands
 * the ball and removes a completed line or, without one, grows the previews, places new ones and
 * saves. Random numbers are scripted, so they must be pushed before the call that draws them, in
 * drawing order. In board texts capitals are grown balls, small letters previews and dots empty
 * cells.
 */
#include "games/lines/lines_grid_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/lines/lines_score.h"
#include "lines_fixtures.h"

namespace lines {
namespace {

using testing::Board;
using testing::Rows;

// Stands in for the game controller and the teleport button.
struct FakeGame : LinesGridGame {
    int64_t score = 0;
    std::vector<int> removedCounts;  // non-empty removals only
    int saves = 0;
    int gameOvers = 0;
    int teleportDeactivations = 0;
    // The destination comes first, then the cell the ball left.
    std::vector<std::pair<GridPos, GridPos>> teleportsSpent;

    // Keeps a running score because ScoreGain takes the current one as input; five balls at score
    // 0 gain 5. A count of 0 is not recorded, so an empty removedCounts means that no line went.
    int64_t IncScore(int ballsCount) override {
        if (ballsCount > 0) removedCounts.push_back(ballsCount);
        const int64_t gained = ScoreGain(ballsCount, score);
        score += gained;
        return gained;
    }
    void SaveGame() override { ++saves; }
    void GameOver() override { ++gameOvers; }
    void TeleportDeactivate() override { ++teleportDeactivations; }
    void TeleportSpend(GridPos a, GridPos b) override { teleportsSpent.emplace_back(a, b); }
};

class GridTest : public ::testing::Test {
  protected:
    GridTest() : grid(random.Source()) {
        grid.SetGame(&game);
        grid.SetView(&view);
    }

    void Load(const std::vector<std::string>& rows) { grid.SetPoints(Board(rows)); }
    void Tap(int x, int y) { grid.OnClickPoint({x, y}); }
    LinesBallState StateAt(int x, int y) const { return grid.Points().At(x, y)->state; }
    // Taps the ball and the destination, then lets the move clip end.
    void MoveBall(GridPos from, GridPos to) {
        grid.OnClickPoint(from);
        grid.OnClickPoint(to);
        // A failure here leaves only MoveBall; the calling test runs on.
        ASSERT_TRUE(grid.MoveInFlight()) << "no path";
        // New previews are drawn in this call, so a test pushes its numbers before MoveBall.
        grid.OnMoveEnd();
    }

    // Declared above grid because the grid's constructor takes its source from it. Members are
    // destroyed in reverse order, so grid also goes before the game and the view it was given.
    testing::ScriptedRandom random;
    FakeGame game;
    testing::RecordingView view;
    LinesGridModel grid;
};

TEST_F(GridTest, TapsSelectDeselectAndMoveTheSelection) {
    Load({"R.g..", "B...."});
    Tap(2, 0);  // a preview: only the ball sound
    EXPECT_FALSE(grid.SelectedPoint());
    EXPECT_EQ(StateAt(2, 0), LinesBallState::Origin);
    Tap(4, 1);  // empty, nothing selected
    EXPECT_EQ(view.sounds, (std::vector<std::pair<int, bool>>{{1, false}, {2, false}}));

    Tap(0, 0);
    EXPECT_EQ(grid.SelectedPoint(), (GridPos{0, 0}));
    EXPECT_EQ(StateAt(0, 0), LinesBallState::Selected);
    Tap(0, 1);
    EXPECT_EQ(grid.SelectedPoint(), (GridPos{0, 1}));
    EXPECT_EQ(StateAt(0, 0), LinesBallState::Stay);
    EXPECT_EQ(StateAt(0, 1), LinesBallState::Selected);
    Tap(0, 1);
    EXPECT_FALSE(grid.SelectedPoint());
    EXPECT_EQ(StateAt(0, 1), LinesBallState::Stay);
    EXPECT_TRUE(view.moves.empty());
}

TEST_F(GridTest, DestinationWithoutPathChangesNothing) {
    // Each # loads as a grown ball that Rows prints as V. The two cut (0, 0) off from the rest.
    Load({"R#...", "#...."});
    Tap(0, 0);
    Tap(4, 1);
    EXPECT_FALSE(grid.MoveInFlight());
    EXPECT_TRUE(grid.AllowNewAction());
    // The selection survives a refused destination, so another one can be tapped at once.
    EXPECT_EQ(grid.SelectedPoint(), (GridPos{0, 0}));
    EXPECT_EQ(Rows(grid.Points()), (std::vector<std::string>{"RV...", "V...."}));
}

TEST_F(GridTest, MoveWithoutLineGrowsPreviewsAndPlacesThree) {
    Load({"R...g", "....."});
    Tap(0, 0);
    Tap(2, 1);
    ASSERT_TRUE(grid.MoveInFlight());
    EXPECT_EQ(view.moves, (std::vector<Path>{Path{{0, 0}, {1, 0}, {2, 0}, {2, 1}}}));
    EXPECT_FALSE(grid.Points().At(0, 0));
    EXPECT_FALSE(grid.AllowNewAction());
    Tap(4, 1);  // ignored while the ball travels
    EXPECT_EQ(view.sounds.size(), 1u);

    // New previews: (index among empty cells, type) three times.
    random.Push({0, 2, 0, 0, 5, 1});
    // Empty cells are listed column by column, and a chosen one leaves the list. Index 0 is (0,
    // 0), which gets type 2, blue; index 0 is then (0, 1), which gets red; index 5 of the six left
    // is (4, 1), which gets green.
    grid.OnMoveEnd();
    EXPECT_TRUE(grid.AllowNewAction());
    EXPECT_EQ(Rows(grid.Points()), (std::vector<std::string>{"b...G", "r.R.g"}));
    EXPECT_EQ(StateAt(2, 1), LinesBallState::Stay);
    EXPECT_EQ(StateAt(4, 0), LinesBallState::Normal);
    EXPECT_EQ(game.saves, 1);
    EXPECT_EQ(game.gameOvers, 0);
    EXPECT_EQ(random.Left(), 0u);
}

TEST_F(GridTest, MoveOntoPreviewLeavesThePreviewWhereTheBallWas) {
    Load({"R..g.", "....."});
    random.Push({0, 0, 0, 0, 0, 0});
    MoveBall({0, 0}, {3, 0});
    // The preview moved to (0, 0) and grew there with the others.
    EXPECT_EQ(grid.Points().At(0, 0),
              (LinesBallData{LinesBallType::green, LinesBallState::Normal}));
    EXPECT_EQ(grid.Points().At(3, 0), (LinesBallData{LinesBallType::red, LinesBallState::Stay}));
}

TEST_F(GridTest, MoveOntoPreviewCompletingLineTakesTheMovingBall) {
    Load({"RRRRb.", ".....R", "..g..."});
    MoveBall({5, 1}, {4, 0});  // no draws scripted: nothing may grow or appear
    EXPECT_EQ(game.removedCounts, (std::vector<int>{5}));
    EXPECT_EQ(game.score, 5);
    EXPECT_EQ(view.movingBallDestroyed, 1);
    // The moving ball is destroyed without settling on (4, 0), so the preview stays there and is
    // not sent to (5, 1). That is also why the view removes four balls from the board and not
    // five.
    EXPECT_EQ(Rows(grid.Points()), (std::vector<std::string>{"....b.", "......", "..g..."}));
    EXPECT_EQ(view.removed.size(), 4u);
    EXPECT_FALSE(grid.MoveInFlight());
}

TEST_F(GridTest, MoveCompletingLineGrowsNothing) {
    Load({"RRRR..", ".....R", "..g..."});
    MoveBall({5, 1}, {4, 0});
    EXPECT_EQ(game.removedCounts, (std::vector<int>{5}));
    EXPECT_EQ(Rows(grid.Points()), (std::vector<std::string>{"......", "......", "..g..."}));
    EXPECT_EQ(view.lines.size(), 1u);
    EXPECT_EQ(view.lines[0].second, 5);
}

TEST_F(GridTest, GrownPreviewCompletingLineIsRemovedAfterNewPreviews) {
    Load({"BBBBb.", "......", "R....."});
    // Three previews appear first: cells 0, 0, 0 of the empty list, all green.
    random.Push({0, 1, 0, 1, 0, 1});
    // The new previews are placed while the blue row still stands, so the first empty cells by
    // column are (0, 1), (0, 2), which the ball has just left, and (1, 1). Removing the line first
    // would have put one on (0, 0).
    MoveBall({0, 2}, {5, 2});
    EXPECT_EQ(game.removedCounts, (std::vector<int>{5}));
    EXPECT_EQ(Rows(grid.Points()), (std::vector<std::string>{"......", "gg....", "g....R"}));
}

TEST_F(GridTest, CrossingLinesCountTenAndShareThePoints) {
    Load({".......", ".......", "RRRR...", "....R..", "....R..", "....R..", "....R.R"});
    MoveBall({6, 6}, {4, 2});
    // Five in the row plus five in the column: the ball at (4, 2) counts twice.
    EXPECT_EQ(game.removedCounts, (std::vector<int>{10}));
    ASSERT_EQ(view.lines.size(), 2u);
    EXPECT_EQ(view.lines[0].second, 30);
    EXPECT_EQ(view.lines[1].second, 30);
    // The shared ball leaves once.
    EXPECT_EQ(view.removed.size(), 9u);
    for (const auto& row : Rows(grid.Points())) EXPECT_EQ(row, ".......");
}

// Seven colours laid so that no two neighbours in any direction match.
LinesCells NoLineBoard() {
    LinesCells cells(9, 9);
    for (int x = 0; x < 9; ++x) {
        for (int y = 0; y < 9; ++y) {
            // The type shifts by 1 along x, by 2 along y, and by 3 and -1 along the diagonals.
            // None of these is a multiple of 7, so touching cells differ.
            cells.At(x, y) =
                LinesBallData{static_cast<LinesBallType>((x + 2 * y) % 7), LinesBallState::Normal};
        }
    }
    return cells;
}

TEST_F(GridTest, GameEndsWhenTheLastFreeCellFills) {
    LinesCells cells = NoLineBoard();
    cells.At(4, 4)->state = LinesBallState::Origin;
    grid.SetPoints(cells);
    grid.CheckGameOver();
    EXPECT_EQ(game.gameOvers, 0);
    EXPECT_TRUE(grid.AllowNewAction());

    // The preview goes to (3, 4), which the ball left, and grows there. That fills the board, so
    // no new preview can be placed and no numbers are scripted.
    MoveBall({3, 4}, {4, 4});
    EXPECT_TRUE(game.removedCounts.empty());
    EXPECT_EQ(grid.FreeCellCount(), 0);
    EXPECT_EQ(game.gameOvers, 1);
    EXPECT_FALSE(grid.AllowNewAction());
    Tap(0, 0);
    EXPECT_FALSE(grid.SelectedPoint());
}

TEST_F(GridTest, FewerFreeCellsFewerPreviews) {
    LinesCells cells = NoLineBoard();
    cells.At(0, 0).reset();
    cells.At(8, 8).reset();
    grid.SetPoints(cells);
    // The empty list is (0, 0), (8, 8). Index 1 with type 2 puts blue on (8, 8), then index 0 of
    // the one cell left gets green. The third preview has no cell, so four numbers are enough.
    random.Push({1, 2, 0, 1});
    grid.PutRandomBallsOrigin(3);
    EXPECT_EQ(grid.Points().At(8, 8), (LinesBallData{LinesBallType::blue, LinesBallState::Origin}));
    EXPECT_EQ(grid.Points().At(0, 0),
              (LinesBallData{LinesBallType::green, LinesBallState::Origin}));
}

TEST_F(GridTest, NewBallsOnAFullBoardStopInsteadOfSearchingForever) {
    grid.SetPoints(NoLineBoard());
    grid.PutRandomBallsNormal(3);  // no draws scripted
    grid.PutRandomBallsOrigin(3);
    EXPECT_EQ(grid.FreeCellCount(), 0);
}

TEST_F(GridTest, InitializationPlacesThreeBallsThreePreviewsAndSaves) {
    grid.Configure(5, 5, 3);
    // Balls: x, y redrawn while taken, then the type.
    random.Push({0, 0, 0, 0, 0, 4, 4, 2, 1, 0, 1});
    // Previews: index among the empty cells, type.
    random.Push({0, 0, 20, 1, 5, 2});
    // Red goes to (0, 0); the second ball draws (0, 0) again, then (4, 4), and is blue; green goes
    // to (1, 0). Of the 22 empty cells, index 0 is (0, 1); of the 21 left, index 20 is (4, 3); of
    // the next 20, index 5 is (1, 3).
    grid.Initialization();
    EXPECT_EQ(Rows(grid.Points()),
              (std::vector<std::string>{"RG...", "r....", ".....", ".b..g", "....B"}));
    EXPECT_EQ(game.saves, 1);
    EXPECT_EQ(random.Left(), 0u);
}

TEST_F(GridTest, TeleportOntoPreviewSwapsTheBalls) {
    Load({"R...g", "....."});
    grid.OnClickTeleportButton();
    Tap(0, 0);
    EXPECT_EQ(grid.GridStateCurrent(), GridState::teleport2);
    EXPECT_EQ(view.markers, (std::vector<GridPos>{{0, 0}}));
    Tap(4, 0);
    EXPECT_EQ(grid.GridStateCurrent(), GridState::balls);
    EXPECT_EQ(Rows(grid.Points()), (std::vector<std::string>{"g...R", "....."}));
    EXPECT_EQ(game.teleportsSpent, (std::vector<std::pair<GridPos, GridPos>>{{{4, 0}, {0, 0}}}));
    // No growth, no new previews (no draws scripted), but a save.
    EXPECT_EQ(StateAt(0, 0), LinesBallState::Origin);
    EXPECT_EQ(game.saves, 1);
    EXPECT_EQ(game.gameOvers, 0);
}

TEST_F(GridTest, TeleportBackOntoTheChosenBallCancelsWithoutSpending) {
    Load({"R....", "....."});
    grid.OnClickTeleportButton();
    Tap(0, 0);
    Tap(0, 0);
    EXPECT_EQ(grid.GridStateCurrent(), GridState::balls);
    EXPECT_TRUE(game.teleportsSpent.empty());
    // Cancelling goes through TeleportDeactivate and not TeleportSpend, and it saves nothing
    // because the board has not changed.
    EXPECT_EQ(game.teleportDeactivations, 1);
    EXPECT_EQ(game.saves, 0);
    EXPECT_FALSE(grid.Teleport1Point());
}

TEST_F(GridTest, TeleportToEmptyCellMovesTheBallAndCanCompleteALine) {
    testing::LogCapture log;
    Load({"GGGG..", "......", "......", ".....G"});
    Tap(5, 3);  // selected first: arming the teleport drops the selection
    grid.OnClickTeleportButton();
    Tap(5, 3);
    EXPECT_FALSE(grid.SelectedPoint());
    EXPECT_EQ(StateAt(5, 3), LinesBallState::Stay);
    Tap(4, 0);
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Variant 3"));
    EXPECT_EQ(game.removedCounts, (std::vector<int>{5}));
    // 24 is the whole 6 by 4 board: the four waiting greens and the teleported one are gone.
    EXPECT_EQ(grid.FreeCellCount(), 24);
    EXPECT_EQ(game.saves, 1);
}

TEST_F(GridTest, ArmedTeleportOnEmptyOrPreviewCellCancels) {
    Load({"R.g..", "....."});
    for (GridPos cell : {GridPos{1, 0}, GridPos{2, 0}}) {
        grid.OnClickTeleportButton();
        grid.OnClickPoint(cell);
        EXPECT_EQ(grid.GridStateCurrent(), GridState::balls);
    }
    EXPECT_EQ(game.teleportDeactivations, 2);
    EXPECT_TRUE(game.teleportsSpent.empty());
}

TEST_F(GridTest, SnapshotRestoresBallsAndDropsTheSelection) {
    Load({"Rg...", "....B"});
    Tap(0, 0);
    const BoardSnapshot saved = grid.SaveGridState();
    // Snapshots are indexed by x, then y, with -1 for an empty cell. The selected state is stored
    // as it is; loading is what turns it into Stay.
    EXPECT_EQ(saved.pointsState[0][0], ToInt(LinesBallState::Selected));
    EXPECT_EQ(saved.pointsType[4][1], ToInt(LinesBallType::blue));
    EXPECT_EQ(saved.pointsState[2][0], -1);

    LinesGridModel other(nullptr);
    // Loading works without a random source, game or view, and takes the 5 by 2 size from the
    // snapshot.
    other.LoadGridState(saved);
    EXPECT_EQ(Rows(other.Points()), (std::vector<std::string>{"Rg...", "....B"}));
    EXPECT_EQ(other.Points().At(0, 0)->state, LinesBallState::Stay);
    EXPECT_FALSE(other.SelectedPoint());
    EXPECT_EQ(other.SizeX(), 5);
    EXPECT_EQ(other.SizeY(), 2);
}

TEST_F(GridTest, UndoSnapshotOfAnotherSizeIsRefused) {
    testing::LogCapture log;
    Load({"R....", "....."});
    LinesGridModel small(nullptr);
    small.SetPoints(Board({"GG", "GG"}));
    // Unlike LoadGridState, undo does not adopt the snapshot's size: 2 by 2 against 5 by 2 returns
    // false and leaves the board as it was.
    EXPECT_FALSE(grid.LoadUndoGridState(small.SaveGridState()));
    EXPECT_EQ(Rows(grid.Points()), (std::vector<std::string>{"R....", "....."}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(GridTest, CleanEmptiesTheBoardAndResetsTheTeleport) {
    Load({"R....", "..g.."});
    grid.OnClickTeleportButton();
    // Leaves a teleport half done, with its ball chosen, so that Clean has a pending state to
    // reset.
    Tap(0, 0);
    grid.Clean();
    EXPECT_EQ(grid.GridStateCurrent(), GridState::balls);
    EXPECT_EQ(grid.FreeCellCount(), 10);
    EXPECT_EQ(Rows(grid.Points()), (std::vector<std::string>{".....", "....."}));
}

}  // namespace
}  // namespace lines
