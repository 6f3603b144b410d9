/*
 * Checks the movement rules on plain data, without a scene: first whether one token can move, then
 * what a throw means for a seat's four tokens.
 */
#include "games/ludo/movable_tokens.h"

#include <gtest/gtest.h>

namespace ludo {
namespace {

TEST(MovableTokensTest, MovableByPositionAndDice) {
    struct Case {
        int position, dice;
        bool movable;
    };
    // A token in the yard, at -1, needs a 6. On the track, position plus dice may not pass 56: 53
    // + 3 fits, 53 + 4 does not. A token at -2 can move even with a 1.
    const Case cases[] = {
        {-1, 6, true},  {-1, 5, false}, {-1, 1, false}, {0, 6, true},   {50, 6, true},
        {53, 3, true},  {53, 4, false}, {55, 1, true},  {55, 2, false}, {56, 1, false},
        {56, 6, false}, {-2, 1, true},  {-2, 6, true},  {51, 5, true},  {51, 6, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsTokenMovable(c.position, c.dice), c.movable)
            << "position " << c.position << " dice " << c.dice;
    }
}

TEST(MovableTokensTest, WhatTheThrowLeadsTo) {
    struct Case {
        const char* name;
        std::array<int, 4> tokens;
        int dice;
        MovableAction action;
        std::vector<int> movable;
        int autoToken;
    };
    // Tokens on one square count as a single choice, so {-1, 10, -1, 10} with a 3 moves token 1 at
    // once. autoToken is -1 when nothing moves or the player must pick. A 6 without a move still
    // earns another throw.
    const Case cases[] = {
        {"all in the yard, a 6: token 0 comes out",
         {-1, -1, -1, -1},
         6,
         MovableAction::MoveAtOnce,
         {0, 1, 2, 3},
         0},
        {"all in the yard, a 3", {-1, -1, -1, -1}, 3, MovableAction::NoMoveChangeTurn, {}, -1},
        {"stuck near home with a 6", {56, 56, 53, 54}, 6, MovableAction::NoMoveThrowAgain, {}, -1},
        {"one movable token", {56, 10, -1, -1}, 3, MovableAction::MoveAtOnce, {1}, 1},
        {"two on one square, nothing else",
         {-1, 10, -1, 10},
         3,
         MovableAction::MoveAtOnce,
         {1, 3},
         1},
        {"a real choice", {10, 20, -1, 56}, 3, MovableAction::ChooseToken, {0, 1}, -1},
        {"yard and track with a 6", {-1, 20, -1, 56}, 6, MovableAction::ChooseToken, {0, 1, 2}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OfflinePlayerState seat;
        seat.tokenPositions = c.tokens;
        const auto result = CheckMovableToken(seat, c.dice);
        EXPECT_EQ(result.action, c.action);
        EXPECT_EQ(result.movableTokens, c.movable);
        EXPECT_EQ(result.autoToken, c.autoToken);
    }
}

}  // namespace
}  // namespace ludo
