#pragma once
// What the hub's reward routing and back-to-hub reset call in the mini-games.
// Each game's class implements its hook and registers while it is live.
#include <functional>

#include "services/hooks/hook_slot.h"

namespace services {

class BlocklightRewardHook {
public:
    virtual ~BlocklightRewardHook() = default;
    virtual void RevivePlayer() = 0;
    virtual void OpenGameEnded(bool won) = 0;
};

class RaceRewardHook {
public:
    virtual ~RaceRewardHook() = default;
    virtual void AddGold(int amount) = 0;  // through the gold property
    virtual void VideoReWard() = 0;
};

class MazeRewardHook {
public:
    virtual ~MazeRewardHook() = default;
    virtual void WinGame() = 0;
};

class SnakeContinueHook {
public:
    virtual ~SnakeContinueHook() = default;
    virtual void Continue() = 0;
};

class LinesUndoHook {
public:
    virtual ~LinesUndoHook() = default;
    virtual void AddUndoForVideo() = 0;
};

struct GameHooks {
    static HookSlot<BlocklightRewardHook>& blocklight();
    static HookSlot<RaceRewardHook>& race();
    static HookSlot<MazeRewardHook>& maze();  // falls back to a scene search
    static HookSlot<SnakeContinueHook>& snake();
    static HookSlot<LinesUndoHook>& lines();

    // Back-to-hub clean-ups a game registers: the race's ordered singleton
    // reset and the colour-lines settings reference. Empty: nothing to do.
    static std::function<void()>& raceReset();
    static std::function<void()>& linesSettingsReset();
};

}  // namespace services
