#pragma once
// Small components of the colour-lines scenes: the menu and help buttons,
// the screen fitting, the logo scene's timer and the back key.
#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace lines {

class MenuButton : public engine::Component {
    PA_TYPE(MenuButton, engine::Component)
  public:
    void OnClick();
};

class HelpPopup : public engine::Component {
    PA_TYPE(HelpPopup, engine::Component)
  public:
    engine::Handle<engine::Animator> animator;
    void Show();
    void Hide();
};

// Puts the board where the layout reserves its block.
class LocateElements : public engine::Component {
    PA_TYPE(LocateElements, engine::Component)
  public:
    engine::Handle<engine::Transform> menu, undo, grid, uiGridBlock;
    float screenWidth = 640;
    float screenHigth = 0;
    void Start() override;
};

// The visible width is always `nativeWidth` world units.
class LineCameraScaler : public engine::Component {
    PA_TYPE(LineCameraScaler, engine::Component)
  public:
    engine::Handle<engine::Camera> cam;
    float nativeWidth = 640;
    void Awake() override;
};

// The logo scene: "linegameplay" after 4 seconds.
class Logo : public engine::Component {
    PA_TYPE(Logo, engine::Component)
  public:
    float _time = 0;
    void Update() override;
};

// Back key: quits on the first scene of the build list, opens "menu" on the second.
class EscapeController : public engine::Component {
    PA_TYPE(EscapeController, engine::Component)
  public:
    void Update() override;
};

}  // namespace lines
