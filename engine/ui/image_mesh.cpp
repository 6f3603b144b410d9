/*
 * Appends the quads for each way an image can fill its rect, keeping no state between calls.
 * Sliced and tiled images fall back to the single quad of BuildSimpleMesh when there is no border
 * or no usable tile size. Where a quad is cut short, its uv range is cut by the same fraction, so
 * the sprite is cropped and not squeezed.
 */
#include "engine/ui/image_mesh.h"

#include <cmath>

namespace engine {

namespace {
constexpr int kMaxTiles = 10000;  // a tiny sprite over a big rect must not flood the draw list
}

void BuildSimpleMesh(const Rect& rect, const ImageMeshSource& src, Color color, UiMesh& mesh) {
    mesh.AddQuad(rect.min(), rect.max(), src.uv.min(), src.uv.max(), color);
}

void BuildSlicedMesh(const Rect& rect, const ImageMeshSource& src, Color color, bool fillCenter,
                     UiMesh& mesh) {
    if (src.border == Vector4::zero) {
        BuildSimpleMesh(rect, src, color, mesh);
        return;
    }
    float l = src.border.x, b = src.border.y, r = src.border.z, t = src.border.w;
    float w = rect.xMax() - rect.xMin(), h = rect.yMax() - rect.yMin();
    // Borders wider than the rect shrink by one factor: 30 and 10 in a width of 20 give k = 0.5,
    // so 15 and 5. The uv borders are not scaled, so the corners shrink whole instead of being
    // cropped.
    if (l + r > w && l + r > 0) {
        float k = w / (l + r);
        l *= k;
        r *= k;
    }
    if (b + t > h && b + t > 0) {
        float k = h / (b + t);
        b *= k;
        t *= k;
    }
    float xs[4] = {rect.xMin(), rect.xMin() + l, rect.xMax() - r, rect.xMax()};
    float ys[4] = {rect.yMin(), rect.yMin() + b, rect.yMax() - t, rect.yMax()};
    Vector2 uvMin = src.uv.min(), uvMax = src.uv.max();
    float us[4] = {uvMin.x, uvMin.x + src.uvBorder.x, uvMax.x - src.uvBorder.z, uvMax.x};
    float vs[4] = {uvMin.y, uvMin.y + src.uvBorder.y, uvMax.y - src.uvBorder.w, uvMax.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            // Skips cells without area, such as the left column when its border is 0 or the middle
            // one when the borders fill the rect.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            mesh.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]},
                         {us[i + 1], vs[j + 1]}, color);
        }
}

void BuildTiledMesh(const Rect& rect, const ImageMeshSource& src, Color color, UiMesh& mesh) {
    float tw = src.size.x, th = src.size.y;
    float w = rect.xMax() - rect.xMin(), h = rect.yMax() - rect.yMin();
    // The negated tests also catch NaN. The loops below need positive, finite steps to reach the
    // far edge.
    if (!(tw > 0) || !(th > 0) || !(w > 0) || !(h > 0) || !std::isfinite(w + h + tw + th)) {
        BuildSimpleMesh(rect, src, color, mesh);
        return;
    }
    auto count = [&] { return std::ceil(w / tw) * std::ceil(h / th); };
    // Each doubling cuts the count to about a quarter: 1x1 tiles over 400x400 go from 160000 to
    // 40000 to 10000, ending with the sprite drawn at 4x4.
    while (count() > kMaxTiles) {
        tw *= 2;
        th *= 2;
    }
    Vector2 uvMin = src.uv.min(), uvMax = src.uv.max();
    for (float y = rect.yMin(); y < rect.yMax(); y += th) {
        float y1 = std::fmin(y + th, rect.yMax());
        // A 25-high rect with 10-high tiles ends in a row 5 high, which takes the lower half of
        // the sprite's v range.
        float v1 = uvMin.y + (uvMax.y - uvMin.y) * ((y1 - y) / th);
        for (float x = rect.xMin(); x < rect.xMax(); x += tw) {
            float x1 = std::fmin(x + tw, rect.xMax());
            float u1 = uvMin.x + (uvMax.x - uvMin.x) * ((x1 - x) / tw);
            mesh.AddQuad({x, y}, {x1, y1}, uvMin, {u1, v1}, color);
        }
    }
}

void BuildFilledHorizontalMesh(const Rect& rect, const ImageMeshSource& src, Color color,
                               float fillAmount, UiMesh& mesh) {
    float fill = std::isnan(fillAmount) ? 0.0f : std::fmin(std::fmax(fillAmount, 0.0f), 1.0f);
    if (fill <= 0) return;
    Vector2 uvMin = src.uv.min(), uvMax = src.uv.max();
    // At fill 0.25 a 200-wide rect gets a quad 50 wide, showing the left quarter of the sprite.
    float x1 = rect.xMin() + (rect.xMax() - rect.xMin()) * fill;
    float u1 = uvMin.x + (uvMax.x - uvMin.x) * fill;
    mesh.AddQuad(rect.min(), {x1, rect.yMax()}, uvMin, {u1, uvMax.y}, color);
}

}  // namespace engine
