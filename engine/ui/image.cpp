/*
 * Turns a sprite, a colour and an image type into quads for the UI mesh. Source() converts the
 * sprite's rect and border into canvas units and texture fractions, and OnPopulateMesh passes the
 * result, with the current rect, to the builder chosen by type. NativeSize computes the same size
 * as Source() and feeds the preferred sizes asked by layout, so the two formulas must stay in
 * step.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/render/asset_field_traits.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

template <>
struct EnumNames<ImageType> {
    static const std::vector<std::pair<const char*, ImageType>>& Table() {
        static const std::vector<std::pair<const char*, ImageType>> t = {
            {"Simple", ImageType::Simple},
            {"Sliced", ImageType::Sliced},
            {"Tiled", ImageType::Tiled},
            {"Filled", ImageType::Filled}};
        return t;
    }
};
template <>
struct EnumNames<FillMethod> {
    static const std::vector<std::pair<const char*, FillMethod>>& Table() {
        static const std::vector<std::pair<const char*, FillMethod>> t = {
            {"Horizontal", FillMethod::Horizontal}};
        return t;
    }
};

PA_DEFINE_TYPE(Image, "Image", "engine.Image") { Image::Describe(b); }

void Image::Describe(TypeBuilder<Image>& b) {
    b.Field("sprite", &Image::sprite);
    b.Field("type", &Image::type);
    b.Field("fillCenter", &Image::fillCenter);
    b.Field("fillMethod", &Image::fillMethod);
    b.Field("fillAmount", &Image::fillAmount_, true);
}

// Stores NaN as 0 and clamps the rest, so 1.7 becomes 1. Describe binds the member itself, without
// this setter; the filled builder clamps again for that path.
void Image::set_fillAmount(float value) {
    fillAmount_ = std::isnan(value) ? 0.0f : Mathf::Clamp01(value);
}

namespace {
// Canvas units per sprite pixel.
float CanvasUnitsPerPixel(const Sprite& s, const Canvas* c) {
    // The fallback to 100 keeps the divisor positive. With 50 pixels per unit on a canvas whose
    // reference is 100, a pixel is 2 units, so a 64-pixel sprite measures 128.
    float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 100.0f;
    return (c ? c->referencePixelsPerUnit : 100.0f) / ppu;
}
}  // namespace

Vector2 Image::NativeSize() const {
    const Sprite* s = sprite.get();
    if (!s) return {};
    return s->rect.size() * CanvasUnitsPerPixel(*s, canvas());
}

ImageMeshSource Image::Source() const {
    ImageMeshSource src;
    const Sprite* s = sprite.get();
    if (!s) return src;
    float k = CanvasUnitsPerPixel(*s, canvas());
    src.size = s->rect.size() * k;
    src.border = s->border * k;
    // Without a texture that has a size, uv stays at the full 0..1, while size and border are
    // still filled in.
    if (s->texture && s->texture->width() > 0 && s->texture->height() > 0) {
        float tw = static_cast<float>(s->texture->width()),
              th = static_cast<float>(s->texture->height());
        // A sprite at x 64, 32 wide, in a 256-wide texture gets uv x 0.25 and uv width 0.125.
        src.uv = {s->rect.x / tw, s->rect.y / th, s->rect.width / tw, s->rect.height / th};
        src.uvBorder = {s->border.x / tw, s->border.y / th, s->border.z / tw, s->border.w / th};
    }
    return src;
}

TexturePtr Image::mainTexture() const { return sprite ? sprite->texture : nullptr; }

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    // The anchors must meet in a point first: only then is sizeDelta the size itself, rather than
    // an addition to the anchored span.
    rt->set_anchorMax(rt->anchorMin());
    rt->set_sizeDelta(Source().size);
}

void Image::OnPopulateMesh(UiMesh& mesh) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    ImageMeshSource src = Source();
    switch (type) {
        case ImageType::Simple:
            BuildSimpleMesh(r, src, color, mesh);
            break;
        case ImageType::Sliced:
            BuildSlicedMesh(r, src, color, fillCenter, mesh);
            break;
        case ImageType::Tiled:
            BuildTiledMesh(r, src, color, mesh);
            break;
        case ImageType::Filled:
            BuildFilledHorizontalMesh(r, src, color, fillAmount_, mesh);
            break;
    }
}

}  // namespace engine
