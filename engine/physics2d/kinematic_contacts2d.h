#pragma once
// Box2D makes no contact unless a dynamic body takes part, so pairs of a
// kinematic body with a static or kinematic one are tested here after each
// step: triggers by overlap, solid pairs (when a kinematic side asks for full
// kinematic contacts) by a manifold.
class b2World;

namespace engine {

class Physics2DSystem;
class ContactTracker2D;

void CollectKinematicContacts(b2World& world, const Physics2DSystem& system,
                              ContactTracker2D& tracker);

}  // namespace engine
