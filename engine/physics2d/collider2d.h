#pragma once
// The base of 2D colliders. A collider joins the simulation while it is
// enabled on an active object, attached to the nearest Rigidbody2D on its
// object or an ancestor, or else to a static body of its own that follows
// its transform.
#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/geometry.h"
#include "engine/math/vector.h"
#include "engine/physics2d/collider_shape2d.h"
#include "engine/physics2d/physics_material2d.h"

class b2Body;
class b2Fixture;

namespace engine {

class Physics2DSystem;
class Rigidbody2D;

class Collider2D : public Component {
    PA_TYPE(Collider2D, Component)
  public:
    Collider2D();
    ~Collider2D() override;

    bool isTrigger = false;
    bool usedByEffector = false;
    Vector2 offset;
    PhysicsMaterial2D sharedMaterial;

    // The body it moves with, or none for a collider on its own static body.
    Rigidbody2D* attachedRigidbody() const;
    // The world-space box around its shapes (z from the transform).
    Bounds bounds() const;
    bool OverlapPoint(Vector2 point) const;
    // Creation order: the tie-break of query results.
    uint64_t creationId() const { return id_; }
    bool inSimulation() const { return !fixtures_.empty(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The shapes in the object's local space, offset included.
    virtual void LocalShapes(std::vector<ColliderShape2D>& out) const = 0;

  protected:
    // Lets the sync pass over a collider nothing happened to: whether the
    // fields LocalShapes reads (besides offset) still hold the values last
    // kept, compared exactly, and keeping them. A kind that does not say is
    // checked in full at every sync.
    virtual bool ShapeFieldsKept() const { return false; }
    virtual void KeepShapeFields() {}
    // A kind whose check the sync makes inline, without the virtual call
    // (it checks every collider at every step).
    enum class ShapeCheck : uint8_t { Virtual, Box };
    ShapeCheck shapeCheck_ = ShapeCheck::Virtual;

  private:
    friend class Physics2DSystem;
    uint64_t id_;
    Physics2DSystem* system_ = nullptr;
    bool registered_ = false;
    std::vector<b2Fixture*> fixtures_;
    b2Body* attachedBody_ = nullptr;
    Rigidbody2D* attachedRigidbody_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of a collider without a Rigidbody2D
    std::vector<float> signature_;
    int layer_ = 0;
    Vector2 transformPose_;
    float transformAngle_ = 0;
    // What the last full sync saw: the change counts and the plain fields,
    // the fields as their bits (equal bits give an equal build; values that
    // compare equal with other bits, such as -0, only cost a full check).
    // While none of them moved, a sync would do nothing to this collider.
    struct Synced {
        // The bodies' count at that sync; 0, which that count never is, when
        // the collider must be synced in full.
        uint64_t bodies = 0;
        uint64_t pose = 0, hierarchy = 0;
        uint64_t offsetBits = 0, materialBits = 0;
        bool isTrigger = false;
    } synced_;
};

}  // namespace engine
