/*
 * Checks how a menu choice becomes the opening state of a Ludo game, and how leaving the game
 * undoes it. The tests fill an OfflineBoardChoice, pass it to SetBoard and read seats, colours,
 * names, roles and home-column access from the returned state. Seat ids index allPlayers directly,
 * while playerOnBoard lists the ids in play, which for two seats are 0 and 2. State and choice are
 * separate objects, so leaving a game takes one reset call for each.
 */
#include "games/ludo/board_setup.h"

#include <gtest/gtest.h>

namespace ludo {
namespace {

TEST(BoardSetupTest, SeatsAndColoursInPlay) {
    struct Case {
        int playerSize, colour;
        std::vector<int> seats;
        std::vector<int> colours;
    };
    // A seat's colour is the chosen colour plus the seat id, modulo 4: colour 3 with seats 0 and 2
    // gives 3 and (3 + 2) % 4 = 1. Size 1 is raised to 2 and size 7 lowered to 4, while colour 5
    // falls back to 0 instead of wrapping to 1.
    const Case cases[] = {
        {2, 0, {0, 2}, {0, 2}},        // red against green
        {2, 3, {0, 2}, {3, 1}},        // blue against yellow
        {3, 1, {0, 1, 2}, {1, 2, 3}},  // yellow, green, blue
        {4, 2, {0, 1, 2, 3}, {2, 3, 0, 1}},
        {1, 0, {0, 2}, {0, 2}},  // out of range: two seats
        {7, 0, {0, 1, 2, 3}, {0, 1, 2, 3}},
        {2, 5, {0, 2}, {0, 2}},  // out of range: red
        {2, -1, {0, 2}, {0, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.playerSize << " seats, colour " << c.colour);
        OfflineBoardChoice choice;
        choice.playerSize = c.playerSize;
        choice.boardSpriteIndex = c.colour;
        const auto state = SetBoard(choice);
        EXPECT_EQ(state.playerOnBoard, c.seats);
        std::vector<int> colours;
        for (int id : state.playerOnBoard) colours.push_back(state.allPlayers[id].colorIndex);
        EXPECT_EQ(colours, c.colours);
        EXPECT_EQ(state.currentPlayerTurn, 0);
        EXPECT_EQ(state.currentPlayerTurnIndex, 0);
        for (int id : state.playerOnBoard) {
            EXPECT_EQ(state.allPlayers[id].tokenPositions, (std::array<int, 4>{-1, -1, -1, -1}));
            EXPECT_EQ(state.allPlayers[id].last2DiceValueArray, (std::array<int, 2>{-1, -1}));
        }
    }
}

TEST(BoardSetupTest, NamesAndRoles) {
    OfflineBoardChoice vsComputer;
    vsComputer.currentGamePlayWithLocalOrComputer =
        OfflineGamePlayWithLocalOrComputer::WITH_COMPUTER_PLAYER;
    vsComputer.playerSize = 4;
    // These names must not show up in the result: against the computer, seats are named by role.
    vsComputer.localPlayerNames = {"Ann", "Bob", "Cy", "Di"};
    const auto four = SetBoard(vsComputer);
    const std::vector<std::string> names{"You", "Computer 1", "Computer 2", "Computer 3"};
    for (int id = 0; id < 4; ++id) {
        EXPECT_EQ(four.allPlayers[id].playerName, names[id]);
        EXPECT_EQ(four.allPlayers[id].playerMode,
                  id == 0 ? OfflinePlayerMode::LOCAL_PLAYER : OfflinePlayerMode::COMPUTER_PLAYER);
    }

    vsComputer.playerSize = 2;
    const auto two = SetBoard(vsComputer);
    // Computers are numbered in order of play, not by seat id, so seat 2 is Computer 1 when seat 1
    // is not in play.
    EXPECT_EQ(two.allPlayers[2].playerName, "Computer 1");

    OfflineBoardChoice local;
    local.playerSize = 3;
    local.localPlayerNames = {"Ann", "", "Cy", "Di"};
    const auto three = SetBoard(local);
    EXPECT_EQ(three.allPlayers[0].playerName, "Ann");
    EXPECT_EQ(three.allPlayers[1].playerName, "");
    EXPECT_EQ(three.allPlayers[2].playerName, "Cy");
    EXPECT_EQ(three.allPlayers[1].playerMode, OfflinePlayerMode::LOCAL_PLAYER);
}

TEST(BoardSetupTest, HomeColumnsByMode) {
    for (auto mode : {OfflineGamePlayMode::CLASSIC_MODE, OfflineGamePlayMode::QUICK_MODE}) {
        OfflineBoardChoice choice;
        choice.playerSize = 4;
        choice.offlineGamePlayMode = mode;
        const auto state = SetBoard(choice);
        for (int id : state.playerOnBoard) {
            // Classic mode opens the home column from the start, while quick mode begins with it
            // closed.
            EXPECT_EQ(state.allPlayers[id].isAllowToEnterTokenIntoHomePath,
                      mode == OfflineGamePlayMode::CLASSIC_MODE);
        }
    }
}

TEST(BoardSetupTest, BoardFitScale) {
    EXPECT_NEAR(BoardFitScale(1080, 2340), 0.8212f, 1e-4f);
    EXPECT_FLOAT_EQ(BoardFitScale(1536, 2048), 1.05f);
    // A width of zero gives the same 1.05 as the 3:4 screen above.
    EXPECT_FLOAT_EQ(BoardFitScale(0, 2048), 1.05f);
}

TEST(BoardSetupTest, LeavingTheGameResetsEverything) {
    OfflineBoardChoice choice;
    choice.playerSize = 4;
    choice.boardSpriteIndex = 3;
    auto state = SetBoard(choice);
    // Leaves moved tokens and a winner behind, so a reset that misses either of them is caught.
    state.allPlayers[1].tokenPositions = {5, 56, -1, -1};
    state.winPlayerList = {2};
    ResetOfflineGamePlayThings(state);
    ResetBoardChoice(choice);
    EXPECT_TRUE(state.playerOnBoard.empty());
    EXPECT_TRUE(state.winPlayerList.empty());
    EXPECT_EQ(state.currentPlayerTurn, -1);
    EXPECT_EQ(state.allPlayers[1].tokenPositions, (std::array<int, 4>{-1, -1, -1, -1}));
    EXPECT_FALSE(state.allPlayers[1].isAllowToEnterTokenIntoHomePath);
    EXPECT_EQ(choice.boardSpriteIndex, 0);
    EXPECT_EQ(choice.playerSize, 2);
}

}  // namespace
}  // namespace ludo
