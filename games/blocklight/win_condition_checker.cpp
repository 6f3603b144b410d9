/*
 * Passes lit-state changes on to listeners and wins the current level when the rule in
 * AllRequiredLit holds. The flag and both events are static and outlive a level; Reset clears the
 * flag and the win listeners but leaves the lit listeners in place.
 */
#include "games/blocklight/win_condition_checker.h"

#include "engine/log/log.h"
#include "games/blocklight/block_controller.h"
#include "games/blocklight/game_level.h"
#include "games/blocklight/player_controller.h"
#include "games/blocklight/player_data.h"
#include "games/blocklight/win_rules.h"

namespace blocklight {

engine::Event<>& WinConditionChecker::OnLitChanged() {
    static engine::Event<> e;
    return e;
}
engine::Event<>& WinConditionChecker::OnWinGame() {
    static engine::Event<> e;
    return e;
}

void WinConditionChecker::Add(BlockController* block) {
    block->OnLitStateChanged.Remove(block, &BlockController::NotifyWinChecker);  // once per block
    block->OnLitStateChanged.Add(block, &BlockController::NotifyWinChecker);
}

void WinConditionChecker::OnLitStateChanged() {
    GameLevel* level = GameLevel::Current();
    // Once the game is over or the player is dead, a late change neither reaches listeners nor
    // wins the level.
    if (gameOver || (level && level->player && level->player->PlayerDead())) return;
    OnLitChanged().Raise();
    PlayerData::Instance().ValueWasUpdated();
    CheckWinCondition();
}

void WinConditionChecker::CheckWinCondition() {
    GameLevel* level = GameLevel::Current();
    if (!level || gameOver) return;
    std::vector<LitState> states;
    for (auto& b : level->blocks)
        if (b) states.push_back({b->IsLit(), b->mustBeListToWin});
    for (auto& b : level->explodeParts)
        if (b) states.push_back({b->IsLit(), b->mustBeListToWin});
    // AllRequiredLit is true for an empty list, so a level whose lists hold no live entry counts
    // as won.
    if (AllRequiredLit(states)) level->Win();
}

void WinConditionChecker::Reset() {
    OnWinGame().Clear();
    gameOver = false;
}

void WinConditionChecker::LoadNextLevel() {
    engine::Log::Info("Won game!");
    OnWinGame().Raise();
}

}  // namespace blocklight
