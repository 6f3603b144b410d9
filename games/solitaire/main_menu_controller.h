#pragma once
// A start menu in front of the home screen; nothing opens it but the scene.
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"

namespace solitaire {

class MainMenuController : public engine::Component {
    PA_TYPE(MainMenuController, engine::Component)
  public:
    engine::Handle<engine::CanvasGroup> HomeMenu;

    void ShowHome();
    void HideHome();
    void OnStartGameClick();
    void OnSettingClick();
};

}  // namespace solitaire
