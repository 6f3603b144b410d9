#include "games/lines/lines_game.h"

#include "engine/core/type_builder.h"

namespace lines {

engine::Handle<LinesGame> LinesGame::instance;
engine::Handle<SettingsController> SettingsController::instance;

PA_DEFINE_TYPE(LinesGame, "LinesGame", "lines.LinesGame") {
    b.Field("popupUndo", &LinesGame::popupUndo);
    b.Method("AddUndoForVideo", &LinesGame::AddUndoForVideo);
}

PA_DEFINE_TYPE(SettingsController, "SettingsController", "lines.SettingsController") {}

void LinesGame::Awake() {
    instance = this;
    services::GameHooks::lines().Register(this, this);
}

void LinesGame::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
    services::GameHooks::lines().Unregister(this);
}

void LinesGame::AddUndoForVideo() {
    if (popupUndo) popupUndo->SetActive(false);
    undoCount = 5;
}

void SettingsController::Awake() { instance = this; }

void InstallHubHooks() {
    engine::RegisterType<LinesGame>();
    engine::RegisterType<SettingsController>();
    services::GameHooks::linesSettingsReset() = [] { SettingsController::instance = nullptr; };
}

}  // namespace lines
