/*
 * Keeps one list of enabled cameras across worlds and converts points between screen pixels, the
 * 0..1 viewport and world space. OnEnable lists a camera under the world current at that moment;
 * disabling, destroying or destructing it takes it out, so the list keeps no dangling pointer.
 * Screen conversions pass through the viewport and depend on the current world's screen size. The
 * matrices and the point conversions work out the projection separately, so a change to one must
 * be matched in the other.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field_traits_math.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace engine {

template <>
struct EnumNames<CameraClearFlags> {
    static const std::vector<std::pair<const char*, CameraClearFlags>>& Table() {
        static const std::vector<std::pair<const char*, CameraClearFlags>> t = {
            {"Skybox", CameraClearFlags::Skybox},
            {"SolidColor", CameraClearFlags::SolidColor},
            {"Depth", CameraClearFlags::Depth},
            {"Nothing", CameraClearFlags::Nothing},
        };
        return t;
    }
};

PA_DEFINE_TYPE(Camera, "Camera", "engine.Camera") {
    b.Field("depth", &Camera::depth);
    b.Field("orthographic", &Camera::orthographic);
    b.Field("orthographicSize", &Camera::orthographicSize, true);
    b.Field("fieldOfView", &Camera::fieldOfView, true);
    b.Field("nearClipPlane", &Camera::nearClipPlane);
    b.Field("farClipPlane", &Camera::farClipPlane);
    b.Field("rect", &Camera::rect);
    b.Field("clearFlags", &Camera::clearFlags);
    b.Field("backgroundColor", &Camera::backgroundColor, true);
    b.Field("cullingMask", &Camera::cullingMask);
}

namespace {
struct CameraEntry {
    Camera* camera;
    const World* world;
};
// Enabled cameras in the order they were enabled, each tagged with its world.
std::vector<CameraEntry>& Enabled() {
    static std::vector<CameraEntry> cameras;
    return cameras;
}
uint64_t& CameraCounter() {
    static uint64_t n = 0;
    return n;
}
// Matches by pointer alone, whatever the world, and does nothing for a camera that is not listed,
// so disable, destroy and the destructor can each call it in turn.
void Unlist(Camera* c) {
    auto& all = Enabled();
    all.erase(
        std::remove_if(all.begin(), all.end(), [&](const CameraEntry& e) { return e.camera == c; }),
        all.end());
}
// Returns a copy, so enabling or disabling cameras while walking the result does not upset the
// iteration.
std::vector<Camera*> OfWorld(const World* w) {
    std::vector<Camera*> out;
    for (auto& e : Enabled())
        if (e.world == w && !e.camera->destroyed()) out.push_back(e.camera);
    return out;
}
// A zero-sized viewport still converts without dividing by zero.
float NonZero(float v) { return std::fabs(v) < 1e-6f ? (v < 0 ? -1e-6f : 1e-6f) : v; }
}  // namespace

// Numbers start at 1 and are not reused when a camera dies, so no two cameras tie in the sort by
// depth.
Camera::Camera() : creationOrder_(++CameraCounter()) {}

// Worlds free their objects without callbacks, so the list is cleaned here too.
Camera::~Camera() { Unlist(this); }

void Camera::OnEnable() {
    // Removing first keeps one entry per camera and moves a re-enabled one to the end, which can
    // change the camera main() finds.
    Unlist(this);
    Enabled().push_back({this, World::CurrentOrNull()});
}
void Camera::OnDisable() { Unlist(this); }
void Camera::OnDestroy() { Unlist(this); }

// Walks the enabled list in place: scenes ask for the main camera every frame.
Camera* Camera::main() {
    const World* w = World::CurrentOrNull();
    // Goes by enabling order and ignores depth: of two tagged cameras in this world, the one
    // enabled earlier wins.
    for (const CameraEntry& e : Enabled()) {
        Camera* c = e.camera;
        if (e.world == w && !c->destroyed() && c->gameObject() && c->gameObject()->CompareTag("MainCamera"))
            return c;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() { return AllCamerasOf(World::CurrentOrNull()); }

std::vector<Camera*> Camera::AllCamerasOf(const World* world) {
    auto cams = OfWorld(world);
    std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->creationOrder_ < b->creationOrder_;
    });
    return cams;
}

Rect Camera::PixelRectFor(int screenWidth, int screenHeight) const {
    float w = static_cast<float>(std::max(screenWidth, 0)),
          h = static_cast<float>(std::max(screenHeight, 0));
    // Clamps the edges, not the size, so a viewport hanging off the screen is cut rather than
    // shifted: xMin -0.5 and xMax 0.5 on a screen 800 wide give pixels 0 to 400.
    float x0 = Mathf::Clamp01(rect.xMin()) * w, x1 = Mathf::Clamp01(rect.xMax()) * w;
    float y0 = Mathf::Clamp01(rect.yMin()) * h, y1 = Mathf::Clamp01(rect.yMax()) * h;
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

Rect Camera::pixelRect() const {
    World* w = World::CurrentOrNull();
    ScreenInfo screen = w ? w->input().screen : ScreenInfo{};
    return PixelRectFor(screen.width, screen.height);
}

float Camera::aspect() const {
    Rect r = pixelRect();
    // A viewport without height gives 1, which avoids dividing by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Camera space looks down -z (GL), the object looks down +z; scale is ignored.
    Transform* t = transform();
    Matrix4x4 world =
        t ? Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one) : Matrix4x4::identity;
    // The inverse takes world points into the object's frame, then z is negated: a point 5 units
    // ahead has z = 5 there and -5 in camera space. The flip must come last, so it stands on the
    // left.
    return Matrix4x4::Scale({1, 1, -1}) * world.inverse();
}

Matrix4x4 Camera::ProjectionFor(float aspectRatio) const {
    float n = nearClipPlane, f = farClipPlane;
    // The projection divides by far minus near, so the two must not meet.
    if (f <= n) f = n + 0.01f;
    if (orthographic) {
        float hs = orthographicSize, ws = hs * aspectRatio;
        return Matrix4x4::Ortho(-ws, ws, -hs, hs, n, f);
    }
    // The same clamp appears in both viewport conversions; at 180 degrees the half-angle tangent
    // would blow up. Change all three together, or picked points drift from what is drawn.
    float fov = std::clamp(fieldOfView, 0.01f, 179.0f);
    return Matrix4x4::Perspective(fov, aspectRatio, std::max(n, 1e-4f), f);
}

Matrix4x4 Camera::projectionMatrix() const { return ProjectionFor(aspect()); }

Vector3 Camera::ViewportToWorld(Vector3 vp, float aspectRatio) const {
    Transform* t = transform();
    Vector3 pos = t ? t->position() : Vector3();
    Quaternion rot = t ? t->rotation() : Quaternion::identity;
    // Viewport 0..1 becomes -1..1 about the centre, so 0.5 lands on the camera's axis.
    float x = vp.x * 2 - 1, y = vp.y * 2 - 1;
    Vector3 local;
    if (orthographic) {
        local = {x * orthographicSize * aspectRatio, y * orthographicSize, vp.z};
    } else {
        // The view widens in proportion to depth. With a 60 degree field tanHalf is about 0.577,
        // so at aspect 2 and depth 10 the right edge (vp.x = 1) lies about 11.5 units from the
        // axis. vp.z is measured along the forward axis, not along the slanted ray.
        float tanHalf = std::tan(std::clamp(fieldOfView, 0.01f, 179.0f) * Mathf::Deg2Rad * 0.5f);
        local = {x * tanHalf * aspectRatio * vp.z, y * tanHalf * vp.z, vp.z};
    }
    return pos + rot * local;
}

Vector3 Camera::WorldToViewport(Vector3 world, float aspectRatio) const {
    Transform* t = transform();
    Vector3 pos = t ? t->position() : Vector3();
    Quaternion rot = t ? t->rotation() : Quaternion::identity;
    Vector3 local = Quaternion::Inverse(rot) * (world - pos);
    float x, y;
    if (orthographic) {
        x = local.x / NonZero(orthographicSize * aspectRatio);
        y = local.y / NonZero(orthographicSize);
    } else {
        float tanHalf = std::tan(std::clamp(fieldOfView, 0.01f, 179.0f) * Mathf::Deg2Rad * 0.5f);
        // Keeps a point in the camera's own plane from dividing by zero. The sign survives, so
        // points behind the camera come out mirrored; the returned z is the untouched local.z, and
        // callers can tell them by its being negative.
        float z = NonZero(local.z);
        x = local.x / (z * tanHalf * aspectRatio);
        y = local.y / (z * tanHalf);
    }
    return {(x + 1) * 0.5f, (y + 1) * 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return ViewportToWorld(viewport, aspect());
}
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    return WorldToViewport(world, aspect());
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect r = pixelRect();
    // Measured from the viewport's corner, not the screen's: with a viewport starting at x = 400
    // and 400 wide, screen x 600 gives 0.5.
    return {(s.x - r.x) / NonZero(r.width), (s.y - r.y) / NonZero(r.height), s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    // The ray starts on the near plane, so nothing between the camera and that plane is hit.
    Vector3 onNear = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    Transform* t = transform();
    // Orthographic rays are all parallel to the view direction; only their origin varies with the
    // pixel.
    if (orthographic || !t) return Ray(onNear, t ? t->forward() : Vector3::forward);
    // In perspective the rays fan out from the camera's position through the near-plane point.
    return Ray(onNear, onNear - t->position());
}

}  // namespace engine
