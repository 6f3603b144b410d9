/*
 * Draws one region of a texture as a single quad over the element's rect, and can resize the
 * element to that region.
 */
#include "engine/ui/raw_image.h"

#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/render/asset_field_traits.h"
#include "engine/ui/rect_transform.h"

namespace engine {

PA_DEFINE_TYPE(RawImage, "RawImage", "engine.RawImage") { RawImage::Describe(b); }

void RawImage::Describe(TypeBuilder<RawImage>& b) {
    b.Field("texture", &RawImage::texture);
    b.Field("uvRect", &RawImage::uvRect);
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !texture) return;
    // Equal anchors take the parent's size out of the rect, leaving sizeDelta alone: a texture 200
    // wide with uvRect.width 0.5 gives 100.
    rt->set_anchorMax(rt->anchorMin());
    rt->set_sizeDelta({texture->width() * uvRect.width, texture->height() * uvRect.height});
}

void RawImage::OnPopulateMesh(UiMesh& mesh) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    mesh.AddQuad(r.min(), r.max(), uvRect.position(), uvRect.position() + uvRect.size(), color);
}

}  // namespace engine
