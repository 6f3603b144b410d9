#pragma once
// The base of the 3D colliders. A collider belongs to the nearest enabled
// Rigidbody on its object or an ancestor; without one it is static and
// follows its transform. Shape changes at run time rebuild it at the next step.
#include <cstdint>
#include <memory>

#include "engine/core/object.h"
#include "engine/core/type_builder.h"
#include "engine/math/geometry.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/physics3d/collider_shape.h"
#include "engine/physics3d/pose_stamp.h"

namespace engine {

class Physics3DSystem;
struct Physics3DWorld;
class ContactTracker3D;
class Rigidbody;
struct Proxy3D;
struct ContactReceivers;

class Collider : public Component {
    PA_TYPE(Collider, Component)
  public:
    static void Describe(TypeBuilder<Collider>& b);
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void set_isTrigger(bool value);
    Rigidbody* attachedRigidbody() const;
    // World-space AABB.
    Bounds bounds() const;
    // The point on the collider nearest to `position`; a point inside is
    // returned unchanged.
    Vector3 ClosestPoint(Vector3 position) const;

    // The geometry at a given world scale (engine use).
    virtual ColliderShape Shape(Vector3 lossyScale) const = 0;
    // Mesh colliders can only be static.
    virtual bool StaticOnly() const { return false; }

    void OnEnable() override;
    void OnDisable() override;

  protected:
    void ShapeChanged();

  private:
    friend class Physics3DSystem;
    friend struct Physics3DWorld;
    friend class ContactTracker3D;
    bool isTrigger_ = false;

    Physics3DSystem* system_ = nullptr;
    uint64_t id_ = 0;                // registration order: orders pairs and events
    Rigidbody* attached_ = nullptr;  // as last built
    Proxy3D* proxy_ = nullptr;       // the simulation object holding this collider
    bool dirty_ = true;
    int layer_ = 0;
    Vector3 builtScale_;
    // The last scan's findings: the body above (kept while the hierarchy and
    // the bodies stand) and the world scale (kept while the pose stands).
    Rigidbody* scannedBody_ = nullptr;
    PoseStamp scaleStamp_;
    Vector3 scannedScale_;
    // The pose count at which the scan last found the transform's chain
    // unmoved since scaleStamp_: while the count stands, a pose stamp taken
    // no earlier than scaleStamp_ holds too, without walking the chain again.
    uint64_t chainSeenAt_ = 0;
    // The components that take this collider's callbacks, kept while the
    // hierarchy count stands (they change only with the hierarchy).
    std::shared_ptr<const ContactReceivers> receivers_;
    uint64_t receiversHierarchy_ = 0;
};

}  // namespace engine
