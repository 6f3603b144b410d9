/*
 * Builds a Box2D distance joint that acts as a spring or, at frequency 0, as a rigid rod. Create
 * may measure the rest length and store it in distance, and Settings is written to leave that
 * stored value out.
 */
#include "engine/physics2d/spring_joint2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/type_builder.h"

namespace engine {

PA_DEFINE_TYPE(SpringJoint2D, "SpringJoint2D", "engine.SpringJoint2D") {
    b.Field("distance", &SpringJoint2D::distance);
    b.Field("autoConfigureDistance", &SpringJoint2D::autoConfigureDistance);
    b.Field("frequency", &SpringJoint2D::frequency);
    b.Field("dampingRatio", &SpringJoint2D::dampingRatio);
}

b2Joint* SpringJoint2D::Create(b2World& world, const Frame& frame) {
    b2DistanceJointDef def;
    def.bodyA = frame.body;
    def.bodyB = frame.connected;
    def.localAnchorA.Set(frame.localAnchor.x, frame.localAnchor.y);
    def.localAnchorB.Set(frame.localConnectedAnchor.x, frame.localConnectedAnchor.y);
    def.collideConnected = enableCollision;
    // Overwrites the public field with the current gap between the anchors, so each creation in
    // this mode measures afresh.
    if (autoConfigureDistance)
        distance = b2Distance(frame.body->GetWorldPoint(def.localAnchorA),
                              frame.connected->GetWorldPoint(def.localAnchorB));
    // Box2D's slop is the shortest length used; a distance of 0, a negative one or NaN ends up
    // there.
    float length = std::isfinite(distance) ? std::max(distance, b2_linearSlop) : b2_linearSlop;
    def.length = length;
    float hz = std::isfinite(frequency) ? std::max(frequency, 0.0f) : 0.0f;
    if (hz > 0) {
        def.minLength = 0.0f;
        def.maxLength = 1.0e5f;  // no upper stop for a spring
        float ratio = std::isfinite(dampingRatio) ? std::max(dampingRatio, 0.0f) : 0.0f;
        // Stiffness and damping are worked out from the masses the two bodies have now, so they
        // fit the frequency only for those masses.
        b2LinearStiffness(def.stiffness, def.damping, hz, ratio, frame.body, frame.connected);
    } else {
        // Equal bounds leave no play, which makes the joint a rod.
        def.minLength = length;
        def.maxLength = length;
    }
    return world.CreateJoint(&def);
}

void SpringJoint2D::Settings(std::vector<float>& out) const {
    // An automatic distance is listed as 0, so the length Create writes back does not alter this
    // list.
    out.insert(out.end(), {autoConfigureDistance ? 1.0f : 0.0f,
                           autoConfigureDistance ? 0.0f : distance, frequency, dampingRatio});
}

}  // namespace engine
