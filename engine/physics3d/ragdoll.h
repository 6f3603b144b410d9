#pragma once
// Switches a character between animated and ragdoll physics. Animated: the
// components in `animators` are enabled, the bones are kinematic and their
// colliders off. Ragdoll: the animators are disabled, the bones are dynamic
// from rest and their colliders on. The animated state is taken at Awake.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder.h"

namespace engine {

class Rigidbody;
class Collider;
class CharacterJoint;

class Ragdoll : public Component {
    PA_TYPE(Ragdoll, Component)
  public:
    static void Describe(TypeBuilder<Ragdoll>& b);

    std::vector<Handle<Rigidbody>> bones;
    std::vector<Handle<Collider>> colliders;
    std::vector<Handle<CharacterJoint>> joints;
    Handle<Rigidbody> pelvis;
    std::vector<Handle<Component>> animators;

    bool isRagdoll() const { return ragdoll_; }
    void SetRagdoll(bool on);
    void EnableRagdoll() { SetRagdoll(true); }
    void DisableRagdoll() { SetRagdoll(false); }

    void Awake() override;

  private:
    void Apply(bool on);
    bool ragdoll_ = false;
};

}  // namespace engine
