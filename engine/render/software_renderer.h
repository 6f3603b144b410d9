#pragma once
// Draws a world into an RGBA image: every enabled camera in depth order
// (clearing its viewport as its flags say; opaque 3D items first with the
// depth buffer, lambert lighting from one directional light and linear fog;
// then the sorted 2D and transparent items), then the overlay sources in
// overlayOrder. Headless runs, screenshots and golden images use this image;
// the window draws it where its accelerated renderer cannot.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/clip_polygon.h"
#include "engine/render/draw_list.h"
#include "engine/render/frame_draw_list.h"
#include "engine/render/rasterizer.h"
#include "engine/render/texture.h"

namespace engine {

class World;
class Camera;

class SoftwareRenderer {
  public:
    SoftwareRenderer();
    // Collects the world's frame and draws it.
    const Texture2D& Render(World& world, int width, int height);
    // Draws a collected frame.
    const Texture2D& Draw(const FrameDrawList& frame);
    const Texture2D& image() const { return *image_; }
    long long trianglesDrawn() const { return raster_.trianglesDrawn(); }
    const SampleCache& sampleCache() const { return raster_.sampleCache(); }
    SampleCache& sampleCache() { return raster_.sampleCache(); }
    // The last Render recorded the same frame as the one before it, so the
    // image was left as it was (nothing visible changed).
    bool lastFrameUnchanged() const { return unchanged_; }
    // The next Render draws whatever it records (benchmarks of drawing).
    void ForgetLastFrame() { hasLast_ = false; }

  private:
    void DrawCamera(const CameraPass& pass, const FrameLighting& lighting);
    void DrawCameraItem(const DrawItem& item, const CameraPass& pass, const FrameLighting& lighting,
                        const RasterState& base);
    void DrawOverlayItem(const DrawItem& item);

    std::shared_ptr<Texture2D> image_;
    Rasterizer raster_;
    FrameDrawList frame_;  // the frame Render collects, kept for its room
    std::vector<ClipVertex> clipVertices_;
    std::vector<TexturePtr> textures_;  // of the items recorded this frame
    bool unchanged_ = false, hasLast_ = false;
    uint64_t lastDigest_ = 0;
};

}  // namespace engine
