#pragma once
// The loading screen shown when the scene opens; after a second it gives way
// to the home screen.
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace solitaire {

class LoadingController : public engine::Component {
    PA_TYPE(LoadingController, engine::Component)
  public:
    engine::Handle<engine::CanvasGroup> Loading;
    engine::Handle<engine::Image> LoadingBar;
    float Duration = 1.0f;

    void ShowLoading();
    void HideLoading();
    void UpdateLoading(float value);
};

}  // namespace solitaire
