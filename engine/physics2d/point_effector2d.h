#pragma once
// Pushes (forceMagnitude > 0) or pulls (< 0) the dynamic bodies that overlap
// the colliders on its object marked usedByEffector, every physics step.
#include <cstdint>

#include "engine/core/object.h"

namespace engine {

class Physics2DSystem;

enum class EffectorForceMode2D { Constant, InverseLinear, InverseSquared };
enum class EffectorSelection2D { Rigidbody, Collider };

class PointEffector2D : public Component {
    PA_TYPE(PointEffector2D, Component)
  public:
    PointEffector2D();
    ~PointEffector2D() override;

    float forceMagnitude = 0.0f;
    EffectorForceMode2D forceMode = EffectorForceMode2D::InverseLinear;
    float distanceScale = 1.0f;
    EffectorSelection2D forceSource = EffectorSelection2D::Rigidbody;
    EffectorSelection2D forceTarget = EffectorSelection2D::Rigidbody;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    // With the mask off, the layer collision matrix decides who is affected.
    bool useColliderMask = true;
    int colliderMask = -1;

    void OnEnable() override;
    void OnDisable() override;
    uint64_t creationId() const { return id_; }

  private:
    friend class Physics2DSystem;
    uint64_t id_;
    Physics2DSystem* system_ = nullptr;
};

}  // namespace engine
