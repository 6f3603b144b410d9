#include "engine/render/software_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/clip_polygon.h"
#include "engine/render/draw_sorting.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"

namespace engine {

namespace {

// Guard band: triangles are cut to four viewports around the visible one, so
// raster coordinates stay small whatever the geometry.
constexpr float kGuard = 4.0f;

}  // namespace

SoftwareRenderer::SoftwareRenderer() : image_(std::make_shared<Texture2D>(1, 1)) {}

const Texture2D& SoftwareRenderer::Render(World& world, int width, int height) {
    width = std::clamp(width, 1, 8192);
    height = std::clamp(height, 1, 8192);
    if (image_->width() != width || image_->height() != height) {
        image_ = std::make_shared<Texture2D>(width, height);
        image_->name = "frame";
        hasLast_ = false;
    }
    raster_.Begin(*image_);
    raster_.ClearColor(Color::black, 0, 0, width, height);

    Lighting lighting;
    for (Component* c : world.FindObjectsOfType(Light::StaticType())) {
        auto* l = static_cast<Light*>(c);
        if (!l->isActiveAndEnabled() || l->type != LightType::Directional) continue;
        lighting.hasLight = true;
        lighting.towardLight = -l->transform()->forward();
        lighting.light = l->color * l->intensity;
        break;
    }
    if (RenderSettings* s = RenderSettings::Active(world)) {
        lighting.ambient = s->ambientLight;
        lighting.fog = s->fog;
        lighting.fogColor = s->fogColor;
        lighting.fogStart = s->fogStartDistance;
        lighting.fogEnd = s->fogEndDistance;
    }

    for (Camera* cam : Camera::AllCamerasOf(&world)) DrawCamera(world, *cam, lighting);

    // Overlays, by overlayOrder; equal orders keep the order they were added in.
    auto sources = DrawSourcesOf(&world);
    std::stable_sort(sources.begin(), sources.end(), [](DrawSource* a, DrawSource* b) {
        return a->overlayOrder() < b->overlayOrder();
    });
    for (DrawSource* s : sources) {
        items_.clear();
        s->CollectOverlay(width, height, items_);
        for (const DrawItem& item : items_) DrawOverlayItem(item);
    }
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
    textures_.clear();
    return *image_;
}

void SoftwareRenderer::DrawCamera(World& world, Camera& camera, const Lighting& lighting) {
    const int W = raster_.width(), H = raster_.height();
    Rect pr = camera.PixelRectFor(W, H);
    int x0 = static_cast<int>(std::lround(pr.xMin())),
        x1 = static_cast<int>(std::lround(pr.xMax()));
    int y0 = H - static_cast<int>(std::lround(pr.yMax())),
        y1 = H - static_cast<int>(std::lround(pr.yMin()));
    if (x1 <= x0 || y1 <= y0) return;
    vpX_ = pr.x, vpY_ = static_cast<float>(H) - pr.yMax(), vpW_ = pr.width, vpH_ = pr.height;

    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor:
            raster_.ClearColor(camera.backgroundColor, x0, y0, x1, y1);
            raster_.ClearDepth(x0, y0, x1, y1);
            break;
        case CameraClearFlags::Depth:
            raster_.ClearDepth(x0, y0, x1, y1);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    items_.clear();
    for (DrawSource* s : DrawSourcesOf(&world)) s->CollectForCamera(camera, items_);

    Matrix4x4 vp = camera.ProjectionFor(pr.width / pr.height) * camera.worldToCameraMatrix();
    bool perspective = !camera.orthographic;
    RasterState base;
    base.clipX0 = x0, base.clipY0 = y0, base.clipX1 = x1, base.clipY1 = y1;
    base.perspective = perspective;

    RasterState opaque = base;
    opaque.depthTest = opaque.depthWrite = true;
    opaque.blend = false;
    rest_.clear();
    masks_.clear();
    for (DrawItem& item : items_) {
        if (item.isMask)
            masks_.push_back(std::move(item));
        else if (item.opaque3D)
            DrawCameraItem(item, vp, camera, lighting, opaque, perspective);
        else
            rest_.push_back(std::move(item));
    }
    // The camera's masks mark the mask buffer before its sorted pass. A
    // camera with none leaves it clear, so what it masks inside is hidden.
    const bool masked = !masks_.empty() || std::any_of(rest_.begin(), rest_.end(), [](const DrawItem& i) {
        return i.maskInteraction != SpriteMaskInteraction::None;
    });
    if (masked) {
        raster_.ClearMask(x0, y0, x1, y1);
        RasterState maskState = base;
        maskState.mask = MaskUse::Write;
        for (const DrawItem& item : masks_) {
            maskState.maskCutoff = item.maskCutoff;
            DrawCameraItem(item, vp, camera, lighting, maskState, perspective);
        }
    }
    masks_.clear();

    Transform* t = camera.transform();
    SortDrawItems(rest_, t ? t->position() : Vector3(), t ? t->forward() : Vector3::forward);
    RasterState transparent = base;
    transparent.depthTest = true;
    transparent.depthWrite = false;
    transparent.blend = true;
    for (const DrawItem& item : rest_)
        DrawCameraItem(item, vp, camera, lighting, transparent, perspective);
    rest_.clear();
}

void SoftwareRenderer::DrawCameraItem(const DrawItem& item, const Matrix4x4& viewProjection,
                                      const Camera& camera, const Lighting& lighting,
                                      const RasterState& base, bool perspective) {
    RasterState st = base;
    st.texture = item.texture.get();
    if (item.texture) textures_.push_back(item.texture);  // alive until the frame is drawn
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
        st.clipX0 = std::max(st.clipX0, static_cast<int>(std::floor(item.clip.xMin())));
        st.clipX1 = std::min(st.clipX1, static_cast<int>(std::ceil(item.clip.xMax())));
        st.clipY0 = std::max(st.clipY0, H - static_cast<int>(std::ceil(item.clip.yMax())));
        st.clipY1 = std::min(st.clipY1, H - static_cast<int>(std::floor(item.clip.yMin())));
    }

