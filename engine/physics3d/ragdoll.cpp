/*
 * Puts a set of bodies, colliders and animators into one of two states. Awake and SetRagdoll both
 * record the state and end in Apply, which does the physics half; the animator components change
 * only through SetRagdoll. Handles are resolved again on each call, and those that give null are
 * skipped.
 */
#include "engine/physics3d/ragdoll.h"

#include <algorithm>

#include "engine/physics3d/character_joint.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/rigidbody.h"

namespace engine {

PA_DEFINE_TYPE(Ragdoll, "Ragdoll", "engine.Ragdoll") { Ragdoll::Describe(b); }

void Ragdoll::Describe(TypeBuilder<Ragdoll>& b) {
    b.Field("bones", &Ragdoll::bones);
    b.Field("colliders", &Ragdoll::colliders);
    b.Field("joints", &Ragdoll::joints);
    b.Field("pelvis", &Ragdoll::pelvis);
    b.Field("animators", &Ragdoll::animators);
    b.Method("SetRagdoll", &Ragdoll::SetRagdoll);
    b.Method("EnableRagdoll", &Ragdoll::EnableRagdoll);
    b.Method("DisableRagdoll", &Ragdoll::DisableRagdoll);
}

void Ragdoll::Awake() {
    // Start animated without touching the animators' own switches.
    ragdoll_ = false;
    Apply(false);
}

void Ragdoll::SetRagdoll(bool on) {
    ragdoll_ = on;
    for (const Handle<Component>& h : animators)
        if (Component* c = h.Get()) c->set_enabled(!on);
    Apply(on);
}

void Ragdoll::Apply(bool on) {
    std::vector<Rigidbody*> bodies;
    for (const Handle<Rigidbody>& h : bones)
        if (Rigidbody* rb = h.Get()) bodies.push_back(rb);
    // The pelvis may also be listed in bones; it is added only when missing there.
    if (Rigidbody* p = pelvis.Get())
        if (std::find(bodies.begin(), bodies.end(), p) == bodies.end()) bodies.push_back(p);
    for (Rigidbody* rb : bodies) {
        // Set before the velocities, because the velocity setters wake a simulated body only when
        // it is not kinematic.
        rb->set_isKinematic(!on);
        // Both ways the bones start from rest; a fail force is added afterwards.
        rb->set_velocity(Vector3::zero);
        rb->set_angularVelocity(Vector3::zero);
    }
    for (const Handle<Collider>& h : colliders)
        if (Collider* c = h.Get()) c->set_enabled(on);
}

}  // namespace engine
