#pragma once
// A token hop along seat 0's path: the target moves square by square while
// this object pops (a squash and stretch clip built at run time).
#include <memory>

#include "engine/core/object.h"
#include "engine/core/task.h"

namespace engine {
class AnimationClip;
}

namespace ludo {

class AIUtilities : public engine::Component {
    PA_TYPE(AIUtilities, engine::Component)
  public:
    static constexpr float kHopMoveSeconds = 0.5f;
    static constexpr float kHopSeconds = 0.7f;
    static inline const char* kPopClip = "Pop";

    // Hops the target to path positions 0 .. positionCount - 1 of seat 0
    // (board units, the target's local space), one every 0.7 s.
    engine::Task MoveAndScale(int positionCount, engine::Transform* target);
    // Adds the pop clip to the object's legacy player (made when missing).
    void CreateAnimation(engine::GameObject* target);
    // Plays the pop on the object, building it first when needed.
    void Anim(engine::GameObject* target);
    void MoveWithScale() {}

    // x and y scale 0.8, 1.2 at 0.25 s, 0.8 at 0.5 s.
    static std::shared_ptr<engine::AnimationClip> PopClip();
};

}  // namespace ludo
