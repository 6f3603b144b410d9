#pragma once
// The second framing driver: it feeds the target group of a virtual-camera
// rig (the blocks before the first tap, the player and the nearest unlit
// block in play, the blocks near the player at the end). It acts only when
// its scene flag ISENABLED is set; the shipped scene frames with CameraFocus.
#include <vector>

#include "engine/camera_rig/target_group.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/task.h"

namespace engine {
class Transform;
}

namespace blocklight {

class GameLevel;
class BlockController;

class CinemachineController : public engine::Component {
    PA_TYPE(CinemachineController, engine::Component)
public:
    enum class GameState { WaitingInput = 0, FollowingPlayer = 1, EndLevel = 2 };

    bool ISENABLED = false;
    engine::Handle<engine::TargetGroup> targetGroup;
    engine::Handle<GameLevel> gameLevel;
    float tempTargetTime = 1;
    GameState currentGameState = GameState::WaitingInput;
    std::vector<engine::TargetGroupMember> validTargets;
    bool isSeekingNearestBlock = false;
    engine::TargetGroupMember playerTarget;
    engine::TargetGroupMember currentNearestTarget;
    float distanceTollerance = 1;
    float currentNearestObjectDistance = 100;
    bool isInit = false;
    float unzoomedFocusSize = 0.6f;
    float zoomedFocusSize = 0.4f;
    float endGameCameraValidDistance = 40;

    // The scene's controller, or one made on an object of its own.
    static CinemachineController* Instance();

    void InitController(GameLevel* level);
    void AnnounceGameState(GameState state);
    void AnnounceBlockLit(BlockController* block);
    void Deactivate() { isInit = false; }
    float GetOrthoSize() const;
    // One search for a nearer unlit block (every physics step while seeking).
    void SeekNearestBlock();

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    bool Active() const { return ISENABLED && isInit; }
    void ApplyState();
    void Add(engine::Transform* t, float weight, float radius);
    void Remove(engine::Transform* t);
    void Sync();
    void SetFramingSize(float size);
    engine::Task RemoveAfter(engine::Handle<engine::Transform> t, float seconds);
};

}  // namespace blocklight
