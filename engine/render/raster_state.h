#pragma once
// What the rasteriser takes for a triangle: its vertices in target pixels
// and the state it is drawn with.
#include <cstdint>

#include "engine/math/color.h"
#include "engine/render/texture.h"

namespace engine {

struct RasterVertex {
    float x = 0, y = 0;  // target pixels, y down
    float z = 0;         // depth 0 (near) .. 1 (far)
    float invW = 1;      // 1 / clip w, for perspective-correct attributes
    Color color{1, 1, 1, 1};
    float u = 0, v = 0;  // v = 0 is the texture's bottom row
    float fog = 1;       // 1: no fog, 0: all fog colour
};

// How a triangle uses the mask buffer (one byte a pixel, set where masks drew).
enum class MaskUse : uint8_t {
    None,
    Write,           // draws no colour: marks the pixels where its alpha is over maskCutoff
    VisibleInside,   // draws only where the mask buffer is marked
    VisibleOutside,  // draws only where it is not
};

struct RasterState {
    const Texture2D* texture = nullptr;
    MaskUse mask = MaskUse::None;
    float maskCutoff = 0;
    bool depthTest = false;
    bool depthWrite = false;
    bool blend = true;
    bool perspective = false;
    bool cullBack = false;  // drops triangles wound counter-clockwise on screen
    bool fog = false;
    Color fogColor;
    // Clip in target pixels, [x0, x1) x [y0, y1), y down.
    int clipX0 = 0, clipY0 = 0, clipX1 = 1 << 30, clipY1 = 1 << 30;
};

}  // namespace engine
