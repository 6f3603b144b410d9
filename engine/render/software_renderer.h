#pragma once
// Draws a world into an RGBA image: every enabled camera in depth order
// (clearing its viewport as its flags say; opaque 3D items first with the
// depth buffer, lambert lighting from one directional light and linear fog;
// then the sorted 2D and transparent items), then the overlay sources in
// overlayOrder. Headless runs and the window both present this image.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/matrix4x4.h"
#include "engine/render/clip_polygon.h"
#include "engine/render/draw_list.h"
#include "engine/render/rasterizer.h"
#include "engine/render/texture.h"

namespace engine {

class World;
class Camera;

class SoftwareRenderer {
  public:
    SoftwareRenderer();
    const Texture2D& Render(World& world, int width, int height);
    const Texture2D& image() const { return *image_; }
    long long trianglesDrawn() const { return raster_.trianglesDrawn(); }
    const SampleCache& sampleCache() const { return raster_.sampleCache(); }
    // The last Render recorded the same frame as the one before it, so the
    // image was left as it was (nothing visible changed).
    bool lastFrameUnchanged() const { return unchanged_; }
    // The next Render draws whatever it records (benchmarks of drawing).
    void ForgetLastFrame() { hasLast_ = false; }

  private:
    struct Lighting {
        bool hasLight = false;
        Vector3 towardLight;
        Color light;
        Color ambient{0.2f, 0.2f, 0.2f, 1};
        bool fog = false;
        Color fogColor;
        float fogStart = 0, fogEnd = 300;
    };
    void DrawCamera(World& world, Camera& camera, const Lighting& lighting);
    void DrawCameraItem(const DrawItem& item, const Matrix4x4& viewProjection, const Camera& camera,
                        const Lighting& lighting, const RasterState& base, bool perspective);
    void DrawOverlayItem(const DrawItem& item);

    std::shared_ptr<Texture2D> image_;
    Rasterizer raster_;
    std::vector<DrawItem> items_;
    std::vector<DrawItem> rest_;  // the sorted pass of the camera being drawn
    std::vector<DrawItem> masks_;  // the sprite masks the camera sees
    std::vector<ClipVertex> clipVertices_;
    std::vector<TexturePtr> textures_;  // of the items recorded this frame
    bool unchanged_ = false, hasLast_ = false;
    uint64_t lastDigest_ = 0;
    // Viewport of the camera being drawn, target pixels, y down.
    float vpX_ = 0, vpY_ = 0, vpW_ = 0, vpH_ = 0;
};

}  // namespace engine
