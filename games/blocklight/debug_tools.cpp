/*
 * Backs the development aids: switches that flip a static flag and rewrite their label, buttons
 * that unlock levels or open an alert, and readouts taken from the clock and the current level.
 * DebugTools gates them by deactivating its object, and with it the children, when the build is
 * not a debug one. ButtonClick stands apart from that gate and gives a button its click sound.
 */
#include "games/blocklight/debug_tools.h"

#include "games/blocklight/canvas_controller.h"
#include "games/blocklight/ui_generic_alert.h"

#include <cstdio>

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "games/blocklight/boosters.h"
#include "games/blocklight/game_level.h"
#include "games/blocklight/pelodu_sound_manager.h"
#include "games/blocklight/player_data.h"
#include "games/blocklight/skins.h"

namespace blocklight {

PA_DEFINE_TYPE(DebugTools, "DebugTools", "blocklight.DebugTools") {}
PA_DEFINE_TYPE(DebugToggleBoosters, "DebugToggleBoosters", "blocklight.DebugToggleBoosters") {
    b.Field("label", &DebugToggleBoosters::label);
    b.Method("Toggle", &DebugToggleBoosters::Toggle);
}
PA_DEFINE_TYPE(DebugToggleSkinLock, "DebugToggleSkinLock", "blocklight.DebugToggleSkinLock") {
    b.Field("label", &DebugToggleSkinLock::label);
    b.Method("Toggle", &DebugToggleSkinLock::Toggle);
}
PA_DEFINE_TYPE(DebugOpenAlert, "DebugOpenAlert", "blocklight.DebugOpenAlert") {
    b.Method("Open", &DebugOpenAlert::Open);
}
PA_DEFINE_TYPE(DebugUnlockAllLevels, "DebugUnlockAllLevels", "blocklight.DebugUnlockAllLevels") {
    b.Method("UnlockAllLevels", &DebugUnlockAllLevels::UnlockAllLevels);
}
PA_DEFINE_TYPE(DebugTimeScale, "DebugTimeScale", "blocklight.DebugTimeScale") {}
PA_DEFINE_TYPE(LevelIdDisplay, "LevelIdDisplay", "blocklight.LevelIdDisplay") {
    b.Field("uiText", &LevelIdDisplay::uiText);
}
PA_DEFINE_TYPE(ButtonClick, "blocklight.ButtonClick", "blocklight.ButtonClick") {
    b.Field("clipName", &ButtonClick::clipName);
}

void DebugTools::Awake() {
    // Nothing here switches the object on again.
    if (!engine::Application::IsDebugBuild()) gameObject()->SetActive(false);
}

void DebugToggleBoosters::Show() {
    if (label) label->set_text(std::string("Boosters: ") + (BoosterABTestConfig::AreBoostersActive ? "True" : "False"));
}
void DebugToggleBoosters::Toggle() {
    // The flag is static and shared, so the label is written after each flip and again on
    // enabling, in case it changed in between.
    BoosterABTestConfig::AreBoostersActive = !BoosterABTestConfig::AreBoostersActive;
    Show();
}

void DebugToggleSkinLock::Show() {
    if (label) label->set_text(std::string("Skin Unlock: ") + (SkinUnlockToggle::IsOn ? "True" : "False"));
}
void DebugToggleSkinLock::Toggle() {
    SkinUnlockToggle::IsOn = !SkinUnlockToggle::IsOn;
    Show();
}

void DebugUnlockAllLevels::UnlockAllLevels() { PlayerData::Instance().UnlockAllLevels(); }

void DebugOpenAlert::Open() {
    UI_GenericAlert* alert = CanvasController::GenericAlert();
    if (!alert) return;
    // Adds one to count from one and one more for the following level: index 4 gives "6".
    std::string next = std::to_string(PlayerData::Instance().unlockedLevelIdx() + 2);
    // Only the second button carries an action, which opens the level list.
    alert->Open(AlertTypes{}, AlertButton{}, AlertButton{[] { CanvasController::Open(CanvasController::Panels::Levels); }},
                [] {}, true, {}, {next});
}

void DebugTimeScale::Update() {
    if (auto* t = GetComponent<engine::Text>()) {
        char buf[32];
        // A time scale of 1 reads "time 1.00"; snprintf cuts longer output to the buffer.
        std::snprintf(buf, sizeof buf, "time %.2f", engine::World::Current().time().timeScale);
        t->set_text(buf);
    }
}

void LevelIdDisplay::Show() {
    engine::Text* t = uiText ? uiText.Get() : GetComponent<engine::Text>();
    // Skips the write while the text is hidden, since Update comes here each frame.
    if (!t || !t->gameObject()->activeInHierarchy()) return;
    GameLevel* level = GameLevel::Current();
    // With no level the text is cleared, so an old uid does not linger.
    t->set_text(level ? level->uid : std::string());
}

void ButtonClick::Start() {
    if (auto* b = GetComponent<engine::Button>()) {
        // The listener holds a handle, so a click after this component is gone does nothing.
        engine::Handle<ButtonClick> self(this);
        b->onClick.AddListener([self] {
            if (self) self.Get()->Play();
        });
    }
}

void ButtonClick::Play() {
    auto* b = GetComponent<engine::Button>();
    // Play is public and can be called without a click, so a disabled button is checked here as
    // well. An object without a button still plays the sound.
    if (b && !b->IsInteractable()) return;
    PeloduSoundManager::PlaySound(clipName.empty() ? defaultClip : clipName);
}

}  // namespace blocklight
