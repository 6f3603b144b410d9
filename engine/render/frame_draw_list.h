#pragma once
// A frame as the back ends draw it: every enabled camera in depth order with
// its viewport, clear and projection, its opaque 3D items (collection order)
// and its other items already sorted into drawing order, then the overlay
// items in drawing order. The software rasteriser draws this list; the
// window's accelerated renderer draws the same list through SDL.
#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"

namespace engine {

class World;

// The light of lit items: the first enabled directional light and the
// scene's render settings.
struct FrameLighting {
    bool hasLight = false;
    Vector3 towardLight;
    Color light;
    Color ambient{0.2f, 0.2f, 0.2f, 1};
    bool fog = false;
    Color fogColor;
    float fogStart = 0, fogEnd = 300;
};

struct CameraPass {
    // The viewport in target pixels, y down: rounded [x0, x1) x [y0, y1), and exact.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float vpX = 0, vpY = 0, vpW = 0, vpH = 0;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color background;
    Matrix4x4 viewProjection;
    bool perspective = false;
    Vector3 position, forward;          // of the camera, for fog depth
    std::vector<DrawItem> opaque;       // depth-tested and written, in collection order
    std::vector<DrawItem> masks;        // sprite masks, marked before the sorted pass
    std::vector<DrawItem> sorted;       // the rest, in drawing order
};

struct FrameDrawList {
    int width = 1, height = 1;
    FrameLighting lighting;
    std::vector<CameraPass> cameras;    // only cameras with a viewport of some size
    std::vector<DrawItem> overlay;      // screen pixels, in drawing order
};

// Collects the world's frame at the given size (clamped to 1..8192 a side).
// `out` is reused: its vectors keep their room from frame to frame.
void CollectFrame(World& world, int width, int height, FrameDrawList& out);

// A digest of everything in the list that shows in the picture (drawing
// order, vertices, textures and their content versions, clears, clips): two
// lists with equal digests draw the same picture.
uint64_t FrameDigest(const FrameDrawList& frame);

}  // namespace engine
