#pragma once
// An on/off button: a click flips it, the image shows the state, and every
// set raises the change event (also when the value stays).
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "toolkit/template_event.h"

namespace toolkit {

class UToggleButton : public engine::Component {
    PA_TYPE(UToggleButton, engine::Component)
  public:
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Image> targetImage;
    engine::SpritePtr onSprite;
    engine::SpritePtr offSprite;
    TemplateEvent<bool> onValueChangedEvent;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool value);
    void UpdateUI();
    void ToggleValue() { SetIsOn(!_isOn); }

    void Start() override;

  private:
    bool _isOn = false;
};

}  // namespace toolkit
