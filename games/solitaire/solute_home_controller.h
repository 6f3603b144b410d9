/*
 * Declares the home screen component, which other controllers reach through Instance(). The handle
 * is set in Awake and cleared in OnDestroy, so callers must check for null.
 */
#pragma once
// The home screen: Arcade, Classic, More games, Settings, Home (the colour
// lines menu) and Back (quit).
#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"

namespace solitaire {

class SoluteHomeController : public engine::Component {
    PA_TYPE(SoluteHomeController, engine::Component)
  public:
    static inline engine::Handle<SoluteHomeController> instance;
    static SoluteHomeController* Instance() { return instance.Get(); }

    // The group whose alpha, input flags and position make the screen shown or hidden.
    engine::Handle<engine::CanvasGroup> Alpha;
    // The last value given to ShowHome; hiding the screen does not reset it.
    bool isPlayGame = false;
    // Overwritten in Start from the scene manager when there is one.
    std::string MoreGameURL;
    std::string CompanyName = "Pocket Arcade";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnButtonArcadeClick();
    void OnButtonClassisClick();
    void OnButtonMoreClick();
    void ButtonSettingClick();
    void ButtonHomeClick();
    void ButtonBackClick();
    void ShowHome(bool isplay);
    void HideHome();
    bool IsShown() const;
};

}  // namespace solitaire
