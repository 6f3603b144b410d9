/*
 * Builds a Box2D distance joint between two anchors, either rigid or as an upper limit only.
 * Create reads the fields and may write distance back, and Settings lists the values that define
 * the joint.
 */
#include "engine/physics2d/distance_joint2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/type_builder.h"

namespace engine {

PA_DEFINE_TYPE(DistanceJoint2D, "DistanceJoint2D", "engine.DistanceJoint2D") {
    b.Field("distance", &DistanceJoint2D::distance);
    b.Field("autoConfigureDistance", &DistanceJoint2D::autoConfigureDistance);
    b.Field("maxDistanceOnly", &DistanceJoint2D::maxDistanceOnly);
}

b2Joint* DistanceJoint2D::Create(b2World& world, const Frame& frame) {
    b2DistanceJointDef def;
    def.bodyA = frame.body;
    def.bodyB = frame.connected;
    def.localAnchorA.Set(frame.localAnchor.x, frame.localAnchor.y);
    def.localAnchorB.Set(frame.localConnectedAnchor.x, frame.localConnectedAnchor.y);
    def.collideConnected = enableCollision;
    // Measured in world space from the bodies' current poses, and stored in the public field.
    if (autoConfigureDistance)
        distance = b2Distance(frame.body->GetWorldPoint(def.localAnchorA),
                              frame.connected->GetWorldPoint(def.localAnchorB));
    // Zero, negative and non-finite distances all become b2_linearSlop, so Box2D gets a positive
    // length; the field keeps its raw value.
    float length = std::isfinite(distance) ? std::max(distance, b2_linearSlop) : b2_linearSlop;
    def.length = length;
    def.maxLength = length;
    // A minimum of 0 lets the anchors come closer freely, while equal limits hold them rigid.
    def.minLength = maxDistanceOnly ? 0.0f : length;
    def.stiffness = 0.0f;
    def.damping = 0.0f;
    return world.CreateJoint(&def);
}

void DistanceJoint2D::Settings(std::vector<float>& out) const {
    // An automatic distance is listed as 0, so the list stays the same when Create overwrites the
    // field.
    out.insert(out.end(), {autoConfigureDistance ? 1.0f : 0.0f,
                           autoConfigureDistance ? 0.0f : distance, maxDistanceOnly ? 1.0f : 0.0f});
}

}  // namespace engine
