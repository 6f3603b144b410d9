/*
 * Connects a collider to the physics system and answers spatial questions from its Box2D fixtures.
 * Enabling joins the system and stores it in system_, and disabling leaves that same system. The
 * queries call Sync on the stored system before they look at fixtures_ or the attached body,
 * because the sync may change both.
 */
#include "engine/physics2d/collider2d.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/field_traits_math.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/log/log.h"
#include "engine/physics2d/box2d_convert.h"
#include "engine/physics2d/physics2d_membership.h"
#include "engine/physics2d/physics2d_system.h"
#include "engine/physics2d/rigidbody2d.h"

namespace engine {

PA_DEFINE_TYPE(Collider2D, "Collider2D", "engine.Collider2D") {
    b.Field("isTrigger", &Collider2D::isTrigger);
    b.Field("usedByEffector", &Collider2D::usedByEffector);
    b.Field("offset", &Collider2D::offset);
    b.Field("sharedMaterial", &Collider2D::sharedMaterial);
}

Collider2D::Collider2D() : id_(NextPhysics2DId<Collider2D>()) {}

Collider2D::~Collider2D() {
    // Remove runs only for a collider still registered. Forget runs either way, and falls back to
    // the current system when none was ever stored.
    if (system_ && registered_) system_->Remove(this);
    if (Physics2DSystem* s = system_ ? system_ : Physics2DSystem::Current()) s->Forget(this);
}

void Collider2D::OnEnable() { system_ = JoinPhysics2D(this); }

void Collider2D::OnDisable() { LeavePhysics2D(this, system_); }

void Collider2D::OnDestroy() {
    // Per-pair ignores end with the collider.
    if (Physics2DSystem* s = Physics2DSystem::Current()) s->Forget(this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (system_) system_->Sync();
    return attachedRigidbody_;
}

Bounds Collider2D::bounds() const {
    if (system_) system_->Sync();
    Vector3 at = transform()->position();
    // Tested after Sync, which may have built fixtures; with none, the result is a zero-size box
    // at the transform.
    if (fixtures_.empty()) return Bounds(at, Vector3());
    // The corners start inverted so that the first shape sets both. A circle at (2, 1) with radius
    // 0.5 gives lo (1.5, 0.5) and hi (2.5, 1.5).
    b2Vec2 lo(b2_maxFloat, b2_maxFloat), hi(-b2_maxFloat, -b2_maxFloat);
    auto take = [&](b2Vec2 p, float r) {
        lo = b2Min(lo, p - b2Vec2(r, r));
        hi = b2Max(hi, p + b2Vec2(r, r));
    };
    // From the shapes themselves, without Box2D's collision margin.
    for (b2Fixture* f : fixtures_) {
        const b2Transform& xf = f->GetBody()->GetTransform();
        const b2Shape* s = f->GetShape();
        if (s->GetType() == b2Shape::e_circle) {
            auto* c = static_cast<const b2CircleShape*>(s);
            take(b2Mul(xf, c->m_p), c->m_radius);
        } else if (s->GetType() == b2Shape::e_polygon) {
            auto* p = static_cast<const b2PolygonShape*>(s);
            for (int i = 0; i < p->m_count; ++i) take(b2Mul(xf, p->m_vertices[i]), 0);
        } else if (s->GetType() == b2Shape::e_edge) {
            auto* e = static_cast<const b2EdgeShape*>(s);
            take(b2Mul(xf, e->m_vertex1), 0);
            take(b2Mul(xf, e->m_vertex2), 0);
        }
    }
    Bounds b;
    b.SetMinMax(Vector3(lo.x, lo.y, at.z), Vector3(hi.x, hi.y, at.z));
    return b;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    if (system_) system_->Sync();
    if (!IsFinite(point)) return false;
    // Edge shapes have no interior in Box2D, so only circles and polygons can contain the point.
    return std::any_of(fixtures_.begin(), fixtures_.end(),
                       [&](b2Fixture* f) { return f->TestPoint(ToB2(point)); });
}

}  // namespace engine
