/*
 * Declares the component behind the rate popup: a static handle reaches the object, and its
 * methods show, hide and query the popup and answer its two buttons.
 */
#pragma once
// The rate popup offered every few arcade levels.
#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"

namespace solitaire {

class PopUpRateController : public engine::Component {
    PA_TYPE(PopUpRateController, engine::Component)
  public:
    static inline engine::Handle<PopUpRateController> instance;
    // Resolves the handle on each call, so test the result before use.
    static PopUpRateController* Instance() { return instance.Get(); }

    engine::Handle<engine::CanvasGroup> Alpha;
    std::string RateURL;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowPopUpRate();
    void HidePopUpRate();
    bool IsShown() const;
    void OnButtonNotNowClick();
    void OnButtonRateClick();
};

}  // namespace solitaire
