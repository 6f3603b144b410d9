/*
 * Defines the contract between a popup and its users: callers use Display and ClosePopup, while
 * subclasses hook in through OnStart and OnClosePopup. UThemesScreen replaces Display itself, so
 * closing can lead to a theme load. USettings is not a popup but the component that opens two of
 * them, through base-class handles.
 */
#pragma once
// The popups of the game scene: the base with its show animation, the
// themes popup with one button per theme, and the settings popup.
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "games/maze/theme_data.h"
#include "toolkit/template_event.h"
#include "toolkit/u_toggle_button.h"

namespace maze {

class PlayerAccount;

class UAnimatedPopup : public engine::Component {
    PA_TYPE(UAnimatedPopup, engine::Component)
  public:
    std::vector<engine::Handle<engine::Button>> closePopupButton;
    // True means closable, not merely visible: it stays false while a show animation plays.
    bool IsDisplaying() const { return _isDisplaying; }

    virtual void Display(bool isOn);
    void ClosePopup();
    // The end event of the show animation; a popup without one is ready at once.
    void Animator_OnPopupDisplayAnimationFinished() { _isDisplaying = true; }

    void Start() override;

  protected:
    virtual void OnStart() {}
    // Called after Display(false) returns, even when an override kept the popup open.
    virtual void OnClosePopup() {}
    bool _isDisplaying = false;
};

class USelectThemeButton : public engine::Component {
    PA_TYPE(USelectThemeButton, engine::Component)
  public:
    // Sent as it is with the click event; a null theme makes UThemesScreen close without loading.
    ThemeDataPtr targetTheme;
    engine::Handle<engine::Image> mainImage;
    engine::Handle<engine::Image> selectedImage;
    toolkit::TemplateEvent<ThemeDataPtr> onThemeSelectedEvent;

    void OnButtonClick() { onThemeSelectedEvent.Invoke(targetTheme); }
    void UpdateState(bool isSelected);
    void Awake() override;

  private:
    engine::Handle<engine::Button> _button;
};

class UThemesScreen : public UAnimatedPopup {
    PA_TYPE(UThemesScreen, UAnimatedPopup)
  public:
    std::vector<engine::Handle<USelectThemeButton>> selectThemeButtons;
    // The choice made in this popup. It can differ from DataManager's current theme, and that
    // difference triggers the load.
    ThemeDataPtr SelectedTheme;

    void OnThemeSelected(ThemeDataPtr theme);
    void UpdateUI();
    void Display(bool isOn) override;

  protected:
    void OnStart() override;
};

class USettings : public engine::Component {
    PA_TYPE(USettings, engine::Component)
  public:
    engine::Handle<engine::GameObject> themesAttentionMarker;
    engine::Handle<engine::Button> settingsButton;
    engine::Handle<toolkit::UToggleButton> sfxButton;
    engine::Handle<toolkit::UToggleButton> vibroButton;
    engine::Handle<toolkit::UToggleButton> darkModeButton;
    engine::Handle<engine::Button> themesButton;
    engine::Handle<UAnimatedPopup> settingsPopup;
    engine::Handle<UAnimatedPopup> themesPopup;

    void OpenSettingsPopup();
    // Has a bool parameter only to fit the toggle event's signature.
    void UpdateUI(bool value);
    void OnThemeButtonClick();
    void Start() override;

  private:
    engine::Handle<PlayerAccount> _playerAccount;
};

}  // namespace maze
