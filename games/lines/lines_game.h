#pragma once
// The colour-lines game component, as far as the hub uses it so far: the
// reward routing refills the undo counter. The settings singleton outlives
// the game's scenes; the way back to the hub clears it.
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "services/hooks/game_hooks.h"

namespace lines {

class LinesGame : public engine::Component, public services::LinesUndoHook {
    PA_TYPE(LinesGame, engine::Component)
public:
    static engine::Handle<LinesGame> instance;
    engine::Handle<engine::GameObject> popupUndo;
    int undoCount = 0;  // the undo button's counter

    void AddUndoForVideo() override;

    void Awake() override;
    void OnDestroy() override;
};

class SettingsController : public engine::Component {
    PA_TYPE(SettingsController, engine::Component)
public:
    static engine::Handle<SettingsController> instance;

    void Awake() override;
};

void InstallHubHooks();

}  // namespace lines
