// Whole games played by a bot making random legal moves, seeded, down to the
// end of the game; the board's invariants hold after every turn.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/prefs/prefs.h"
#include "games/lines/lines_game_model.h"
#include "games/lines/lines_grid_helper.h"
#include "games/lines/lines_settings.h"

namespace lines {
namespace {

struct Bot {
    explicit Bot(unsigned seed) : rng(seed) {}
    int Draw(int from, int to) { return std::uniform_int_distribution<int>(from, to - 1)(rng); }
    std::mt19937 rng;
};

std::vector<GridPos> Cells(const LinesCells& cells, bool wantBall) {
    std::vector<GridPos> out;
    for (int x = 0; x < cells.SizeX(); ++x)
        for (int y = 0; y < cells.SizeY(); ++y) {
            const auto& b = cells.At(x, y);
            const bool resting = b && !b->IsPreview();
            if (resting == wantBall) out.push_back({x, y});
        }
    return out;
}

int Balls(const LinesCells& cells) {
    int n = 0;
    for (int x = 0; x < cells.SizeX(); ++x)
        for (int y = 0; y < cells.SizeY(); ++y) n += cells.At(x, y) ? 1 : 0;
    return n;
}

class BotGame : public ::testing::TestWithParam<unsigned> {};

TEST_P(BotGame, PlaysToGameOverKeepingTheInvariants) {
    engine::Prefs::DeleteAll();
    Bot bot(GetParam());
    LinesSettingsStore settings;
    settings.Load();
    LinesGridModel grid([&bot](int a, int b) { return bot.Draw(a, b); });
    grid.Configure(9, 9, 7);
    LinesGameModel game(settings, grid);
    game.Init(kInitNewGame, 300);

    int turns = 0;
    int64_t lastScore = 0;
    while (!game.GameOverPending() && turns < 5000) {
        const auto balls = Cells(grid.Points(), true);
        const auto free = Cells(grid.Points(), false);
        ASSERT_FALSE(balls.empty());
        ASSERT_FALSE(free.empty());
        // A random ball to a random cell it can reach; else try another pair.
        bool moved = false;
        for (int attempt = 0; attempt < 200 && !moved; ++attempt) {
            const GridPos from = balls[static_cast<size_t>(bot.Draw(0, static_cast<int>(balls.size())))];
            const GridPos to = free[static_cast<size_t>(bot.Draw(0, static_cast<int>(free.size())))];
            if (!grid.CalcTrace(from, to)) continue;
            grid.OnClickPoint(from);
            grid.OnClickPoint(to);
            ASSERT_TRUE(grid.MoveInFlight());
            grid.OnMoveEnd();
            moved = true;
        }
        if (!moved) break;  // every ball is walled in: a legal position, stop here
        ++turns;
        ASSERT_FALSE(grid.MoveInFlight());
        ASSERT_TRUE(grid.AllowNewAction() || game.GameOverPending());
        // No line of five is left standing after a move.
        LinesGridHelper helper;
        EXPECT_TRUE(helper.FindLines(grid.Points(), 9, 9, -1, -1, LinesBallType::red).empty())
            << "turn " << turns;
        EXPECT_LE(Balls(grid.Points()), 81);
        EXPECT_GE(game.Score(), lastScore);
        lastScore = game.Score();
        // The saved game is the board as it stands.
        const auto saved = ParseBoardSnapshot(settings.GetLastSave().value_or(""));
        ASSERT_TRUE(saved.has_value());
        if (!game.GameOverPending()) {
            EXPECT_EQ(saved->score, game.Score());
        }
    }
    EXPECT_GT(turns, 5);
    if (game.GameOverPending()) {
        EXPECT_EQ(grid.FreeCellCount(), 0);
        game.GameOverInvoke();
        EXPECT_FALSE(settings.IsHaveLastSave());
        EXPECT_FALSE(settings.PeekUndoSave().has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, BotGame, ::testing::Values(1u, 7u, 42u, 2024u));

}  // namespace
}  // namespace lines
