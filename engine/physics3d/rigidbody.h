#pragma once
// A 3D rigid body. The colliders on its object and below it (down to the next
// body) form its shape. Forces and moves requested between steps are applied
// at the next step; settings changed at run time rebuild the simulation body
// at the next step.
#include "engine/core/object.h"
#include "engine/core/type_builder.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/physics3d/rigidbody_types.h"

class btRigidBody;

namespace engine {

class Physics3DSystem;
struct Physics3DWorld;
class ContactTracker3D;

class Rigidbody : public Component {
    PA_TYPE(Rigidbody, Component)
  public:
    static void Describe(TypeBuilder<Rigidbody>& b);
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void set_mass(float value);
    float drag() const { return drag_; }
    void set_drag(float value) { drag_ = value < 0 ? 0 : value; }
    float angularDrag() const { return angularDrag_; }
    void set_angularDrag(float value) { angularDrag_ = value < 0 ? 0 : value; }
    bool useGravity() const { return useGravity_; }
    void set_useGravity(bool value);
    bool isKinematic() const { return isKinematic_; }
    void set_isKinematic(bool value);
    RigidbodyConstraints constraints() const { return constraints_; }
    void set_constraints(RigidbodyConstraints value);

    Vector3 velocity() const;
    void set_velocity(Vector3 value);
    // Radians per second.
    Vector3 angularVelocity() const;
    void set_angularVelocity(Vector3 value);

    // The simulation pose (the transform's until the body is simulated).
    Vector3 position() const;
    Quaternion rotation() const;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // The body reaches the target at the end of the next step; a kinematic
    // body moves there with the implied velocity, so that it pushes.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Physics3DSystem;
    friend struct Physics3DWorld;
    friend class ContactTracker3D;
    void Changed();

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;

    Physics3DSystem* system_ = nullptr;
    btRigidBody* body_ = nullptr;  // owned by the system
    Vector3 velocity_;             // held while there is no simulation body
    Vector3 angularVelocity_;
    Vector3 pendingForce_;
    Vector3 pendingVelocityChange_;
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_;
    bool dirty_ = true;
};

}  // namespace engine