    Transform* ct = camera.transform();
    Vector3 camPos = ct ? ct->position() : Vector3(),
            camFwd = ct ? ct->forward() : Vector3::forward;
    float fogSpan = lighting.fogEnd - lighting.fogStart;

    std::vector<ClipVertex>& verts = clipVertices_;
    verts.resize(item.vertices.size());
    for (size_t i = 0; i < item.vertices.size(); ++i) {
        const DrawVertex& d = item.vertices[i];
        ClipVertex& c = verts[i];
        c.p = viewProjection * Vector4(d.position, 1.0f);
        c.color = d.color;
        if (item.lit) {
            float ndotl = lighting.hasLight
                              ? std::max(0.0f, Vector3::Dot(d.normal, lighting.towardLight))
                              : 0.0f;
            Color k = lighting.ambient + lighting.light * ndotl;
            c.color = {d.color.r * k.r, d.color.g * k.g, d.color.b * k.b, d.color.a};
        }
        c.u = d.uv.x, c.v = d.uv.y;
        c.fog = 1;
        if (st.fog) {
            float depth = Vector3::Dot(d.position - camPos, camFwd);
            c.fog = fogSpan > 0 ? (lighting.fogEnd - depth) / fogSpan
                                : (depth < lighting.fogEnd ? 1.0f : 0.0f);
        }
    }

    const Vector4 planes[] = {
        {0, 0, 1, 1},                           // near: z >= -w
        {1, 0, 0, kGuard}, {-1, 0, 0, kGuard},  // guard band x
        {0, 1, 0, kGuard}, {0, -1, 0, kGuard},  // guard band y
    };
    const size_t n = verts.size();
    for (size_t t = 0; t + 2 < item.indices.size(); t += 3) {
        uint32_t ia = item.indices[t], ib = item.indices[t + 1], ic = item.indices[t + 2];
        if (ia >= n || ib >= n || ic >= n) continue;
        ClipVertex bufA[12], bufB[12];
        bufA[0] = verts[ia], bufA[1] = verts[ib], bufA[2] = verts[ic];
        int count = 3;
        bool inside = true;
        for (const auto& v : {bufA[0], bufA[1], bufA[2]})
            for (const Vector4& pl : planes)
                if (Vector4::Dot(pl, v.p) < 0) inside = false;
        ClipVertex* poly = bufA;
        if (!inside) {
            ClipVertex* src = bufA;
            ClipVertex* dst = bufB;
            for (const Vector4& pl : planes) {
                count = ClipPolygon(src, count, dst, pl);
                std::swap(src, dst);
                if (count < 3) break;
            }
            poly = src;
        }
        if (count < 3) continue;
        RasterVertex rv[12];
        bool ok = true;
        for (int k = 0; k < count; ++k) {
            const ClipVertex& c = poly[k];
            if (!(c.p.w > 1e-7f)) {
                ok = false;
                break;
            }
            float iw = 1.0f / c.p.w;
            RasterVertex& r = rv[k];
            r.x = vpX_ + (c.p.x * iw + 1) * 0.5f * vpW_;
            r.y = vpY_ + (1 - (c.p.y * iw + 1) * 0.5f) * vpH_;
            r.z = (c.p.z * iw + 1) * 0.5f;
            r.invW = perspective ? iw : 1.0f;
            r.color = c.color;
            r.u = c.u, r.v = c.v, r.fog = c.fog;
        }
        if (!ok) continue;
        for (int k = 1; k + 1 < count; ++k) raster_.DrawTriangle(st, rv[0], rv[k], rv[k + 1]);
    }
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
        r.y = static_cast<float>(H) - d.position.y;
        r.color = d.color;
        r.u = d.uv.x, r.v = d.uv.y;
        return r;
    };
    for (size_t t = 0; t + 2 < item.indices.size(); t += 3) {
        uint32_t a = item.indices[t], b = item.indices[t + 1], c = item.indices[t + 2];
        if (a >= n || b >= n || c >= n) continue;
        raster_.DrawTriangle(st, convert(item.vertices[a]), convert(item.vertices[b]),
                             convert(item.vertices[c]));
    }
}

}  // namespace engine
