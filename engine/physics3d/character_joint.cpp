/*
 * Registers a joint's settings and ties its lifetime to the 3D physics system. OnEnable adds it,
 * OnDisable and the destructor remove it, and system_ tells whether it is registered.
 */
#include "engine/physics3d/character_joint.h"

#include "engine/core/field_traits_math.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics3d/physics3d_system.h"
#include "engine/physics3d/rigidbody.h"

namespace engine {

PA_DEFINE_TYPE(CharacterJoint, "CharacterJoint", "engine.CharacterJoint") {
    CharacterJoint::Describe(b);
}

void CharacterJoint::Describe(TypeBuilder<CharacterJoint>& b) {
    b.Field("connectedBody", &CharacterJoint::connectedBody);
    b.Field("anchor", &CharacterJoint::anchor);
    b.Field("axis", &CharacterJoint::axis);
    b.Field("swingAxis", &CharacterJoint::swingAxis);
    b.Field("lowTwistLimit", &CharacterJoint::lowTwistLimit);
    b.Field("highTwistLimit", &CharacterJoint::highTwistLimit);
    b.Field("swing1Limit", &CharacterJoint::swing1Limit);
    b.Field("swing2Limit", &CharacterJoint::swing2Limit);
}

CharacterJoint::~CharacterJoint() {
    // Covers a joint destroyed while still registered, which would leave the system holding a dead
    // object.
    if (system_) system_->Remove(*this);
}

void CharacterJoint::OnEnable() {
    // Keeps a repeated enable from adding the joint twice.
    if (system_) return;
    // Without a system the joint stays unregistered, and the next enable tries again.
    if (Physics3DSystem* s = Physics3DSystem::Of(World::CurrentOrNull()))
        s->Add(*this);
    else
        Log::Warning(Concat(gameObject()->name(),
                            ": CharacterJoint needs 3D physics, which is not installed"));
}

void CharacterJoint::OnDisable() {
    if (system_) system_->Remove(*this);
}

void CharacterJoint::Refresh() {
    // Only flags are set; nothing is rebuilt during this call.
    dirty_ = true;
    hasConnectedFrame_ = false;
}

}  // namespace engine
