/*
 * Turns a game index into a call on that game's hook, for a granted reward or a failed video. Zero
 * and up name a game, while a negative index names a hub entry to unlock: -3 unlocks entry 3.
 * Hooks are looked up at the moment of the call, so a reward whose game is not registered is
 * dropped rather than kept for later.
 */
#include "services/ads/reward_routing.h"

#include <string>

#include "engine/analytics/analytics.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "services/hooks/game_hooks.h"
#include "services/hooks/race_reward_selector.h"
#include "services/hub/check_unlock_mini_game.h"
#include "services/hub/unlock_string.h"
#include "services/toast/my_tip_view.h"

namespace services {
namespace {

void Absent(const char* game, int index) {
    engine::Log::Warning(engine::Concat("Ads: a video reward for game ", index, " found no live ",
                                        game, "; nothing paid"));
}

// The new unlock string is stored before MainMenu is loaded, so the scene starts with the entry
// already unlocked. Without a world only the scene load is skipped; the unlock is still stored.
void Unlock(int entry) {
    CheckUnlockMiniGame::Set_IsUnlockMiniGame(
        WithUnlocked(CheckUnlockMiniGame::_IsUnlockMiniGame(), entry));
    if (engine::World* world = engine::World::CurrentOrNull()) world->LoadScene("MainMenu");
    MyTipView::ShowTips("GAME UNLOCKED!", 2);
    engine::Analytics::LogEvent("Unlock", "UNLOCK", std::to_string(entry));
}

void MazeWin() {
    auto& slot = GameHooks::maze();
    MazeRewardHook* maze = slot.Registered();
    // The registered hook is preferred; the scene search runs only when there is none, and an
    // error is logged if both fail.
    if (!maze) {
        // The maze's scene-singleton lookup: a scene search, else none.
        maze = slot.Find();
        if (maze) engine::Log::Warning("WorldManager found by a scene search");
    }
    if (!maze) {
        engine::Log::Error("Not found instance of SINGLETON object!!!");
        return;
    }
    maze->WinGame();
}

}  // namespace

void RouteReward(int index) {
    if (index < 0) {
        Unlock(-index);
        return;
    }
    switch (index) {
        case 2:
            MazeWin();
            break;
        case 3:
            if (SnakeContinueHook* snake = GameHooks::snake().Registered())
                snake->Continue();
            else
                Absent("snake game", index);
            break;
        case 1:
            // Only a live puzzle manager: looking one up must never create it.
            if (BlocklightRewardHook* puzzle = GameHooks::blocklight().Registered())
                puzzle->RevivePlayer();
            else
                Absent("block-lighting puzzle", index);
            break;
        case 0:
            if (RaceRewardHook* race = GameHooks::race().Registered()) {
                // Selector value 1 pays a fixed 100 gold; any other value leaves the reward to the
                // race itself.
                if (RaceRewardSelector::_indexVideoReward == 1)
                    race->AddGold(100);
                else
                    race->VideoReWard();
            } else {
                Absent("race", index);
            }
            break;
        case 5:
            if (LinesUndoHook* lines = GameHooks::lines().Registered())
                lines->AddUndoForVideo();
            else
                Absent("colour-lines game", index);
            break;
        case 4:
            // The solitaire's home button opens the colour-lines menu with
            // index 4 still set; an undo video watched there must pay.
            if (LinesUndoHook* lines = GameHooks::lines().Registered()) lines->AddUndoForVideo();
            break;
        // An index with no case, such as 6, pays nothing and logs nothing.
        default:
            break;
    }
}

void RouteRewardFailure(int index) {
    if (index < 0) {
        MyTipView::ShowTips("WATCH VDEO TO UNLOCKED!", 2);
        return;
    }
    // Of the games, only the puzzle at index 1 reacts to a failed video: its game-ended screen
    // opens as not won. The others carry on unchanged.
    if (index != 1) return;
    if (BlocklightRewardHook* puzzle = GameHooks::blocklight().Registered())
        puzzle->OpenGameEnded(false);
    else
        Absent("block-lighting puzzle", index);
}

}  // namespace services
