/*
 * Turns each CharacterJoint into a Bullet cone-twist constraint and takes it down again. Sync
 * calls RebuildJoint when a joint is dirty, has no constraint or was built for other bodies, and
 * it does so after the bodies are built. The constraint refers to both bodies without owning them,
 * which is why DetachJointsOf has to run before a body is freed.
 */
#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/physics3d/bullet_convert.h"
#include "engine/physics3d/character_joint.h"
#include "engine/physics3d/physics3d_world.h"
#include "engine/physics3d/rigidbody.h"

namespace engine {

namespace {

// The joint frame in its body: x the twist axis, y the swing axis.
btMatrix3x3 JointBasis(Vector3 axis, Vector3 swingAxis) {
    // The part of the swing axis along x is removed, so (1, 1, 0) against x = (1, 0, 0) leaves y =
    // (0, 1, 0). A zero axis falls back to right, and a swing axis that is zero or parallel to x
    // falls back to a perpendicular of x.
    Vector3 x = axis.normalized();
    if (x == Vector3::zero) x = Vector3::right;
    Vector3 y = swingAxis - x * Vector3::Dot(swingAxis, x);
    y = y.normalized();
    if (y == Vector3::zero) {
        y = Vector3::Cross(x, Vector3::forward).normalized();
        if (y == Vector3::zero) y = Vector3::Cross(x, Vector3::up).normalized();
    }
    Vector3 z = Vector3::Cross(x, y);
    // Bullet takes the values row by row, so the three axes become the columns.
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

}  // namespace

void Physics3DWorld::RebuildJoint(CharacterJoint& joint) {
    DestroyJoint(joint);
    Rigidbody* a = joint.GetComponent<Rigidbody>();
    BodyRecord* recordA = a ? RecordOf(a) : nullptr;
    auto* bodyA = recordA && recordA->solid
                      ? static_cast<btRigidBody*>(recordA->solid->object.get())
                      : nullptr;
    if (!bodyA) return;  // formed once its body is simulated
    btRigidBody* bodyB = nullptr;
    // Slot 0 means that no body is assigned, and the joint then hangs from the fixed world.
    if (joint.connectedBody.slot() != 0) {
        // A connected body that is gone or switched off leaves the joint unformed.
        BodyRecord* recordB = RecordOf(joint.connectedBody.Get());
        if (!recordB || !recordB->solid) return;
        bodyB = static_cast<btRigidBody*>(recordB->solid->object.get());
    }

    // Bullet's twist range is symmetric: turn the frame to the middle of ours.
    float low = std::min(joint.lowTwistLimit.limit, joint.highTwistLimit.limit);
    float high = std::max(joint.lowTwistLimit.limit, joint.highTwistLimit.limit);
    // Limits of -20 and 70 degrees give a middle of 25 and, further down, a half range of 45.
    float middle = (low + high) * 0.5f * Mathf::Deg2Rad;
    btMatrix3x3 basis = JointBasis(joint.axis, joint.swingAxis) *
                        btMatrix3x3(btQuaternion(btVector3(1, 0, 0), middle));
    // Bullet's bodies carry no scale, so the anchor is scaled by hand.
    Vector3 anchor = Vector3::Scale(joint.anchor, a->transform()->lossyScale());
    btTransform frameA(basis, ToBt(anchor));

    // Captured at the first build only: a rebuild after the bodies have moved must keep the
    // original rest pose, not take the current one for it.
    if (!joint.hasConnectedFrame_) {
        btTransform world = bodyA->getWorldTransform() * frameA;
        btTransform frameB = bodyB ? bodyB->getWorldTransform().inverse() * world : world;
        btQuaternion q = frameB.getRotation();
        joint.connectedAnchor_ = FromBt(frameB.getOrigin());
        joint.connectedFrame_[0] = q.x();
        joint.connectedFrame_[1] = q.y();
        joint.connectedFrame_[2] = q.z();
        joint.connectedFrame_[3] = q.w();
        joint.hasConnectedFrame_ = true;
    }
    btTransform frameB(btQuaternion(joint.connectedFrame_[0], joint.connectedFrame_[1],
                                    joint.connectedFrame_[2], joint.connectedFrame_[3]),
                       ToBt(joint.connectedAnchor_));
    btRigidBody& other = bodyB ? *bodyB : btTypedConstraint::getFixedBody();
    auto* constraint = new btConeTwistConstraint(*bodyA, other, frameA, frameB);
    float twist = (high - low) * 0.5f * Mathf::Deg2Rad;
    // Bullet swings around the frame's z (span 1) and y (span 2).
    constraint->setLimit(std::fabs(joint.swing2Limit.limit) * Mathf::Deg2Rad,
                         std::fabs(joint.swing1Limit.limit) * Mathf::Deg2Rad, twist);
    // True turns off collisions between the two joined bodies.
    dynamics->addConstraint(constraint, true);
    joint.constraint_ = constraint;
    joint.builtA_ = bodyA;
    joint.builtB_ = bodyB;
    joint.dirty_ = false;
}

void Physics3DWorld::DestroyJoint(CharacterJoint& joint) {
    if (joint.constraint_) {
        dynamics->removeConstraint(joint.constraint_);
        delete joint.constraint_;
    }
    joint.constraint_ = nullptr;
    joint.builtA_ = nullptr;
    joint.builtB_ = nullptr;
}

// DestroyJoint leaves the list alone, so the loop may call it. The cleared constraint_ makes the
// next Sync try to form the joint again.
void Physics3DWorld::DetachJointsOf(const btRigidBody* body) {
    for (CharacterJoint* j : joints)
        if (j->constraint_ && (j->builtA_ == body || j->builtB_ == body)) DestroyJoint(*j);
}

}  // namespace engine
