/*
 * Builds a Box2D revolute joint from the component's motor and limit settings, converting degrees
 * to radians on the way. The same settings are listed unconverted for change detection.
 */
#include "engine/physics2d/hinge_joint2d.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/type_builder.h"
#include "engine/math/mathf.h"

namespace engine {

PA_DEFINE_TYPE(HingeJoint2D, "HingeJoint2D", "engine.HingeJoint2D") {
    b.Field("useMotor", &HingeJoint2D::useMotor);
    b.Field("motor", &HingeJoint2D::motor);
    b.Field("useLimits", &HingeJoint2D::useLimits);
    b.Field("limits", &HingeJoint2D::limits);
}

b2Joint* HingeJoint2D::Create(b2World& world, const Frame& frame) {
    b2RevoluteJointDef def;
    def.bodyA = frame.body;
    def.bodyB = frame.connected;
    def.localAnchorA.Set(frame.localAnchor.x, frame.localAnchor.y);
    def.localAnchorB.Set(frame.localConnectedAnchor.x, frame.localConnectedAnchor.y);
    // The pose at creation counts as angle 0, and the limits are measured from it.
    def.referenceAngle = frame.connected->GetAngle() - frame.body->GetAngle();
    def.collideConnected = enableCollision;
    def.enableMotor = useMotor;
    def.motorSpeed = motor.motorSpeed * Mathf::Deg2Rad;
    // With 0 as the first argument, a NaN torque also ends up as 0, as a negative one does.
    def.maxMotorTorque = std::max(0.0f, motor.maxMotorTorque);
    def.enableLimit = useLimits;
    // Swapped limits are put in order, since Box2D expects lower <= upper: min 90 and max -90
    // become about -1.57 and 1.57.
    def.lowerAngle = std::min(limits.min, limits.max) * Mathf::Deg2Rad;
    def.upperAngle = std::max(limits.min, limits.max) * Mathf::Deg2Rad;
    return world.CreateJoint(&def);
}

void HingeJoint2D::Settings(std::vector<float>& out) const {
    out.insert(out.end(), {useMotor ? 1.0f : 0.0f, motor.motorSpeed, motor.maxMotorTorque,
                           useLimits ? 1.0f : 0.0f, limits.min, limits.max});
}

}  // namespace engine
