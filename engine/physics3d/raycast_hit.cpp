/*
 * Leads from a hit to its collider's transform, or null.
 */
#include "engine/physics3d/raycast_hit.h"

#include "engine/physics3d/collider.h"

namespace engine {

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

}  // namespace engine
