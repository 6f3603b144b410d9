/*
 * The first instance loads the store, survives scene changes and becomes reachable through the
 * static handle. A later copy marks that survivor as no longer freshly opened and destroys its own
 * object without loading anything, so settings already in memory stay untouched.
 */
#include "games/lines/settings_controller.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/platform/application.h"
#include "games/lines/settings_dump.h"

namespace lines {

engine::Handle<SettingsController> SettingsController::instance;

PA_DEFINE_TYPE(SettingsController, "SettingsController", "lines.SettingsController") {
    b.Method("Set", &SettingsController::Set);
    b.Method("Save", &SettingsController::Save);
    b.Method("DelLastSave", &SettingsController::DelLastSave);
}

void SettingsController::Awake() {
    engine::Log::Info("SettingsController");
    if (SettingsController* first = instance.Get(); first && first != this) {
        first->_isFirstOpen = false;
        engine::Destroy(gameObject());
        engine::Log::Info("One SettingsController Destroyed");
        return;
    }
    // Loading comes before the handle is set, so code that finds the controller through it gets
    // settings that have been loaded.
    Load();
    engine::World::Current().KeepAcrossScenes(gameObject()->root());
    instance = this;
}

void SettingsController::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void SettingsController::Update() {
    if (engine::Application::IsDebugBuild() &&
        engine::World::Current().input().GetKeyDown(engine::KeyCode::S))
        WriteSettingsDump("C://settings.txt", store_->settings);
}

}  // namespace lines
