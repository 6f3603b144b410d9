#pragma once
// `MenuLogic`: the start menu "menu": new game or continue.
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

namespace lines {

class MenuLogic : public engine::Component {
    PA_TYPE(MenuLogic, engine::Component)
  public:
    static engine::Handle<MenuLogic> instance;
    engine::Handle<engine::Button> buttonContinue;

    void NewGame();
    void Continue();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace lines
