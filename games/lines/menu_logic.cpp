/*
 * Both menu buttons store an init command in the settings store and then load the same
 * "linegameplay" scene, so the command has to be written before the load. The static handle keeps
 * the first live instance, and a later copy destroys its own object. At start the stored data also
 * decides whether the continue button shows and how loud the audio ring is.
 */
#include "games/lines/menu_logic.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "games/lines/lines_audio_manager.h"
#include "games/lines/settings_controller.h"

namespace lines {

engine::Handle<MenuLogic> MenuLogic::instance;

PA_DEFINE_TYPE(MenuLogic, "lines.MenuLogic", "lines.MenuLogic") {
    b.Field("buttonContinue", &MenuLogic::buttonContinue);
    b.Method("NewGame", &MenuLogic::NewGame);
    b.Method("Continue", &MenuLogic::Continue);
}

void MenuLogic::Awake() {
    if (instance && instance.Get() != this) {
        engine::Destroy(gameObject());
        engine::Log::Info("One MenuLogic Destroyed");
        return;
    }
    instance = this;
}

void MenuLogic::OnDestroy() {
    // A duplicate being destroyed fails this test, so it cannot clear the handle of the surviving
    // instance.
    if (instance.Get() == this) instance = nullptr;
}

void MenuLogic::Start() {
    SettingsController* settings = SettingsController::instance.Get();
    // With no settings object the button is hidden, just as when no last save exists.
    if (buttonContinue)
        buttonContinue->gameObject()->SetActive(settings != nullptr && settings->IsHaveLastSave());
    if (settings)
        if (auto* ring = Linetk2dUIAudioManager::Instance())
            ring->volume = settings->Store().EffectsVolume();
}

void MenuLogic::NewGame() {
    if (SettingsController* settings = SettingsController::instance.Get())
        settings->Store().SetInitCommand(kInitNewGame);
    engine::World::Current().LoadScene("linegameplay");
}

void MenuLogic::Continue() {
    if (SettingsController* settings = SettingsController::instance.Get())
        settings->Store().SetInitCommand(kInitContinue);
    engine::World::Current().LoadScene("linegameplay");
}

}  // namespace lines
