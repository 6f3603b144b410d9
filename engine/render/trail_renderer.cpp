/*
 * Keeps a list of timed positions and turns it into a ribbon on request. LateUpdate drops expired
 * points from the front and adds or renews one at the back, so the oldest stays first. BuildItems
 * only reads the list, so it draws the state left by the last LateUpdate or Clear.
 */
#include "engine/render/trail_renderer.h"

#include "engine/core/field_traits_math.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/ribbon.h"

namespace engine {

PA_DEFINE_TYPE(TrailRenderer, "TrailRenderer", "engine.TrailRenderer") {
    b.Field("time", &TrailRenderer::time);
    b.Field("startWidth", &TrailRenderer::startWidth, true);
    b.Field("endWidth", &TrailRenderer::endWidth, true);
    b.Field("startColor", &TrailRenderer::startColor, true);
    b.Field("endColor", &TrailRenderer::endColor, true);
    b.Field("minVertexDistance", &TrailRenderer::minVertexDistance);
    b.Field("emitting", &TrailRenderer::emitting);
    b.Method("Clear", &TrailRenderer::Clear);
}

void TrailRenderer::LateUpdate() {
    World* w = World::CurrentOrNull();
    double now = w ? w->time().time : 0.0;
    while (!points_.empty() && now - points_.front().time > time) points_.erase(points_.begin());
    // Expiry has already run, so a trail that stops emitting still shrinks from its old end.
    if (!emitting || !transform()) return;
    Vector3 p = transform()->position();
    // Measured from the last stored point, so slow movement adds up: with a spacing of 0.1,
    // straight steps of 0.04 store a point on the third (0.12). Until then the renewed time keeps
    // the newest point from expiring.
    if (points_.empty() || Vector3::Distance(points_.back().position, p) >= minVertexDistance)
        points_.push_back({p, now});
    else
        points_.back().time = now;
}

void TrailRenderer::BuildItems(const Camera& camera, std::vector<DrawItem>& out) {
    if (points_.size() < 2) return;
    // Newest first, so the start width sits at the object.
    std::vector<Vector3> pts;
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) pts.push_back(it->position);
    DrawItem item = MakeItem();
    const Material& mat = DrawMaterial();
    item.texture = mat.mainTexture();
    Color tint = mat.color();
    // A camera without a transform falls back to the constant forward axis.
    Vector3 view = camera.transform() ? camera.transform()->forward() : Vector3::forward;
    AppendRibbon(item, pts, startWidth, endWidth, startColor * tint, endColor * tint, view);
    if (!item.indices.empty()) out.push_back(std::move(item));
}

}  // namespace engine
