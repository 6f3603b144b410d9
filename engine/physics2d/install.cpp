/*
 * Sets up 2D physics for a world: it registers the component types, adds one physics system, then
 * applies the project's gravity and ignored layer pairs to that system. A repeated call on the
 * same world stops before the last two steps.
 */
#include "engine/physics2d/install.h"

#include <memory>

#include "engine/core/scene_library.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/physics2d/distance_joint2d.h"
#include "engine/physics2d/edge_collider2d.h"
#include "engine/physics2d/fixed_joint2d.h"
#include "engine/physics2d/hinge_joint2d.h"
#include "engine/physics2d/physics2d_system.h"
#include "engine/physics2d/point_effector2d.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/physics2d/slider_joint2d.h"
#include "engine/physics2d/spring_joint2d.h"
#include "engine/physics2d/wheel_joint2d.h"

namespace engine {

void InstallPhysics2D(World& world) {
    // Registration comes before the check for an existing system, so it runs on every call, even
    // one that then returns early.
    RegisterType<Rigidbody2D>();
    RegisterType<Collider2D>();
    RegisterType<CircleCollider2D>();
    RegisterType<BoxCollider2D>();
    RegisterType<PolygonCollider2D>();
    RegisterType<EdgeCollider2D>();
    RegisterType<PointEffector2D>();
    RegisterType<Joint2D>();
    RegisterType<HingeJoint2D>();
    RegisterType<DistanceJoint2D>();
    RegisterType<SpringJoint2D>();
    RegisterType<FixedJoint2D>();
    RegisterType<SliderJoint2D>();
    RegisterType<WheelJoint2D>();
    // A second system is refused with a warning. The early return also leaves the gravity and
    // layer pairs of the running system as they are, including changes made since the first call.
    if (Physics2DSystem::Of(&world)) {
        Log::Warning("2D physics is already installed in this world");
        return;
    }
    auto system = std::make_shared<Physics2DSystem>(world);
    world.AddSystem(system);
    // The project's defaults: gravity and the layer pairs that never collide.
    if (SceneLibrary* library = world.sceneLibrary()) {
        const ProjectSettings::Physics& settings = library->settings().physics2d;
        if (settings.gravity) system->set_gravity({settings.gravity->x, settings.gravity->y});
        for (auto [a, b] : settings.ignoredLayers) system->IgnoreLayerCollision(a, b, true);
    }
}

}  // namespace engine
