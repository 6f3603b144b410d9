/*
 * Holds the one shared slot or callback per mini-game through which the hub reaches it. Each is a
 * function-local static, built on first use, so a game can register without depending on static
 * initialization order across files.
 */
#include "services/hooks/game_hooks.h"

namespace services {

HookSlot<BlocklightRewardHook>& GameHooks::blocklight() {
    static HookSlot<BlocklightRewardHook> slot;
    return slot;
}
HookSlot<RaceRewardHook>& GameHooks::race() {
    static HookSlot<RaceRewardHook> slot;
    return slot;
}
HookSlot<MazeRewardHook>& GameHooks::maze() {
    static HookSlot<MazeRewardHook> slot("WorldManager");
    return slot;
}
HookSlot<SnakeContinueHook>& GameHooks::snake() {
    static HookSlot<SnakeContinueHook> slot;
    return slot;
}
HookSlot<LinesUndoHook>& GameHooks::lines() {
    static HookSlot<LinesUndoHook> slot;
    return slot;
}
std::function<void()>& GameHooks::raceReset() {
    static std::function<void()> reset;
    return reset;
}
std::function<void()>& GameHooks::linesSettingsReset() {
    static std::function<void()> reset;
    return reset;
}

}  // namespace services
