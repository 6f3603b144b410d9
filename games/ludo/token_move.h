#pragma once
// Where a chosen token goes and the squares it passes (`OfflineTokenHandler.TokenTapped`
// and the `MakeTokenMove` / `KillToken` tasks compute these; the tasks animate them).
#include <vector>

namespace ludo {

// The target index of a move: 0 from the yard, index + dice otherwise, dice - 1
// from the wrap square. With the home column closed a target past 50 goes on
// round the track (51 is the wrap square).
int TokenTargetIndex(int currentIndex, int diceValue, bool homePathClosed);

// The running index after each step of a move of `stepToMoveToken` steps from
// `startIndex`, in order. A token leaving the yard takes one step only.
std::vector<int> TokenMoveWalk(int startIndex, int stepToMoveToken, bool homePathClosed);

// The path indices a captured token passes on its way back, before it reaches
// its yard spot; a token on the wrap square walks back from 50.
std::vector<int> KillTokenWalkBack(int oldIndex);

}  // namespace ludo
