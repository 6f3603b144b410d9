#pragma once
// The 3D physics of one world, over Bullet: it owns the simulation, keeps the
// bodies, colliders and joints in step with their components, steps once per
// fixed step and delivers contact and trigger callbacks after each step.
// Components find it through Of(world) while they are enabled.
#include <memory>

#include "engine/core/frame_phase.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/physics3d/raycast_hit.h"

namespace engine {

class World;
class Rigidbody;
class Collider;
class CharacterJoint;
struct Physics3DWorld;

class Physics3DSystem : public FrameSystem {
  public:
    explicit Physics3DSystem(World& world);
    ~Physics3DSystem() override;
    Physics3DSystem(const Physics3DSystem&) = delete;
    Physics3DSystem& operator=(const Physics3DSystem&) = delete;

    // The system installed in `world`, or null.
    static Physics3DSystem* Of(const World* world);

    void OnPhysicsStep(float dt) override;
    void OnContactCallbacks() override;

    Vector3 gravity() const;
    void set_gravity(Vector3 value);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    bool autoSimulation() const;
    void set_autoSimulation(bool value);
    void Simulate(float dt);

    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                 RaycastHit* hit);
    bool BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, Quaternion orientation,
                 float maxDistance, int layerMask, RaycastHit* hit);
    bool ComputePenetration(const Collider& a, Vector3 positionA, Quaternion rotationA,
                            const Collider& b, Vector3 positionB, Quaternion rotationB,
                            Vector3& direction, float& distance);

    // Component registration (engine use).
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(CharacterJoint& joint);
    void Remove(CharacterJoint& joint);

    Physics3DWorld& simulation() { return *world_; }

  private:
    void RunStep(float dt);
    World& owner_;
    std::unique_ptr<Physics3DWorld> world_;
};

}  // namespace engine
