#pragma once
// The geometry of the image kinds, as plain functions of the rect and the
// sprite's measures (so they can be checked without a canvas).
#include "engine/math/geometry.h"
#include "engine/math/vector.h"
#include "engine/ui/ui_mesh.h"

namespace engine {

struct ImageMeshSource {
    Rect uv{0, 0, 1, 1};  // the sprite's part of its texture
    Vector2 size;         // native size in canvas units; zero without a sprite
    Vector4 border;       // slicing border in canvas units: left, bottom, right, top
    Vector4 uvBorder;     // the same border in uv units
};

void BuildSimpleMesh(const Rect& rect, const ImageMeshSource& src, Color color, UiMesh& mesh);
// Nine parts; borders shrink together when the rect is smaller than both.
void BuildSlicedMesh(const Rect& rect, const ImageMeshSource& src, Color color, bool fillCenter,
                     UiMesh& mesh);
// Repeats the sprite from the bottom-left, cutting the last row and column.
void BuildTiledMesh(const Rect& rect, const ImageMeshSource& src, Color color, UiMesh& mesh);
// The left fillAmount of the rect (0..1), with the matching part of the sprite.
void BuildFilledHorizontalMesh(const Rect& rect, const ImageMeshSource& src, Color color,
                               float fillAmount, UiMesh& mesh);

}  // namespace engine
