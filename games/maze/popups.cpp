/*
 * Opens and closes popups and carries their choices into saved state. A popup accepts ClosePopup
 * only once it counts as displaying, which the base sets from its animation event and
 * UThemesScreen sets directly. A theme button raises its event with its theme, UThemesScreen
 * records the choice, and DataManager loads it if it differs from the current one. USettings
 * copies account values into the toggles at start, and afterwards copies the toggles back on each
 * change.
 */
#include "games/maze/popups.h"

#include "engine/anim/animator.h"
#include "engine/core/type_builder.h"
#include "engine/render/asset_field_traits.h"
#include "games/maze/data_manager.h"
#include "games/maze/player.h"
#include "games/maze/player_account.h"

namespace maze {

PA_DEFINE_TYPE(UAnimatedPopup, "UAnimatedPopup", "maze.UAnimatedPopup") {
    b.Field("closePopupButton", &UAnimatedPopup::closePopupButton);
    b.Method("ClosePopup", &UAnimatedPopup::ClosePopup);
    b.Method("Display", &UAnimatedPopup::Display);
    b.Method("Animator_OnPopupDisplayAnimationFinished", &UAnimatedPopup::Animator_OnPopupDisplayAnimationFinished);
}
PA_DEFINE_TYPE(USelectThemeButton, "USelectThemeButton", "maze.USelectThemeButton") {
    b.Field("targetTheme", &USelectThemeButton::targetTheme);
    b.Field("mainImage", &USelectThemeButton::mainImage);
    b.Field("selectedImage", &USelectThemeButton::selectedImage);
    b.Method("OnButtonClick", &USelectThemeButton::OnButtonClick);
}
PA_DEFINE_TYPE(UThemesScreen, "UThemesScreen", "maze.UThemesScreen") {
    b.Field("selectThemeButtons", &UThemesScreen::selectThemeButtons);
}
PA_DEFINE_TYPE(USettings, "USettings", "maze.USettings") {
    b.Field("themesAttentionMarker", &USettings::themesAttentionMarker);
    b.Field("settingsButton", &USettings::settingsButton);
    b.Field("sfxButton", &USettings::sfxButton);
    b.Field("vibroButton", &USettings::vibroButton);
    b.Field("darkModeButton", &USettings::darkModeButton);
    b.Field("themesButton", &USettings::themesButton);
    b.Field("settingsPopup", &USettings::settingsPopup);
    b.Field("themesPopup", &USettings::themesPopup);
    b.Method("OpenSettingsPopup", &USettings::OpenSettingsPopup);
    b.Method("OnThemeButtonClick", &USettings::OnThemeButtonClick);
}

// ---- popup base ----

void UAnimatedPopup::Start() {
    for (auto& b : closePopupButton)
        if (b) b->onClick.AddListener(this, &UAnimatedPopup::ClosePopup);
    // Runs after the close buttons are wired, so a derived popup that overrides OnStart instead of
    // Start keeps that wiring.
    OnStart();
}

// The flag drops first in both directions: while a show animation runs the popup is visible but
// not yet closable, and its end event sets the flag.
void UAnimatedPopup::Display(bool isOn) {
    _isDisplaying = false;
    gameObject()->SetActive(isOn);
    // Without a show animation to end it, the popup is ready at once.
    if (isOn && !GetComponent<engine::Animator>()) _isDisplaying = true;
}

// Ignores clicks until the popup is fully shown, which also makes a second click after closing
// harmless. Display is virtual, so a derived class decides what closing means.
void UAnimatedPopup::ClosePopup() {
    if (!_isDisplaying) return;
    Display(false);
    OnClosePopup();
}

// ---- themes ----

void USelectThemeButton::Awake() {
    _button = GetComponent<engine::Button>();
    if (_button) _button->onClick.AddListener(this, &USelectThemeButton::OnButtonClick);
}

void USelectThemeButton::UpdateState(bool isSelected) {
    if (selectedImage) selectedImage->gameObject()->SetActive(isSelected);
}

void UThemesScreen::OnStart() {
    for (auto& b : selectThemeButtons)
        if (b) b->onThemeSelectedEvent.AddListener(this, &UThemesScreen::OnThemeSelected);
    // The selection starts as the current theme, so closing without a choice finds no difference
    // and loads nothing.
    if (DataManager::HasInstance()) SelectedTheme = DataManager::GetInstance()->CurrentTheme();
    UpdateUI();
}

void UThemesScreen::UpdateUI() {
    // Themes are matched by id, not by pointer, so two objects for the same theme count as equal.
    // A missing theme on either side leaves the button unmarked.
    for (auto& b : selectThemeButtons)
        if (b) b->UpdateState(b->targetTheme && SelectedTheme && b->targetTheme->id == SelectedTheme->id);
}

void UThemesScreen::OnThemeSelected(ThemeDataPtr theme) {
    // The selection is stored before anything else, because both UpdateUI and Display compare
    // against it.
    SelectedTheme = theme;
    UpdateUI();
    DataManager* data = DataManager::HasInstance() ? DataManager::GetInstance() : nullptr;
    ThemeDataPtr current = data ? data->CurrentTheme() : nullptr;
    // Picking the theme already in use just closes the popup, as does a pick with no data manager
    // or no theme. With theme 2 current, picking 2 hides the popup and picking 3 loads theme 3.
    if (!data || !theme || (current && current->id == theme->id))
        Display(false);
    else
        data->LoadTheme(theme);
}

void UThemesScreen::Display(bool isOn) {
    DataManager* data = DataManager::HasInstance() ? DataManager::GetInstance() : nullptr;
    ThemeDataPtr current = data ? data->CurrentTheme() : nullptr;
    // Closing with a changed selection loads that theme and returns early, so the popup stays
    // active and still counts as displaying.
    if (!isOn && data && SelectedTheme && current && SelectedTheme->id != current->id) {
        data->LoadTheme(SelectedTheme);
        return;
    }
    gameObject()->SetActive(isOn);
    // Unlike the base, this marks the popup as ready at once, even if the object has an animator.
    _isDisplaying = isOn;
}

// ---- settings ----

void USettings::Start() {
    _playerAccount = PlayerAccount::GetOrCreateInstance();
    if (settingsButton) settingsButton->onClick.AddListener(this, &USettings::OpenSettingsPopup);
    if (settingsPopup) settingsPopup->Display(false);
    // Every toggle takes its stored value before anyone listens, so the load
    // never writes the settings back over themselves.
    if (sfxButton) sfxButton->SetIsOn(_playerAccount->IsSfxOn->Value());
    if (vibroButton) vibroButton->SetIsOn(_playerAccount->IsVibroOn->Value());
    if (darkModeButton) darkModeButton->SetIsOn(_playerAccount->IsDarkModeOn->Value());
    // The listeners go on after the values are in place, and a toggle missing from the scene is
    // skipped.
    for (auto* toggle : {sfxButton.Get(), vibroButton.Get(), darkModeButton.Get()})
        if (toggle) toggle->onValueChangedEvent.AddListener(this, &USettings::UpdateUI);
    UpdateUI(true);
    if (themesButton) themesButton->onClick.AddListener(this, &USettings::OnThemeButtonClick);
    if (themesAttentionMarker) themesAttentionMarker->SetActive(_playerAccount->ThemesAttentionMarkerDisplay->Value());
    if (Player::HasInstance() && Player::GetInstance()->controller)
        Player::GetInstance()->controller->onPlayerMovementStartedEvent.AddListener([](Tile*, Tile*, toolkit::EDirection) {});
}

void USettings::OpenSettingsPopup() {
    if (settingsPopup) settingsPopup->Display(true);
}

// One handler serves all three toggles. The passed value does not say which toggle changed, so it
// is ignored and every toggle present is read; a missing toggle leaves its stored setting as it
// was.
void USettings::UpdateUI(bool) {
    if (!_playerAccount) return;
    if (sfxButton) _playerAccount->IsSfxOn->SetValue(sfxButton->IsOn());
    if (vibroButton) _playerAccount->IsVibroOn->SetValue(vibroButton->IsOn());
    if (darkModeButton) _playerAccount->IsDarkModeOn->SetValue(darkModeButton->IsOn());
}

void USettings::OnThemeButtonClick() {
    // The flag is cleared in the account as well as on screen, because Start decides from the
    // stored value whether to show the marker.
    if (_playerAccount) _playerAccount->ThemesAttentionMarkerDisplay->SetValue(false);
    if (themesAttentionMarker) themesAttentionMarker->SetActive(false);
    if (themesPopup) themesPopup->Display(true);
}

}  // namespace maze
