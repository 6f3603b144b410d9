#pragma once
// Single clips through the sound ring: `ButtonClick` for UI buttons and
// `PlaySoundAuto` for decorative objects that sound once after a delay.
#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

namespace lines {

class ButtonClick : public engine::Component {
    PA_TYPE(ButtonClick, engine::Component)
  public:
    engine::AudioClipPtr click;
    engine::Handle<engine::Button> button;

    void Start() override;
    void OnClick();
    void OnButtonDown();
};

class PlaySoundAuto : public engine::Component {
    PA_TYPE(PlaySoundAuto, engine::Component)
  public:
    engine::AudioClipPtr clip;
    float time = 0;
    bool autoStop = false;
    bool loop = false;

    void Start() override;
    void OnDisable() override;
    void PlaySound();
};

}  // namespace lines
