/*
 * Decides how a canvas relates to its parents and cameras, and sizes and places root canvases in
 * screen space. LookUp caches the rect, the scaler and the root status until the hierarchy epoch
 * changes, and UpdateRootTransform builds on that cache. It picks a pixel size from the screen or
 * camera, divides it by the scale factor for the rect, then scales the transform to match. Nested
 * and world-space canvases keep their own placement.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/change_epochs.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_changes.h"
#include "engine/ui/rect_transform.h"

namespace engine {

template <>
struct EnumNames<RenderMode> {
    // Pairs each render mode with its text name; a mode added to the enum needs a row here to have
    // one.
    static const std::vector<std::pair<const char*, RenderMode>>& Table() {
        static const std::vector<std::pair<const char*, RenderMode>> t = {
            {"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
            {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
            {"WorldSpace", RenderMode::WorldSpace}};
        return t;
    }
};

PA_DEFINE_TYPE(Canvas, "Canvas", "engine.Canvas") {
    b.Single();
    b.Field("renderMode", &Canvas::renderMode);
    b.Field("worldCamera", &Canvas::worldCamera);
    b.Field("planeDistance", &Canvas::planeDistance);
    b.Field("sortingOrder", &Canvas::sortingOrder);
    b.Field("sortingLayerName", &Canvas::sortingLayerName);
    b.Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit);
}

namespace {
// The enabled canvases of one object, in component order, without a list.
template <typename F>
void ForEachEnabledCanvas(const GameObject* g, F f) {
    // Destroyed components can still be in the list, so they are skipped along with disabled ones.
    // The type check is what makes the static cast valid.
    for (auto& c : g->components())
        if (!c->destroyed() && c->enabled() && c->Type().IsA(Canvas::StaticType()))
            f(static_cast<Canvas*>(c.get()));
}
}  // namespace

// The search starts at the parent, so a second canvas on the same object doesn't count, nor does a
// disabled one above.
bool Canvas::isRootCanvas() const {
    for (GameObject* g = gameObject()->parent(); g; g = g->parent()) {
        bool found = false;
        ForEachEnabledCanvas(g, [&](Canvas*) { found = true; });
        if (found) return false;
    }
    return true;
}

// The walk goes on to the top and each find replaces the last, so the outermost enabled canvas
// wins, or this one if there is none above.
Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (GameObject* g = gameObject()->parent(); g; g = g->parent())
        ForEachEnabledCanvas(g, [&](Canvas* c) { root = c; });
    return root;
}

bool Canvas::drawsAsOverlay() const {
    return renderMode == RenderMode::ScreenSpaceOverlay ||
           (renderMode == RenderMode::ScreenSpaceCamera && !worldCamera.Get());
}

// Only world space falls back to the main camera. A null result in camera mode goes with
// drawsAsOverlay treating that canvas as an overlay.
const Camera* Canvas::eventCamera() const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    Camera* cam = worldCamera.Get();
    if (renderMode == RenderMode::WorldSpace && !cam) cam = Camera::main();
    return cam;
}

void Canvas::LookUp() const {
    const uint64_t now = epochs::Hierarchy();
    // The parent walk and component searches are repeated only after the hierarchy epoch has
    // moved.
    if (lookedUpAt_ == now) return;
    rect_ = GetComponent<RectTransform>();
    scaler_ = GetComponent<CanvasScaler>();
    root_ = isRootCanvas();
    lookedUpAt_ = now;
}

RectTransform* Canvas::rectTransform() const {
    LookUp();
    return rect_;
}

void Canvas::UpdateRootTransform(const ScreenInfo& screen) {
    LookUp();
    RectTransform* rt = rect_;
    Transform* t = transform();
    if (!rt || !t) return;
    if (!root_ || renderMode == RenderMode::WorldSpace) {
        // Releases the rect in case an earlier update drove it, for example before the canvas was
        // moved under another one.
        rt->SetDriven(false);
        scaleFactor_ = 1.0f;
        return;
    }
    Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
    Vector2 size{static_cast<float>(screen.width), static_cast<float>(screen.height)};
    if (cam) {
        Rect pr = cam->pixelRect();
        // A camera may cover only part of the screen, so its own pixel area sets the size.
        size = {pr.width, pr.height};
    }
    CanvasScaler* scaler = scaler_;
    float s = scaler && scaler->enabled() ? scaler->ScaleFor(size) : 1.0f;
    scaleFactor_ = s;
    rt->SetDriven(true);
    rt->set_anchorMin({0, 0});
    rt->set_anchorMax({0, 0});
    rt->set_pivot({0.5f, 0.5f});
    // At 1920x1080 with a factor of 1.5 the rect is 1280x720 units, and the scale below brings it
    // back to full size.
    rt->set_sizeDelta({size.x / s, size.y / s});
    // A driven rect lays out nothing from its transform, and what lays out
    // below it reads its rect alone: these moves are the layout's own.
    if (!cam) {
        rect_changes::KnownRectWrite([&] {
            t->set_localRotation(Quaternion::identity);
            t->set_localScale({s, s, s});
            // The pivot is the centre, so the position is half the pixel size: 960, 540 for
            // 1920x1080.
            t->set_localPosition({size.x * 0.5f, size.y * 0.5f, 0});
        });
        return;
    }
    // World units per pixel at the plane's distance.
    Transform* ct = cam->transform();
    // Stays 1 for a view of zero height, which avoids dividing by it.
    float perPixel = 1.0f;
    if (size.y > 0) {
        // The visible height in world units over the height in pixels: an orthographic size of 5
        // at 1080 pixels gives 10 / 1080, about 0.0093. In perspective the height grows with
        // planeDistance.
        if (cam->orthographic)
            perPixel = 2.0f * cam->orthographicSize / size.y;
        else
            perPixel =
                2.0f * planeDistance * std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad) / size.y;
    }
    // Goes from canvas units to pixels by s, then to world units by perPixel.
    float k = s * perPixel;
    rect_changes::KnownRectWrite([&] {
        t->set_localScale({k, k, k});
        t->set_rotation(ct->rotation());
        // Puts the canvas centre planeDistance ahead of the camera, facing the same way, so it
        // fills the view at the scale computed above.
        t->set_position(ct->position() + ct->forward() * planeDistance);
    });
}

}  // namespace engine
