/*
 * Records a whole frame into the rasterizer, cameras first in list order and overlay items on top,
 * then either draws the recording or drops it when its digest matches the previous frame's. Each
 * camera contributes its clears, then opaque, mask and sorted items, all sharing one clip
 * rectangle and differing in raster state. The recording refers to textures by raw pointer, so
 * shared references are held until it has been drawn or dropped.
 */
#include "engine/render/software_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera_item_projection.h"

namespace engine {

SoftwareRenderer::SoftwareRenderer() : image_(std::make_shared<Texture2D>(1, 1)) {}

// The result refers to the held image, which a later frame of another size replaces; do not keep
// the reference across calls.
const Texture2D& SoftwareRenderer::Render(World& world, int width, int height) {
    CollectFrame(world, width, height, frame_);
    return Draw(frame_);
}

const Texture2D& SoftwareRenderer::Draw(const FrameDrawList& frame) {
    const int width = std::clamp(frame.width, 1, 8192), height = std::clamp(frame.height, 1, 8192);
    if (image_->width() != width || image_->height() != height) {
        image_ = std::make_shared<Texture2D>(width, height);
        image_->name = "frame";
        // A new image holds no earlier picture, so a matching digest must not skip drawing into
        // it.
        hasLast_ = false;
    }
    raster_.Begin(*image_);
    // Pixels that no camera's rectangle covers stay black.
    raster_.ClearColor(Color::black, 0, 0, width, height);
    for (const CameraPass& pass : frame.cameras) DrawCamera(pass, frame.lighting);
    for (const DrawItem& item : frame.overlay) DrawOverlayItem(item);
    // The whole frame is recorded before anything is drawn; a frame that
    // records the same as the last one drawn into this image is that picture.
    const uint64_t digest = raster_.recordedDigest();
    unchanged_ = hasLast_ && digest == lastDigest_;
    if (unchanged_)
        raster_.Discard();
    else
        raster_.Flush();
    hasLast_ = true;
    lastDigest_ = digest;
    // Only now may the textures go: the recorded triangles needed them up to the flush or discard.
    textures_.clear();
    return *image_;
}

void SoftwareRenderer::DrawCamera(const CameraPass& pass, const FrameLighting& lighting) {
    const int x0 = pass.x0, y0 = pass.y0, x1 = pass.x1, y1 = pass.y1;
    switch (pass.clearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor:
            raster_.ClearColor(pass.background, x0, y0, x1, y1);
            raster_.ClearDepth(x0, y0, x1, y1);
            break;
        // Colours from earlier cameras stay, while depth starts afresh so that this camera's items
        // are not hidden by theirs.
        case CameraClearFlags::Depth:
            raster_.ClearDepth(x0, y0, x1, y1);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    RasterState base;
    base.clipX0 = x0, base.clipY0 = y0, base.clipX1 = x1, base.clipY1 = y1;
    base.perspective = pass.perspective;

    RasterState opaque = base;
    opaque.depthTest = opaque.depthWrite = true;
    opaque.blend = false;
    for (const DrawItem& item : pass.opaque) DrawCameraItem(item, pass, lighting, opaque);

    // The camera's masks mark the mask buffer before its sorted pass. A
    // camera with none leaves it clear, so what it masks inside is hidden.
    const bool masked =
        !pass.masks.empty() || std::any_of(pass.sorted.begin(), pass.sorted.end(), [](const DrawItem& i) {
            return i.maskInteraction != SpriteMaskInteraction::None;
        });
    if (masked) {
        raster_.ClearMask(x0, y0, x1, y1);
        RasterState maskState = base;
        maskState.mask = MaskUse::Write;
        for (const DrawItem& item : pass.masks) {
            maskState.maskCutoff = item.maskCutoff;
            DrawCameraItem(item, pass, lighting, maskState);
        }
    }

    RasterState transparent = base;
    transparent.depthTest = true;
    // Sorted items are hidden by opaque ones but not by each other, so their list order decides
    // what ends up on top.
    transparent.depthWrite = false;
    transparent.blend = true;
    for (const DrawItem& item : pass.sorted) DrawCameraItem(item, pass, lighting, transparent);
}

void SoftwareRenderer::DrawCameraItem(const DrawItem& item, const CameraPass& pass,
                                      const FrameLighting& lighting, const RasterState& base) {
    RasterState st = base;
    st.texture = item.texture.get();
    if (item.texture) textures_.push_back(item.texture);  // alive until the frame is drawn
    // Mask items arrive with Write already set and keep it, whatever interaction they carry
    // themselves.
    if (st.mask == MaskUse::None) {
        if (item.maskInteraction == SpriteMaskInteraction::VisibleInsideMask)
            st.mask = MaskUse::VisibleInside;
        else if (item.maskInteraction == SpriteMaskInteraction::VisibleOutsideMask)
            st.mask = MaskUse::VisibleOutside;
    }
    st.cullBack = !item.twoSided;
    st.fog = item.lit && lighting.fog;
    st.fogColor = lighting.fogColor;
    const int H = raster_.height();
    if (item.hasClip) {
        // The clip has y upwards and rows count downwards, so yMax gives the first row. Rounding
        // goes outwards to whole pixels: with H = 100, y from 10.5 to 20.5 becomes rows 79 to 90.
        // The max and min keep the result within the camera's rectangle.
        st.clipX0 = std::max(st.clipX0, static_cast<int>(std::floor(item.clip.xMin())));
        st.clipX1 = std::min(st.clipX1, static_cast<int>(std::ceil(item.clip.xMax())));
        st.clipY0 = std::max(st.clipY0, H - static_cast<int>(std::ceil(item.clip.yMax())));
        st.clipY1 = std::min(st.clipY1, H - static_cast<int>(std::floor(item.clip.yMin())));
    }
    ProjectCameraItem(item, pass, lighting, ProjectionOptions{st.fog, false}, clipVertices_,
                      [&](const RasterVertex* polygon, int count) {
                          // Fans the polygon out from its first corner: five corners give (0,1,2),
                          // (0,2,3) and (0,3,4), and fewer than three give nothing.
                          for (int k = 1; k + 1 < count; ++k)
                              raster_.DrawTriangle(st, polygon[0], polygon[k], polygon[k + 1]);
                      });
}

void SoftwareRenderer::DrawOverlayItem(const DrawItem& item) {
    RasterState st;
    st.texture = item.texture.get();
    if (item.texture) textures_.push_back(item.texture);
    st.blend = true;
    st.cullBack = !item.twoSided;
    const int H = raster_.height();
    if (item.hasClip) {
        st.clipX0 = static_cast<int>(std::floor(item.clip.xMin()));
        st.clipX1 = static_cast<int>(std::ceil(item.clip.xMax()));
        st.clipY0 = H - static_cast<int>(std::ceil(item.clip.yMax()));
        st.clipY1 = H - static_cast<int>(std::floor(item.clip.yMin()));
    }
    const size_t n = item.vertices.size();
    auto convert = [&](const DrawVertex& d) {
        RasterVertex r;
        r.x = d.position.x;
        // Overlay positions are already in pixels and need only the flip: with H = 100, y = 30
        // becomes 70.
        r.y = static_cast<float>(H) - d.position.y;
        r.color = d.color;
        r.u = d.uv.x, r.v = d.uv.y;
        return r;
    };
    // Adding 2 to t, not subtracting it from the unsigned size, keeps an empty list from wrapping
    // round; one or two leftover indices are ignored.
    for (size_t t = 0; t + 2 < item.indices.size(); t += 3) {
        uint32_t a = item.indices[t], b = item.indices[t + 1], c = item.indices[t + 2];
        // An index past the vertices drops its own triangle and the rest still draw.
        if (a >= n || b >= n || c >= n) continue;
        raster_.DrawTriangle(st, convert(item.vertices[a]), convert(item.vertices[b]),
                             convert(item.vertices[c]));
    }
}

}  // namespace engine
