#pragma once
// The settings, pause, quit and information popups.
#include "engine/core/handle.h"
#include "games/blocklight/ui_popup.h"

namespace engine {
class Image;
class Button;
}  // namespace engine

namespace blocklight {

// Opens and closes at once, without the slides, so it never touches the
// animation count; opened from the game-ended popup it closes onto the menu.
class UI_Settings : public UI_Popup {
    PA_TYPE(UI_Settings, UI_Popup)
public:
    static inline bool openedFromGameEnded = false;
    engine::Handle<engine::Image> controlButton, soundBtnImage, musicBtnImage, vibrateBtnImage;
    float fadedButtonAlpha = 0.5f;

    void ToggleSound();
    void ToggleMusic();
    void ToggleControlTutorial();
    void ToggleVibrate();
    void Close();
    void RefreshImages();
    using UI_Popup::ClosePopup;
    void ClosePopup(std::function<void()> onComplete) override;

protected:
    bool UsesSlides() const override { return false; }
    void OnPopupEnabled() override { RefreshImages(); }
    void PopupUpdate() override {}
};

class UI_Pause : public UI_Popup {
    PA_TYPE(UI_Pause, UI_Popup)
public:
    enum class EndCloseAction { Resume = 0, Restart = 1, Home = 2, Settings = 3 };
    EndCloseAction _action = EndCloseAction::Resume;

    void OnClickResume();
    void OnClickClose() { OnClickResume(); }
    void OnClickReplay();
    void OnClickHome();
    void CloseAnimationComplete() override;

protected:
    void OnPopupEnabled() override { _action = EndCloseAction::Resume; }
};

// Popups that need nothing beyond opening and closing.
class UI_Info : public UI_Popup {
    PA_TYPE(UI_Info, UI_Popup)
};
class UI_LevelSelect : public UI_Popup {
    PA_TYPE(UI_LevelSelect, UI_Popup)
};

class UI_Quit : public UI_Popup {
    PA_TYPE(UI_Quit, UI_Popup)
public:
    void No() { ClosePopup(); }
    void Yes();
};

// Both information popups lead to the game-ended popup when they close.
class UI_Level10Info : public UI_Popup {
    PA_TYPE(UI_Level10Info, UI_Popup)
public:
    using UI_Popup::ClosePopup;
    void ClosePopup(std::function<void()> onComplete) override;

protected:
    void OnPopupEnabled() override;
};

class UI_RateUs : public UI_Popup {
    PA_TYPE(UI_RateUs, UI_Popup)
public:
    void Rate() { ClosePopup(); }
    void Later() { ClosePopup(); }
    void Never() { ClosePopup(); }
    using UI_Popup::ClosePopup;
    void ClosePopup(std::function<void()> onComplete) override;
};

}  // namespace blocklight
