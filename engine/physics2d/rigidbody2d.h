#pragma once
// A 2D body. Colliders on its object and on descendants (up to the next
// body) move with it. The serialised settings are plain fields; a change
// reaches the simulation before the next step, or at once when a method of
// this body is called.
#include <cstdint>

#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/physics2d/rigidbody_types2d.h"

class b2Body;

namespace engine {

class Physics2DSystem;

class Rigidbody2D : public Component {
    PA_TYPE(Rigidbody2D, Component)
  public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    bool simulated = true;
    float mass = 1.0f;
    float gravityScale = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;
    CollisionDetectionMode2D collisionDetectionMode = CollisionDetectionMode2D::Discrete;
    RigidbodyInterpolation2D interpolation = RigidbodyInterpolation2D::None;  // visual only; unused
    bool useFullKinematicContacts = false;

    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    bool freezeRotation() const;
    void set_freezeRotation(bool value);

    Vector2 velocity() const;
    void set_velocity(Vector2 value);
    float angularVelocity() const;  // degrees per second
    void set_angularVelocity(float value);
    Vector2 position() const;
    void set_position(Vector2 value);
    float rotation() const;  // degrees
    void set_rotation(float degrees);

    // The target is reached at the end of the next step, with the velocity
    // that implies, so that a kinematic body pushes dynamic ones.
    void MovePosition(Vector2 target);
    void MoveRotation(float degrees);
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void WakeUp();
    bool IsAwake() const;
    // True while the body is part of the simulation.
    bool inSimulation() const { return body_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Physics2DSystem;
    void Apply();

    uint64_t id_;
    Physics2DSystem* system_ = nullptr;
    b2Body* body_ = nullptr;
    // Kept while the body is out of the simulation.
    Vector2 velocity_;
    float angularVelocity_ = 0;  // radians per second
    // Settings as last given to the body.
    struct Applied {
        RigidbodyType2D type;
        float mass, gravityScale, drag, angularDrag;
        bool fixedRotation, bullet;
    } applied_{};
    bool massDirty_ = true;
    bool warnedConstraints_ = false;
    // The transform's pose as last synced or written back, and the body's.
    Vector2 transformPose_;
    float transformAngle_ = 0;
    Vector2 bodyPose_;
    float bodyAngle_ = 0;
    // The change counts at which the transform was last seen at
    // transformPose_ (a finite pose): while they stand, it is still there.
    bool poseSeen_ = false;
    uint64_t poseSeenAt_ = 0, poseSeenHierarchy_ = 0;
    // Pending MovePosition / MoveRotation.
    bool moving_ = false, turning_ = false;
    Vector2 moveTarget_;
    float turnTarget_ = 0;  // radians
};

}  // namespace engine
