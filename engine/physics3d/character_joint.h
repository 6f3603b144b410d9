#pragma once
// A ball joint with a twist range around `axis` and a swing cone, between
// this object's Rigidbody and `connectedBody` (or the world when none).
// Anchors are in this body's space; the connected side is fixed where the
// joint first forms.
#include <cstdint>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder.h"
#include "engine/math/vector.h"

class btTypedConstraint;
class btRigidBody;

namespace engine {

class Physics3DSystem;
struct Physics3DWorld;
class ContactTracker3D;
class Rigidbody;
struct BodyRecord;

// Degrees.
struct SoftJointLimit {
    using IsRecord = void;
    float limit = 0;
    template <typename V>
    void Visit(V&& v) {
        v("limit", limit);
    }
};

class CharacterJoint : public Component {
    PA_TYPE(CharacterJoint, Component)
  public:
    static void Describe(TypeBuilder<CharacterJoint>& b);
    ~CharacterJoint() override;

    Handle<Rigidbody> connectedBody;
    Vector3 anchor;
    Vector3 axis = Vector3::right;  // twist axis
    Vector3 swingAxis = Vector3::up;
    SoftJointLimit lowTwistLimit{-20};
    SoftJointLimit highTwistLimit{70};
    SoftJointLimit swing1Limit{40};
    SoftJointLimit swing2Limit{40};

    // Re-forms the joint at the next step (after changing the fields above).
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Physics3DSystem;
    friend struct Physics3DWorld;
    friend class ContactTracker3D;
    Physics3DSystem* system_ = nullptr;
    btTypedConstraint* constraint_ = nullptr;  // owned by the system
    btRigidBody* builtA_ = nullptr;
    btRigidBody* builtB_ = nullptr;
    bool hasConnectedFrame_ = false;
    // The connected side's frame, fixed when the joint first forms.
    Vector3 connectedAnchor_;
    float connectedFrame_[4] = {0, 0, 0, 1};
    bool dirty_ = true;
    // The records of the two bodies as last looked up; a body's record stays
    // the same while the set of bodies does (Physics3DWorld::bodiesVersion).
    struct BodyLookup {
        const Rigidbody* body = nullptr;
        BodyRecord* record = nullptr;
        uint64_t bodiesVersion = 0;
    };
    BodyLookup lookupA_, lookupB_;
};

}  // namespace engine
