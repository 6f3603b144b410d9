/*
 * Plays whole games in the real scene without a display. The menu path starts a game against the
 * computer, a small bot taps for the local seat, and the other seats play by themselves. After
 * each frame the token indexes are compared with a snapshot from the frame before, so that a
 * change can be checked against the rules. When the winner panel opens, its rows are compared with
 * the manager's finishing order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/math/random.h"
#include "engine/physics2d/collider2d.h"
#include "engine/ui/text.h"
#include "games/ludo/global_storage.h"
#include "games/ludo/token_move.h"
#include "ludo_scene_fixture.h"

namespace ludo {
namespace {

using testing::LudoSceneTest;

struct GameCase {
    int seats;
    OfflineGamePlayMode mode;
    int seed;
};

// The scene fixture is already a gtest Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class HeadlessGameTest : public LudoSceneTest, public ::testing::WithParamInterface<GameCase> {};

// The local seat's player: taps the dice when it may throw, else the first
// offered token, as the colliders allow.
bool BotTap(OfflinePlayerManager& seat) {
    OfflineDiceHandler* dice = seat.Dice();
    // The handler is called directly, with no hit test in between, so the bot itself checks the
    // collider that would otherwise let the click through.
    if (dice && dice->gameObject()->activeInHierarchy() && dice->collider()->enabled()) {
        dice->OnMouseUpAsButton();
        return true;
    }
    for (int t = 0; t < kTokensPerSeat; ++t) {
        OfflineTokenHandler* token = seat.Token(t);
        if (token && token->collider()->enabled()) {
            token->OnMouseUpAsButton();
            return true;
        }
    }
    return false;
}

TEST_P(HeadlessGameTest, PlaysToTheFinalRanking) {
    const GameCase c = GetParam();
    // Seeded before the game starts, so that draws made while it is set up repeat as well.
    engine::Random::InitState(c.seed);
    harness.dt = 0.1f;
    StartGame(true, c.seats, c.mode);
    const BoardTables& tables = GlobalStorage::Tables();

    std::vector<OfflinePlayerManager*> seats;
    for (auto& h : manager->playerOnBoard) seats.push_back(h.Get());
    ASSERT_EQ(static_cast<int>(seats.size()), c.seats);
    std::vector<std::array<int, 4>> last(seats.size());
    std::vector<bool> closed(seats.size());
    auto snapshot = [&] {
        for (size_t s = 0; s < seats.size(); ++s) {
            for (int t = 0; t < 4; ++t) last[s][static_cast<size_t>(t)] = seats[s]->Token(t)->currentPositionIndex;
            // Keeps the flag as it stood before the next frame, because a move has to be judged by
            // the state it began in. In classic mode the home path is never treated as closed.
            closed[s] = c.mode == OfflineGamePlayMode::QUICK_MODE && !seats[s]->isAllowToEnterTokenIntoHomePath;
        }
    };
    snapshot();
    int frames = 0;
    while (!menu->winnerPanel->activeSelf() && frames < 400000) {
        if (Current() == seats[0]) BotTap(*seats[0]);
        harness.Step();
        ++frames;
        for (size_t s = 0; s < seats.size(); ++s) {
            for (int t = 0; t < 4; ++t) {
                const int was = last[s][static_cast<size_t>(t)];
                const int now = seats[s]->Token(t)->currentPositionIndex;
                if (was == now) continue;
                // Read after the step, so the check relies on the turn not passing on within the
                // frame in which an index changes.
                const bool mover = seats[s] == Current();
                // A token returns to the start only by capture, so its owner must not be the seat
                // in turn, and the square it left must not be a safe one.
                if (now == START_POSITION) {
                    // Captured: only another seat's token, only off the safe squares.
                    ASSERT_FALSE(mover);
                    ASSERT_FALSE(CheckIsTokenAtSafePosition(
                        tables, GetGlobalPosition(tables, seats[s]->playerId, was)));
                } else if (now == FINAL_POSITION && c.mode == OfflineGamePlayMode::QUICK_MODE &&
                           was != FINAL_POSITION) {
                    // Quick mode: the whole seat goes home with its first token.
                } else {
                    ASSERT_TRUE(mover) << "seat " << seats[s]->playerId << " moved out of turn";
                    // The index takes the whole throw in one change, not square by square, so a
                    // single comparison with the rule's target is enough.
                    ASSERT_EQ(now, TokenTargetIndex(was, OfflineDiceHandler::diceValue, closed[s]))
                        << "seat " << seats[s]->playerId << " token " << t << " from " << was;
                }
            }
        }
        // Taken after the comparisons, so the next frame is measured against this one.
        snapshot();
    }
    ASSERT_TRUE(menu->winnerPanel->activeSelf()) << "no end after " << frames << " frames";

    // Every seat once, in finishing order.
    ASSERT_EQ(static_cast<int>(manager->winPlayerList.size()), c.seats);
    std::set<std::string> names;
    // The list has four rows whatever the seat count; with two seats, rows 2 and 3 must be off.
    for (int k = 0; k < 4; ++k) {
        engine::GameObject* row = menu->winnerListImages[static_cast<size_t>(k)].Get();
        ASSERT_EQ(row->activeSelf(), k < c.seats);
        if (k >= c.seats) continue;
        const std::string shown = row->transform()->GetChild(0)->GetComponent<engine::Text>()->text();
        EXPECT_EQ(shown, manager->winPlayerList[static_cast<size_t>(k)]->playerName);
        names.insert(shown);
    }
    EXPECT_EQ(static_cast<int>(names.size()), c.seats);
    // A classic game ends with the last seat still short of home. Quick mode is left out, since
    // there a seat's tokens go home together.
    EXPECT_FALSE(manager->winPlayerList.back()->CheckIsAllTokenAtFinalPosition() &&
                 c.mode == OfflineGamePlayMode::CLASSIC_MODE);
}

INSTANTIATE_TEST_SUITE_P(
    SeatsAndModes, HeadlessGameTest,
    ::testing::Values(GameCase{2, OfflineGamePlayMode::CLASSIC_MODE, 3},
                      GameCase{3, OfflineGamePlayMode::CLASSIC_MODE, 5},
                      GameCase{4, OfflineGamePlayMode::CLASSIC_MODE, 7},
                      GameCase{2, OfflineGamePlayMode::QUICK_MODE, 11},
                      GameCase{3, OfflineGamePlayMode::QUICK_MODE, 13},
                      GameCase{4, OfflineGamePlayMode::QUICK_MODE, 17}));

}  // namespace
}  // namespace ludo
