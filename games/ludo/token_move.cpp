/*
 * Computes token movement as path indices without touching the board: where a move ends, which
 * squares it passes and how a captured token returns. The target and the walk follow the same wrap
 * rules and must be changed together.
 */
#include "games/ludo/token_move.h"

#include "games/ludo/board_indices.h"

namespace ludo {

int TokenTargetIndex(int currentIndex, int diceValue, bool homePathClosed) {
    int target = 0;
    if (currentIndex == START_POSITION) {
        target = 0;
    } else if (currentIndex == CIRCULAR_ROUND_LAST_POSITION) {
        // The wrap square comes just before index 0, so a throw of 3 ends on 2.
        target = diceValue - 1;
    } else {
        target = currentIndex + diceValue;
    }
    if (homePathClosed && target > kLastTrackIndex) {
        target = target == kLastTrackIndex + 1 ? CIRCULAR_ROUND_LAST_POSITION
                                               : currentIndex + diceValue - kTrackLength;
    }
    return target;
}

std::vector<int> TokenMoveWalk(int startIndex, int stepToMoveToken, bool homePathClosed) {
    std::vector<int> walk;
    int running = startIndex;
    for (int step = 0; step < stepToMoveToken; ++step) {
        // With the home column closed, 5 steps from 48 give 49, 50, the wrap square, 0, 1.
        running = running == CIRCULAR_ROUND_LAST_POSITION ? 0 : running + 1;
        // Steps beyond the path's end are left out, making the walk shorter than the throw.
        if (running >= kPathLength) continue;
        if (homePathClosed && running == kLastTrackIndex + 1)
            running = CIRCULAR_ROUND_LAST_POSITION;
        walk.push_back(running);
        if (startIndex == START_POSITION) break;
    }
    return walk;
}

std::vector<int> KillTokenWalkBack(int oldIndex) {
    std::vector<int> walk;
    int index = oldIndex == CIRCULAR_ROUND_LAST_POSITION ? kLastTrackIndex : oldIndex;
    // Index 0 is not listed: 3 gives 3, 2, 1, and 0 gives an empty walk.
    for (; index > 0; --index) walk.push_back(index);
    return walk;
}

}  // namespace ludo
