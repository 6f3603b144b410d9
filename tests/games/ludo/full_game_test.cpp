/*
 * Plays whole four-seat games on the rules alone, without a scene, using a seeded draw. A board of
 * computer seats is built, throws are played until the rules report the end, and the board is
 * checked after each throw. The ranking and the final token positions are then judged, and the
 * same seed is played again to show that the draw alone decides the game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "games/ludo/board_setup.h"
#include "games/ludo/turn_flow.h"
#include "ludo_test_fixtures.h"

namespace ludo {
namespace {

using testing::SeededDraw;

// The board is held by value, so it stays valid after the rules object local to PlayToTheEnd is
// gone.
struct GameResult {
    int throws = 0;
    std::vector<int> ranking;
    LudoBoardState finalState;
};

LudoRules FourComputerSeats(OfflineGamePlayMode mode) {
    OfflineBoardChoice choice;
    choice.playerSize = 4;
    choice.offlineGamePlayMode = mode;
    choice.currentGamePlayWithLocalOrComputer =
        OfflineGamePlayWithLocalOrComputer::WITH_COMPUTER_PLAYER;
    auto state = SetBoard(choice);
    // Seat 0 is made a computer seat by hand, so the playout does not depend on the mode SetBoard
    // gave it.
    state.allPlayers[0].playerMode = OfflinePlayerMode::COMPUTER_PLAYER;
    return LudoRules(state);
}

// Tokens of different seats never share an unsafe track square.
void ExpectBoardSound(const LudoRules& rules) {
    const auto& state = rules.State();
    const auto& storage = rules.Storage();
    std::vector<std::pair<int, int>> occupied;  // global id, seat
    for (int seat : state.playerOnBoard) {
        for (int index : state.allPlayers[seat].tokenPositions) {
            ASSERT_TRUE(index >= -2 && index <= FINAL_POSITION) << index;
            // Local indexes count from each seat's own start, so they are turned into shared track
            // numbers before seats are compared. Anything outside 0 to 51 is not on the shared
            // track and is skipped.
            const int g = GetGlobalPosition(storage, seat, index);
            if (g >= 0 && g < 52 && !CheckIsTokenAtSafePosition(storage, g))
                occupied.emplace_back(g, seat);
        }
    }
    // Every entry also meets itself and its own seat's tokens; the seat comparison lets those
    // through, so a seat may stack its tokens.
    for (const auto& [g, seat] : occupied) {
        for (const auto& [g2, seat2] : occupied) {
            ASSERT_FALSE(g == g2 && seat != seat2)
                << "seats " << seat << " and " << seat2 << " share unsafe square " << g;
        }
    }
}

GameResult PlayToTheEnd(OfflineGamePlayMode mode, uint64_t seed) {
    LudoRules rules = FourComputerSeats(mode);
    const RangeDraw draw = SeededDraw(seed);
    GameResult result;
    // The cap of 20000 throws ends a game that never finishes; the caller then sees isGameOver
    // still false and reports the throw count.
    while (!rules.State().isGameOver && result.throws < 20000) {
        const ThrowRecord record = PlayThrow(rules, draw);
        ++result.throws;
        EXPECT_GE(record.diceValue, 1);
        EXPECT_LE(record.diceValue, 6);
        ExpectBoardSound(rules);
        // A failed ASSERT leaves only ExpectBoardSound, so the loop has to ask for it and stop
        // itself.
        if (::testing::Test::HasFatalFailure()) break;
    }
    result.ranking = rules.State().winPlayerList;
    result.finalState = rules.State();
    return result;
}

class FullGameTest : public ::testing::TestWithParam<std::tuple<OfflineGamePlayMode, uint64_t>> {};

TEST_P(FullGameTest, FourComputerSeatsPlayToACompleteRanking) {
    const auto [mode, seed] = GetParam();
    const GameResult game = PlayToTheEnd(mode, seed);
    ASSERT_TRUE(game.finalState.isGameOver) << "no end after " << game.throws << " throws";
    ASSERT_EQ(game.ranking.size(), 4u);
    EXPECT_EQ(std::set<int>(game.ranking.begin(), game.ranking.end()), (std::set<int>{0, 1, 2, 3}));
    // The first three places must have brought all four tokens home. The game stops once they
    // have, so the seat in last place still has at least one token short of the end.
    for (size_t place = 0; place < 3; ++place) {
        const auto& tokens = game.finalState.allPlayers[game.ranking[place]].tokenPositions;
        EXPECT_TRUE(
            std::all_of(tokens.begin(), tokens.end(), [](int i) { return i == FINAL_POSITION; }))
            << "place " << place;
    }
    const auto& last = game.finalState.allPlayers[game.ranking[3]].tokenPositions;
    EXPECT_FALSE(std::all_of(last.begin(), last.end(), [](int i) { return i == FINAL_POSITION; }));

    // The same seed replays the same game.
    const GameResult replay = PlayToTheEnd(mode, seed);
    EXPECT_EQ(replay.throws, game.throws);
    EXPECT_EQ(replay.ranking, game.ranking);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, FullGameTest,
    ::testing::Values(std::make_tuple(OfflineGamePlayMode::CLASSIC_MODE, uint64_t{1}),
                      std::make_tuple(OfflineGamePlayMode::CLASSIC_MODE, uint64_t{20240607}),
                      std::make_tuple(OfflineGamePlayMode::QUICK_MODE, uint64_t{7})));

}  // namespace
}  // namespace ludo
