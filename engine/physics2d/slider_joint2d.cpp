/*
 * Builds a Box2D prismatic joint from the slider's fields and the anchors in the frame. Create
 * repairs values that Box2D could not use, while Settings appends the raw fields as floats in a
 * fixed order, so a new field that shapes the joint belongs in both.
 */
#include "engine/physics2d/slider_joint2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/type_builder.h"
#include "engine/math/mathf.h"

namespace engine {

PA_DEFINE_TYPE(SliderJoint2D, "SliderJoint2D", "engine.SliderJoint2D") {
    b.Field("angle", &SliderJoint2D::angle);
    b.Field("useMotor", &SliderJoint2D::useMotor);
    b.Field("motor", &SliderJoint2D::motor);
    b.Field("useLimits", &SliderJoint2D::useLimits);
    b.Field("limits", &SliderJoint2D::limits);
}

b2Joint* SliderJoint2D::Create(b2World& world, const Frame& frame) {
    b2PrismaticJointDef def;
    def.bodyA = frame.body;
    def.bodyB = frame.connected;
    def.localAnchorA.Set(frame.localAnchor.x, frame.localAnchor.y);
    def.localAnchorB.Set(frame.localConnectedAnchor.x, frame.localConnectedAnchor.y);
    // An angle that is not finite counts as 0, the body's own x axis; 90 gives the axis (0, 1).
    float a = (std::isfinite(angle) ? angle : 0.0f) * Mathf::Deg2Rad;
    def.localAxisA.Set(std::cos(a), std::sin(a));
    // Takes the present relative angle as the rest angle, so creating the joint does not twist the
    // bodies: at 30 and 50 degrees it holds 20.
    def.referenceAngle = frame.connected->GetAngle() - frame.body->GetAngle();
    def.collideConnected = enableCollision;
    def.enableMotor = useMotor;
    def.motorSpeed = motor.motorSpeed;
    // Negative values become 0, and so does NaN, because std::max returns its first argument when
    // the comparison fails.
    def.maxMotorForce = std::max(0.0f, motor.maxMotorTorque);
    def.enableLimit = useLimits;
    // Box2D needs lower <= upper, so limits entered as 3 and -1 become -1 to 3.
    def.lowerTranslation = std::min(limits.min, limits.max);
    def.upperTranslation = std::max(limits.min, limits.max);
    return world.CreateJoint(&def);
}

void SliderJoint2D::Settings(std::vector<float>& out) const {
    out.insert(out.end(), {angle, useMotor ? 1.0f : 0.0f, motor.motorSpeed, motor.maxMotorTorque,
                           useLimits ? 1.0f : 0.0f, limits.min, limits.max});
}

}  // namespace engine
