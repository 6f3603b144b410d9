/*
 * Drives the settings screen: opening it redraws the sound icon and the draw mode ticks from the
 * managers that own those settings, and each change goes to its manager first and is then read
 * back for display. The three picker buttons close the screen and open a picker, while the back
 * button returns to the game or the home screen. IsPlayGame, set on opening, carries the place to
 * return to through all of these.
 */
#include "games/solitaire/main_setting_controller.h"

#include "engine/core/type_builder.h"
#include "engine/render/asset_field_traits.h"
#include "games/solitaire/audio_controller.h"
#include "games/solitaire/picker_controllers.h"
#include "games/solitaire/play_game_controller.h"
#include "games/solitaire/screen_group.h"
#include "games/solitaire/solute_home_controller.h"
#include "games/solitaire/solute_scene_manager.h"
#include "games/solitaire/solute_sound_manager.h"

namespace solitaire {

PA_DEFINE_TYPE(MainSettingController, "solitaire.MainSettingController", "solitaire.MainSettingController") {
    b.Field("MainSetting", &MainSettingController::MainSetting);
    b.Field("SoundBtn", &MainSettingController::SoundBtn);
    b.Field("SoundOn", &MainSettingController::SoundOn);
    b.Field("SoundOff", &MainSettingController::SoundOff);
    b.Field("OneDrawKlon", &MainSettingController::OneDrawKlon);
    b.Field("ThreeDrawKlon", &MainSettingController::ThreeDrawKlon);
    b.Field("Uncheck", &MainSettingController::Uncheck);
    b.Field("Checked", &MainSettingController::Checked);
    b.Field("IsPlayGame", &MainSettingController::IsPlayGame);
    b.Method("OnSoundClick", &MainSettingController::OnSoundClick);
    b.Method("ChangeDrawModeKlondike", &MainSettingController::ChangeDrawModeKlondike);
    b.Method("OnCardFaceClick", &MainSettingController::OnCardFaceClick);
    b.Method("OnBackGroundClick", &MainSettingController::OnBackGroundClick);
    b.Method("OnCardBackClick", &MainSettingController::OnCardBackClick);
    b.Method("OnBackClick", &MainSettingController::OnBackClick);
}

void MainSettingController::Awake() { Instance_ = engine::Handle<MainSettingController>(this); }

void MainSettingController::OnDestroy() {
    // A later Awake may have put another instance in the handle, and that one must not be cleared
    // here.
    if (Instance_.Get() == this) Instance_ = nullptr;
}

void MainSettingController::ShowMainSetting(bool isplaygame) {
    // Stored for later: the pickers receive it and OnBackClick chooses its target by it.
    IsPlayGame = isplaygame;
    ShowScreen(MainSetting.Get());
    CheckSound();
    CheckUiModeKlondike();
}

void MainSettingController::HideMainSetting() { HideScreen(MainSetting.Get(), {5000, 0}); }

// The qualified name is required, since the member IsShown hides the free function and would
// otherwise be called instead.
bool MainSettingController::IsShown() const { return solitaire::IsShown(MainSetting.Get()); }

void MainSettingController::OnSoundClick() {
    PlayButtonSound();
    if (auto* s = SoluteSoundManager::Instance()) s->OnOffSound();
    // Comes after the toggle, so the icon and the volume follow the new state.
    CheckSound();
}

void MainSettingController::CheckSound() {
    auto* s = SoluteSoundManager::Instance();
    // Without a sound manager the icon shows sound as on.
    const bool on = !s || s->IsOnAudio();
    if (auto* image = SoundBtn.Get()) image->sprite = on ? SoundOn : SoundOff;
    if (s) s->ApplyVolume();
}

void MainSettingController::CheckUiModeKlondike() {
    auto* m = SoluteSceneManager::Instance();
    // Mode 1 ticks the one-card option and every other value ticks the three-card one. A missing
    // manager counts as mode 1.
    const bool one = !m || m->GetGameMode() == 1;
    if (auto* i = OneDrawKlon.Get()) i->sprite = one ? Checked : Uncheck;
    if (auto* i = ThreeDrawKlon.Get()) i->sprite = one ? Uncheck : Checked;
}

void MainSettingController::ChangeDrawModeKlondike(int mode) {
    PlayButtonSound();
    if (auto* m = SoluteSceneManager::Instance()) m->SetGameMode(mode);
    // Reads the mode back from the manager, so the ticks show what it holds rather than what was
    // asked for.
    CheckUiModeKlondike();
}

namespace {
// A template because the pickers are reached through separate controller types; it needs only a
// Show that takes the IsPlayGame flag.
template <typename Picker>
void OpenPicker(MainSettingController& s, Picker* picker) {
    PlayButtonSound();
    s.HideMainSetting();
    if (picker) picker->Show(s.IsPlayGame);
}
}  // namespace

void MainSettingController::OnCardFaceClick() {
    auto* m = SoluteSceneManager::Instance();
    OpenPicker(*this, m ? m->m_CardFaceController.Get() : nullptr);
}

void MainSettingController::OnBackGroundClick() {
    auto* m = SoluteSceneManager::Instance();
    OpenPicker(*this, m ? m->m_BackGroundController.Get() : nullptr);
}

void MainSettingController::OnCardBackClick() {
    auto* m = SoluteSceneManager::Instance();
    OpenPicker(*this, m ? m->m_CardPackController.Get() : nullptr);
}

void MainSettingController::OnBackClick() {
    PlayButtonSound();
    HideMainSetting();
    if (IsPlayGame) {
        if (auto* play = PlayGameController::Instance()) play->ShowPlayGame();
    } else if (auto* home = SoluteHomeController::Instance()) {
        home->ShowHome(false);
    }
}

}  // namespace solitaire
