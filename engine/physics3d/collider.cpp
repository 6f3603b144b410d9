/*
 * Ties a collider component to the physics system and answers geometric questions about it.
 * Enabling registers it, disabling or destroying removes it, and changes only raise dirty_ instead
 * of touching the simulation. Bounds and closest-point queries read the transform at the time of
 * the call.
 */
#include "engine/physics3d/collider.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics3d/physics3d_system.h"
#include "engine/physics3d/rigidbody.h"

namespace engine {

PA_DEFINE_TYPE(Collider, "Collider", "engine.Collider") { Collider::Describe(b); }

void Collider::Describe(TypeBuilder<Collider>& b) { b.Field("isTrigger", &Collider::isTrigger_); }

Collider::~Collider() {
    if (system_) system_->Remove(*this);
}

void Collider::OnEnable() {
    // A set system_ means already registered, so a repeated enable does nothing.
    if (system_) return;
    if (Physics3DSystem* s = Physics3DSystem::Of(World::CurrentOrNull()))
        s->Add(*this);
    else
        Log::Warning(Concat(gameObject()->name(), ": ", Type().name,
                            " needs 3D physics, which is not installed"));
}

void Collider::OnDisable() {
    if (system_) system_->Remove(*this);
}

void Collider::set_isTrigger(bool value) {
    // Setting the same value leaves dirty_ alone and so asks for no rebuild.
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    dirty_ = true;
}

void Collider::ShapeChanged() { dirty_ = true; }

Rigidbody* Collider::attachedRigidbody() const {
    if (StaticOnly() || !gameObject()) return nullptr;
    // Starts at the collider's own object, so the nearest body wins; a destroyed or disabled one
    // is passed over and the search goes on upwards.
    for (const GameObject* g = gameObject(); g; g = g->parent())
        for (const auto& c : g->components())
            // A type check first: contact callbacks ask this for every contact.
            if (c->Type().IsA(Rigidbody::StaticType())) {
                auto* body = static_cast<Rigidbody*>(c.get());
                if (!body->destroyed() && body->isActiveAndEnabled()) return body;
            }
    return nullptr;
}

Bounds Collider::bounds() const {
    Transform* t = transform();
    return ShapeBounds(Shape(t->lossyScale()), t->position(), t->rotation());
}

Vector3 Collider::ClosestPoint(Vector3 position) const {
    Transform* t = transform();
    Quaternion q = t->rotation();
    Vector3 origin = t->position();
    // Only position and rotation are undone, because Shape already has the scale applied.
    Vector3 local = Quaternion::Inverse(q) * (position - origin);
    return origin + q * ShapeClosestPoint(Shape(t->lossyScale()), local);
}

}  // namespace engine
