/*
 * Builds a Box2D wheel joint, with the suspension spring along one axis and an optional motor on
 * the wheel. Create cleans and converts the values; Settings lists the raw fields as floats in a
 * fixed order, so a new field that shapes the joint belongs in both.
 */
#include "engine/physics2d/wheel_joint2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/type_builder.h"
#include "engine/math/mathf.h"

namespace engine {

PA_DEFINE_TYPE(WheelJoint2D, "WheelJoint2D", "engine.WheelJoint2D") {
    b.Field("suspension", &WheelJoint2D::suspension);
    b.Field("useMotor", &WheelJoint2D::useMotor);
    b.Field("motor", &WheelJoint2D::motor);
}

b2Joint* WheelJoint2D::Create(b2World& world, const Frame& frame) {
    b2WheelJointDef def;
    def.bodyA = frame.body;
    def.bodyB = frame.connected;
    def.localAnchorA.Set(frame.localAnchor.x, frame.localAnchor.y);
    def.localAnchorB.Set(frame.localConnectedAnchor.x, frame.localConnectedAnchor.y);
    // An angle that is not finite falls back to 90, the body's own y axis: cos 90 = 0, sin 90 = 1.
    float a = (std::isfinite(suspension.angle) ? suspension.angle : 90.0f) * Mathf::Deg2Rad;
    def.localAxisA.Set(std::cos(a), std::sin(a));
    def.collideConnected = enableCollision;
    float hz = std::isfinite(suspension.frequency) ? std::max(suspension.frequency, 0.0f) : 0.0f;
    float ratio =
        std::isfinite(suspension.dampingRatio) ? std::max(suspension.dampingRatio, 0.0f) : 0.0f;
    // At frequency 0 stiffness and damping keep their default of 0, so no spring acts along the
    // axis.
    if (hz > 0)
        b2LinearStiffness(def.stiffness, def.damping, hz, ratio, frame.body, frame.connected);
    def.enableMotor = useMotor;
    // Degrees per second become radians: 360 gives about 6.28.
    def.motorSpeed = motor.motorSpeed * Mathf::Deg2Rad;
    // A negative or NaN torque becomes 0, which leaves the motor without strength.
    def.maxMotorTorque = std::max(0.0f, motor.maxMotorTorque);
    return world.CreateJoint(&def);
}

void WheelJoint2D::Settings(std::vector<float>& out) const {
    out.insert(out.end(), {suspension.dampingRatio, suspension.frequency, suspension.angle,
                           useMotor ? 1.0f : 0.0f, motor.motorSpeed, motor.maxMotorTorque});
}

}  // namespace engine
