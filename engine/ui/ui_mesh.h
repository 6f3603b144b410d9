#pragma once
// The geometry a UI graphic produces, in its RectTransform's local units.
#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {

struct UiVertex {
    Vector2 position;
    Vector2 uv;
    Color color{1, 1, 1, 1};
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;  // triangles

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // An axis-aligned quad; uv v grows upwards like the sprite rect.
    void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color) {
        auto base = static_cast<uint32_t>(vertices.size());
        vertices.push_back({{min.x, min.y}, {uvMin.x, uvMin.y}, color});
        vertices.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}, color});
        vertices.push_back({{max.x, max.y}, {uvMax.x, uvMax.y}, color});
        vertices.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}, color});
        indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
    }
};

}  // namespace engine
