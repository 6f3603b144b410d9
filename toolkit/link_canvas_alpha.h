#pragma once
// Links a UI group's alpha to a UI element's drawn alpha: after each frame
// the group's alpha is 1 - (1 - the element's alpha) x scale.
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace toolkit {

class LinkCanvasRendererAlphaToCanvasGroupAlpha : public engine::Component {
    PA_TYPE(LinkCanvasRendererAlphaToCanvasGroupAlpha, engine::Component)
  public:
    engine::Handle<engine::Graphic> canvasFrom;
    engine::Handle<engine::CanvasGroup> canvasGroupTo;
    float scale = 1;

    void LateUpdate() override { UpdateLink(); }
    // The element's alpha is the one it is drawn with (its fade alpha).
    void UpdateLink();
};

}  // namespace toolkit
