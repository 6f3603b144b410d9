#pragma once
// Listens to every block's lit state and wins the level once every block and
// explosion part that must be lit is lit.
#include "engine/core/events.h"

namespace blocklight {

class BlockController;

class WinConditionChecker {
public:
    static inline bool gameOver = false;
    static engine::Event<>& OnLitChanged();
    static engine::Event<>& OnWinGame();

    static void Add(BlockController* block);
    static void CheckWinCondition();
    static void Revive() { gameOver = false; }
    static void Reset();
    static void LoadNextLevel();
    static bool GameOver() { return gameOver; }

    // Run whenever a registered block turns lit or dark.
    static void OnLitStateChanged();
};

}  // namespace blocklight
