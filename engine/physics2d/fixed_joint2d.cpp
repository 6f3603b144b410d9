/*
 * Turns the joint's bodies, anchors and two spring settings into a Box2D weld joint, and lists
 * those settings so that a change to either can be noticed.
 */
#include "engine/physics2d/fixed_joint2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/type_builder.h"

namespace engine {

PA_DEFINE_TYPE(FixedJoint2D, "FixedJoint2D", "engine.FixedJoint2D") {
    b.Field("frequency", &FixedJoint2D::frequency);
    b.Field("dampingRatio", &FixedJoint2D::dampingRatio);
}

b2Joint* FixedJoint2D::Create(b2World& world, const Frame& frame) {
    b2WeldJointDef def;
    def.bodyA = frame.body;
    def.bodyB = frame.connected;
    def.localAnchorA.Set(frame.localAnchor.x, frame.localAnchor.y);
    def.localAnchorB.Set(frame.localConnectedAnchor.x, frame.localConnectedAnchor.y);
    // The angle between the bodies at creation becomes the rest angle, so bodies at 10 and 40
    // degrees keep a difference of 30.
    def.referenceAngle = frame.connected->GetAngle() - frame.body->GetAngle();
    def.collideConnected = enableCollision;
    // A NaN, infinite or negative frequency counts as 0, which skips the spring and leaves the
    // stiffness at 0, a rigid weld.
    float hz = std::isfinite(frequency) ? std::max(frequency, 0.0f) : 0.0f;
    if (hz > 0) {
        float ratio = std::isfinite(dampingRatio) ? std::max(dampingRatio, 0.0f) : 0.0f;
        b2AngularStiffness(def.stiffness, def.damping, hz, ratio, frame.body, frame.connected);
    }
    return world.CreateJoint(&def);
}

void FixedJoint2D::Settings(std::vector<float>& out) const {
    out.insert(out.end(), {frequency, dampingRatio});
}

}  // namespace engine
