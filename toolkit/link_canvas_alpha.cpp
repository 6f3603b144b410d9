/*
 * Copies a graphic's tint alpha, scaled, to a canvas group every LateUpdate.
 */
#include "toolkit/link_canvas_alpha.h"

#include "engine/core/type_builder.h"

namespace toolkit {

PA_DEFINE_TYPE(LinkCanvasRendererAlphaToCanvasGroupAlpha, "LinkCanvasRendererAlphaToCanvasGroupAlpha",
               "qx.LinkCanvasRendererAlphaToCanvasGroupAlpha") {
    b.Field("canvasFrom", &LinkCanvasRendererAlphaToCanvasGroupAlpha::canvasFrom);
    b.Field("canvasGroupTo", &LinkCanvasRendererAlphaToCanvasGroupAlpha::canvasGroupTo);
    b.Field("scale", &LinkCanvasRendererAlphaToCanvasGroupAlpha::scale);
}

void LinkCanvasRendererAlphaToCanvasGroupAlpha::UpdateLink() {
    if (!canvasFrom || !canvasGroupTo) return;
    // The scale acts on the transparency, not the alpha: alpha 0.5 with scale 0.5 gives 1 - 0.5 x
    // 0.5 = 0.75.
    canvasGroupTo->alpha = 1 - (1 - canvasFrom->tint().a) * scale;
}

}  // namespace toolkit
