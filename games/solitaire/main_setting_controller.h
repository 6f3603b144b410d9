/*
 * Declares a settings component that other code reaches through a static handle, set in Awake and
 * given up in OnDestroy. Its Show, Check and click methods keep the icons in line with the sound
 * and draw mode settings.
 */
#pragma once
// The settings screen: sound, draw mode and the three pickers.
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace solitaire {

class MainSettingController : public engine::Component {
    PA_TYPE(MainSettingController, engine::Component)
  public:
    static inline engine::Handle<MainSettingController> Instance_;
    // Null before the first Awake and after the registered instance is destroyed, so callers have
    // to test it.
    static MainSettingController* Instance() { return Instance_.Get(); }

    engine::Handle<engine::CanvasGroup> MainSetting;
    engine::Handle<engine::Image> SoundBtn;
    engine::SpritePtr SoundOn, SoundOff;
    engine::Handle<engine::Image> OneDrawKlon, ThreeDrawKlon;
    engine::SpritePtr Uncheck, Checked;
    // True when the screen was opened from a game, which is then where the back button leads.
    bool IsPlayGame = false;

    void Awake() override;
    void OnDestroy() override;

    void ShowMainSetting(bool isplaygame);
    void HideMainSetting();
    bool IsShown() const;
    void OnSoundClick();
    void CheckSound();
    void CheckUiModeKlondike();
    void ChangeDrawModeKlondike(int mode);
    void OnCardFaceClick();
    void OnBackGroundClick();
    void OnCardBackClick();
    void OnBackClick();
};

}  // namespace solitaire
