/*
 * Appends a camera-facing strip to a draw item, with two vertices per point and two triangles per
 * gap, so 3 points add 6 vertices and 12 indices.
 */
#include "engine/render/ribbon.h"

namespace engine {

void AppendRibbon(DrawItem& item, const std::vector<Vector3>& points, float startWidth,
                  float endWidth, Color startColor, Color endColor, Vector3 viewDirection) {
    if (points.size() < 2) return;
    const size_t n = points.size();
    // Indices are offset by what the item already holds.
    auto base = static_cast<uint32_t>(item.vertices.size());
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n - 1);
        // Inner points use both neighbours for a smooth bend, end points their single segment.
        Vector3 along = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
        Vector3 side = Vector3::Cross(along, viewDirection).normalized();
        // Coincident points or a line along the view give no sideways direction.
        if (side == Vector3::zero) side = Vector3::up;
        float half = (startWidth + (endWidth - startWidth) * t) * 0.5f;
        Color c = Color::Lerp(startColor, endColor, t);
        for (float s : {-1.0f, 1.0f}) {
            DrawVertex v;
            v.position = points[i] + side * (half * s);
            v.color = c;
            v.uv = {t, s > 0 ? 1.0f : 0.0f};
            item.vertices.push_back(v);
        }
    }
    for (uint32_t i = 0; i + 1 < n; ++i) {
        uint32_t a = base + 2 * i;
        for (uint32_t k : {0u, 1u, 3u, 0u, 3u, 2u}) item.indices.push_back(a + k);
    }
}

}  // namespace engine
