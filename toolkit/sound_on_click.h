#pragma once
// The click sound of UI buttons: USoundManager holds the clip for the scene,
// USoundOnClick plays it whenever its button is clicked.
#include "engine/audio/audio_clip.h"
#include "engine/ui/button.h"
#include "toolkit/scene_singleton.h"

namespace toolkit {

class USoundManager : public SceneSingleton<USoundManager> {
    PA_TYPE(USoundManager, engine::Component)
  public:
    engine::AudioClipPtr buttonSound;
};

class USoundOnClick : public engine::Component {
    PA_TYPE(USoundOnClick, engine::Component)
  public:
    void Awake() override;
    void OnClickAction();

  private:
    engine::Handle<engine::Button> _button;
};

}  // namespace toolkit
