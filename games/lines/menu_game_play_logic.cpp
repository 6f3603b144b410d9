/*
 * Runs the game scene's menu for sound volume, table picture and ball skin. `Start` and `Show`
 * carry the stored settings into the audio manager and the controls, and the change handlers carry
 * the player's choice back to the game and the settings. Toggles and the bar are filled without
 * notifying, so showing stored values does not set off those handlers. Tables and balls are
 * handled by index, which ties the toggle lists, the names and the pictures to one shared order.
 */
#include "games/lines/menu_game_play_logic.h"

#include <string>

#include "engine/core/type_builder.h"
#include "engine/render/asset_field_traits.h"
#include "games/lines/lines_audio_manager.h"
#include "games/lines/lines_game.h"
#include "games/lines/lines_popups.h"
#include "games/lines/settings_controller.h"

namespace lines {

PA_DEFINE_TYPE(MenuGamePlayLogic, "lines.MenuGamePlayLogic", "lines.MenuGamePlayLogic") {
    b.Field("animator", &MenuGamePlayLogic::animator);
    b.Field("uiBlock", &MenuGamePlayLogic::uiBlock);
    b.Field("soundEffectsBar", &MenuGamePlayLogic::soundEffectsBar);
    b.Field("tableToggles", &MenuGamePlayLogic::tableToggles);
    b.Field("ballToggles", &MenuGamePlayLogic::ballToggles);
    b.Field("tableSprite", &MenuGamePlayLogic::tableSprite);
    b.Field("table_standard", &MenuGamePlayLogic::table_standard);
    b.Field("table_checker", &MenuGamePlayLogic::table_checker);
    b.Field("table_dark", &MenuGamePlayLogic::table_dark);
    b.Method("Show", &MenuGamePlayLogic::Show);
    b.Method("Hide", &MenuGamePlayLogic::Hide);
    b.Method("SaveSoundSettings", &MenuGamePlayLogic::SaveSoundSettings);
    b.Method("OnScroll", &MenuGamePlayLogic::OnScroll);
    b.Method("OnChange1", &MenuGamePlayLogic::OnChange1);
    b.Method("OnChange2", &MenuGamePlayLogic::OnChange2);
    b.Method("OnChange3", &MenuGamePlayLogic::OnChange3);
    b.Method("OnChangeBall1", &MenuGamePlayLogic::OnChangeBall1);
    b.Method("OnChangeBall2", &MenuGamePlayLogic::OnChangeBall2);
    b.Method("OnChangeBall3", &MenuGamePlayLogic::OnChangeBall3);
    b.Method("ChangeToGem", &MenuGamePlayLogic::ChangeToGem);
}

namespace {
// The position is the toggle's index, so index 2 means "dark" or "gem". The texts must also be
// accepted by `MendSettings`, or the choice is lost at the next `Load`.
const char* const kTables[3] = {"standard", "checker", "dark"};
const char* const kBalls[3] = {"standard", "slick", "gem"};
}  // namespace

// Gives null for a toggle list shorter than three, which callers accept. Only the upper end is
// tested, so `i` must not be negative.
engine::Toggle* MenuGamePlayLogic::TableToggle(int i) const {
    return i < static_cast<int>(tableToggles.size()) ? tableToggles[static_cast<size_t>(i)].Get()
                                                     : nullptr;
}

engine::Toggle* MenuGamePlayLogic::BallToggle(int i) const {
    return i < static_cast<int>(ballToggles.size()) ? ballToggles[static_cast<size_t>(i)].Get()
                                                    : nullptr;
}

void MenuGamePlayLogic::Put(engine::Toggle* toggle, bool on) {
    if (toggle && toggle->isOn() != on) toggle->SetIsOnWithoutNotify(on);
}

// For "checker" the match is i = 1: toggle 1 goes on, 0 and 2 go off, and `table_checker` is
// shown. A name that matches nothing leaves toggles and picture as they are.
void MenuGamePlayLogic::ApplyTable() {
    SettingsController* settings = SettingsController::instance.Get();
    if (!settings) return;
    const std::string table = settings->Store().Table();
    for (int i = 0; i < 3; ++i) {
        if (table != kTables[i]) continue;
        for (int j = 0; j < 3; ++j) Put(TableToggle(j), j == i);
        // Must stay in the order of `kTables`. A picture that was not assigned leaves the current
        // one showing.
        const engine::SpritePtr pictures[3] = {table_standard, table_checker, table_dark};
        if (tableSprite && pictures[i]) tableSprite->sprite = pictures[i];
    }
}

void MenuGamePlayLogic::Start() {
    SettingsController* settings = SettingsController::instance.Get();
    if (!settings) return;
    // Sets the volume at scene start, so sounds follow the stored level even if the menu is never
    // opened.
    if (auto* ring = Linetk2dUIAudioManager::Instance())
        ring->volume = settings->Store().EffectsVolume();
    ApplyTable();
}

void MenuGamePlayLogic::Show() {
    if (SettingsController* settings = SettingsController::instance.Get()) {
        // Refreshes the bar from the settings on each opening; setting it silently keeps
        // `OnScroll` from running.
        if (soundEffectsBar) soundEffectsBar->SetValueWithoutNotify(settings->Store().EffectsVolume());
        ApplyTable();
    }
    UpdateTogglesBalls();
    SetPopupOpen(animator.Get(), gameObject(), true);
    if (uiBlock) uiBlock->SetActive(true);
}

// Closing is what stores the volume, since moving the bar changes only the live level.
void MenuGamePlayLogic::Hide() {
    SetPopupOpen(animator.Get(), gameObject(), false);
    if (uiBlock) uiBlock->SetActive(false);
    SaveSoundSettings();
}

// Without the bar there is no value to read, so the stored volume is kept. `Set` puts it in the
// preferences; unlike the toggle handlers, this does not call `Save`.
void MenuGamePlayLogic::SaveSoundSettings() {
    SettingsController* settings = SettingsController::instance.Get();
    if (!settings || !soundEffectsBar) return;
    settings->Store().SetEffectsVolume(soundEffectsBar->value());
    settings->Set();
}

// Makes a drag audible at once without writing the settings at every step.
void MenuGamePlayLogic::OnScroll() {
    if (!soundEffectsBar) return;
    if (auto* ring = Linetk2dUIAudioManager::Instance()) ring->volume = soundEffectsBar->value();
}

void MenuGamePlayLogic::OnChangeTable(int index) {
    engine::Toggle* toggle = TableToggle(index);
    // A call for a toggle that is off changes nothing, so when one goes off and another on, only
    // the newly chosen one is applied and stored.
    if (!toggle || !toggle->isOn()) return;
    const engine::SpritePtr pictures[3] = {table_standard, table_checker, table_dark};
    if (tableSprite && pictures[index]) tableSprite->sprite = pictures[index];
    if (SettingsController* settings = SettingsController::instance.Get()) {
        settings->Store().SetTable(kTables[index]);
        settings->Set();
        settings->Save();
    }
}

// Changes the balls on the board first, then stores the skin. In a scene without a `LinesGame` the
// choice is still stored.
void MenuGamePlayLogic::OnChangeBall(int index) {
    engine::Toggle* toggle = BallToggle(index);
    if (!toggle || !toggle->isOn()) return;
    if (LinesGame* game = LinesGame::instance.Get()) game->ChangeBalls(kBalls[index]);
    if (SettingsController* settings = SettingsController::instance.Get()) {
        settings->Store().SetBalls(kBalls[index]);
        settings->Set();
        settings->Save();
    }
}

// Matches the toggles to the stored skin silently; a notifying change would apply and save the
// same skin again. An unknown name leaves them untouched.
void MenuGamePlayLogic::UpdateTogglesBalls() {
    SettingsController* settings = SettingsController::instance.Get();
    if (!settings) return;
    const std::string balls = settings->Store().Balls();
    for (int i = 0; i < 3; ++i) {
        if (balls != kBalls[i]) continue;
        for (int j = 0; j < 3; ++j) Put(BallToggle(j), j == i);
    }
}

void MenuGamePlayLogic::ChangeToGem() {
    SettingsController* settings = SettingsController::instance.Get();
    if (!settings) return;
    // The flag is cleared and flushed before the skin changes, so the free choice is used up even
    // if the gem toggle is missing or already on.
    if (settings->Store().FirstClickGem()) {
        settings->Store().SetFirstClickGem(false);
        settings->Set();
        settings->Save();
        // The first choice of the gem skin is free: the toggle's own change
        // applies it.
        Put(BallToggle(0), false);
        // The other toggles go off silently, leaving the gem toggle's change as the one that
        // notifies.
        Put(BallToggle(1), false);
        if (engine::Toggle* gem = BallToggle(2); gem && !gem->isOn()) gem->set_isOn(true);
        return;
    }
    engine::Toggle* gem = BallToggle(2);
    // Later choices lead to the video offer instead, and none is shown while the gem toggle is
    // already on.
    if (gem && !gem->isOn())
        if (LinesGame* game = LinesGame::instance.Get()) game->ShowWatchVideoGemPopup();
}

}  // namespace lines
