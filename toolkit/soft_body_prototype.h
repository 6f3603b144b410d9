#pragma once
// A box that behaves like a jelly: eight point masses at its corners joined
// by damped springs and pushed outward by a pressure that resists losing
// volume. They bounce and slide inside the triggers they overlap, hop a few
// seconds after landing, and start again where they began when they leave
// the play area (a trigger on the layer "Play Area") or the simulation
// produces not-a-number values. The object's transform follows the corners'
// bounding box.
#include <array>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/physics3d/box_collider.h"
#include "engine/physics3d/collision_handlers.h"

namespace toolkit {

class SoftBodyPrototype : public engine::Component, public engine::ITriggerHandler {
    PA_TYPE(SoftBodyPrototype, engine::Component)
  public:
    static constexpr int INVALID_LAYER = -1;
    static constexpr int kCorners = 8;
    static constexpr int kFaces = 6;
    static constexpr int kDiagonals = 16;
    static constexpr int kSprings = kFaces * 4 + kDiagonals;

    float PressureMultiplier = 50;
    float SpringStiffness = 50;
    float SpringDamping = 1.5f;
    float BounceCoefficient = 0.05f;
    float SlideCoefficient = 0.99f;
    float JumpSpeed = -8.5f;
    float JumpWaitMin = 3;
    float JumpWaitMax = 4;
    float JumpWait = 0;
    float LandedTime = 0;

    std::array<engine::Vector3, kCorners> PointMassAccelerations{};
    std::array<engine::Vector3, kCorners> PointMassVelocities{};
    std::array<engine::Vector3, kCorners> PointMassPositions{};
    std::array<engine::Vector3, kFaces> FaceNormals{};
    std::array<float, kFaces> FaceAreas{};
    std::array<std::array<int, 4>, kFaces> FacePointMassIndexes{};
    std::array<std::array<int, 2>, kDiagonals> DiagonalSpringPointMassIndexes{};
    std::array<float, kSprings> SpringRestLengths{};
    float HullRestVolume = 1;
    engine::Vector3 TransformStartPosition;
    engine::Vector3 TransformStartScale{1, 1, 1};
    static inline int PlayAreaTriggerLayer = INVALID_LAYER;
    engine::Handle<engine::BoxCollider> TriggerCollider;

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    void Respawn();
    // One simulation step of `dt` seconds (the physics step calls it).
    void Simulate(float dt);
    // Pushes the corners inside `other` back out of it, bouncing and sliding.
    void Collide(engine::Collider* other);

  private:
    void InitializePointMassPositionsToBoundingBox();
    void AddSprings();
    void AddPressure();
    std::string Names() const;
    int SpringEnd(int spring, int end) const;
};

}  // namespace toolkit
