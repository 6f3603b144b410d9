#pragma once
// Older follow components a scene may hold; nothing else refers to them.
// CameraFollow eases toward the middle of the player, the nearest unlit
// block and the last lit block touched; FollowTarget eases toward its
// target in x and y; FollowObject sits at its target plus an offset.
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine {
class Transform;
}

namespace blocklight {

class BlockController;

class CameraFollow : public engine::Component {
    PA_TYPE(CameraFollow, engine::Component)
public:
    engine::Handle<engine::Transform> target;

    // The scene's one instance; none (after an error) when the scene has none.
    static CameraFollow* Instance();
    void PlayerTouched(BlockController* block);
    engine::Vector3 Center() const { return center_; }

    void Start() override;
    void LateUpdate() override;

private:
    void PickNearestUnlit();
    void UpdateCenter();
    engine::Handle<BlockController> nearestUnlit_, lastLit_;
    engine::Vector3 center_;
};

class FollowTarget : public engine::Component {
    PA_TYPE(FollowTarget, engine::Component)
public:
    engine::Handle<engine::Transform> target;
    float elasicPower = 0.09f;
    void Start() override;
    void LateUpdate() override;
};

class FollowObject : public engine::Component {
    PA_TYPE(FollowObject, engine::Component)
public:
    engine::Handle<engine::Transform> target;
    engine::Vector3 offset;
    void LateUpdate() override;
};

// The player's transform in the current level, or none.
engine::Transform* CurrentPlayerTransform();

}  // namespace blocklight
