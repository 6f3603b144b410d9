/*
 * Holds a line's points and turns them into a single draw item. Edits go through bounds-checked
 * accessors, while drawing and bounds both read the points through WorldPoints(), so they agree on
 * the space used. The ribbon geometry itself comes from AppendRibbon.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/core/field_traits_math.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/ribbon.h"

namespace engine {

PA_DEFINE_TYPE(LineRenderer, "LineRenderer", "engine.LineRenderer") {
    b.Field("positions", &LineRenderer::positions);
    b.Field("startWidth", &LineRenderer::startWidth, true);
    b.Field("endWidth", &LineRenderer::endWidth, true);
    b.Field("startColor", &LineRenderer::startColor, true);
    b.Field("endColor", &LineRenderer::endColor, true);
    b.Field("useWorldSpace", &LineRenderer::useWorldSpace);
}

namespace {
constexpr int kMaxPositions = 65536;
}

// Points kept by the resize hold their values. A count of -3 gives an empty line, and 70000 is
// held to 65536.
void LineRenderer::set_positionCount(int count) {
    positions.resize(static_cast<size_t>(std::clamp(count, 0, kMaxPositions)));
}

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index < 0 || index >= positionCount()) {
        Log::Error(Concat("LineRenderer.SetPosition: index ", index, " out of bounds"));
        return;
    }
    positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions[static_cast<size_t>(index)];
}

std::vector<Vector3> LineRenderer::WorldPoints() const {
    // Without a transform there is nothing to convert with, so local points are returned as they
    // are.
    if (useWorldSpace || !transform()) return positions;
    std::vector<Vector3> out;
    for (const auto& p : positions) out.push_back(transform()->TransformPoint(p));
    return out;
}

Bounds LineRenderer::bounds() const {
    auto pts = WorldPoints();
    if (pts.empty()) return Renderer::bounds();
    // Starts from the first point rather than a default box, which could pull in a place the line
    // never touches.
    Bounds b(pts[0], Vector3());
    for (const auto& p : pts) b.Encapsulate(p);
    return b;
}

void LineRenderer::BuildItems(const Camera& camera, std::vector<DrawItem>& out) {
    DrawItem item = MakeItem();
    const Material& mat = DrawMaterial();
    item.texture = mat.mainTexture();
    Color tint = mat.color();
    Vector3 view = camera.transform() ? camera.transform()->forward() : Vector3::forward;
    AppendRibbon(item, WorldPoints(), startWidth, endWidth, startColor * tint, endColor * tint,
                 view);
    // AppendRibbon may leave the item without triangles, and such an item is not queued.
    if (!item.indices.empty()) out.push_back(std::move(item));
}

}  // namespace engine
