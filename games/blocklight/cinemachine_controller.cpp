/*
 * Chooses which transforms a virtual camera frames, by game state. validTargets is the working
 * list; the target group sees a change only when Sync copies the list over, so Add and Remove have
 * no visible effect alone. InitController binds the level and the camera, AnnounceGameState then
 * fills the list for each state, and FixedUpdate keeps swapping in the nearest unlit block during
 * play. A block announced as lit joins for tempTargetTime seconds.
 */
#include "games/blocklight/cinemachine_controller.h"

#include <algorithm>

#include "engine/camera_rig/virtual_camera.h"
#include "engine/core/task.h"
#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "games/blocklight/block_controller.h"
#include "games/blocklight/game_level.h"
#include "games/blocklight/player_controller.h"
#include "games/blocklight/singletons.h"

namespace blocklight {

PA_DEFINE_TYPE(CinemachineController, "CinemachineController", "blocklight.CinemachineController") {
    b.Field("ISENABLED", &CinemachineController::ISENABLED);
    b.Field("targetGroup", &CinemachineController::targetGroup);
    b.Field("tempTargetTime", &CinemachineController::tempTargetTime);
    b.Field("currentGameState", &CinemachineController::currentGameState);
    b.Field("isSeekingNearestBlock", &CinemachineController::isSeekingNearestBlock);
    b.Field("distanceTollerance", &CinemachineController::distanceTollerance);
    b.Field("isInit", &CinemachineController::isInit);
    b.Field("unzoomedFocusSize", &CinemachineController::unzoomedFocusSize);
    b.Field("zoomedFocusSize", &CinemachineController::zoomedFocusSize);
    b.Field("endGameCameraValidDistance", &CinemachineController::endGameCameraValidDistance);
}

CinemachineController* CinemachineController::Instance() { return Singleton<CinemachineController>::FindOrCreate(); }

void CinemachineController::Awake() { Singleton<CinemachineController>::Register(this); }
void CinemachineController::OnDestroy() { Singleton<CinemachineController>::Unregister(this); }

void CinemachineController::InitController(GameLevel* level) {
    // When disabled, nothing is touched, including isInit and the level from an earlier call.
    if (!ISENABLED) return;
    gameLevel = level;
    auto* vcam = gameObject()->GetComponent<engine::VirtualCamera>();
    if (vcam && targetGroup) {
        vcam->follow = targetGroup->transform();
        vcam->set_enabled(true);
        // Emptying the list and syncing at once removes the previous level's members from the
        // group.
        validTargets.clear();
        Sync();
        // 100 stands for having no block yet; SeekNearestBlock starts its search from the same
        // value.
        currentNearestObjectDistance = 100;
        isInit = true;
    } else {
        isInit = false;
    }
}

void CinemachineController::AnnounceGameState(GameState state) {
    if (!Active()) return;
    currentGameState = state;
    ApplyState();
}

void CinemachineController::ApplyState() {
    GameLevel* level = gameLevel.Get();
    if (!level) return;
    PelodPlayerController* player = level->player.Get();
    switch (currentGameState) {
        // The whole level is framed with the player weighing three times as much as a block.
        // Transforms already in the list keep their old weight.
        case GameState::WaitingInput:
            for (auto& b : level->blocks)
                if (b) Add(b->transform(), 1, 1);
            if (player) Add(player->transform(), 3, 1);
            SetFramingSize(unzoomedFocusSize);
            break;
        case GameState::FollowingPlayer:
            isSeekingNearestBlock = true;
            SetFramingSize(zoomedFocusSize);
            // Takes out every block, including those shown briefly after lighting, along with dead
            // members. The nearest block is then searched for afresh.
            validTargets.erase(std::remove_if(validTargets.begin(), validTargets.end(),
                                              [](const engine::TargetGroupMember& m) {
                                                  return !m.target || m.target->GetComponent<BlockController>();
                                              }),
                               validTargets.end());
            currentNearestTarget = {};
            if (player) {
                // Add leaves an existing member as it is, so without this removal the player would
                // keep the weight of 3 from WaitingInput. It also ensures that the player is the
                // last entry, which the next lines copy into playerTarget.
                Remove(player->transform());
                Add(player->transform(), 2.5f, 1);
                playerTarget = validTargets.back();
            }
            // Needed before the search, which syncs only when it picks a new block.
            Sync();
            SeekNearestBlock();
            break;
        case GameState::EndLevel:
            if (player) {
                engine::Vector3 p = player->transform()->position();
                // Only blocks closer to the player than endGameCameraValidDistance are added, so
                // far ones do not widen the closing view.
                for (auto& b : level->blocks)
                    if (b && (b->transform()->position() - p).magnitude() < endGameCameraValidDistance)
                        Add(b->transform(), 1, 1);
                Add(player->transform(), 2.5f, 1);
            }
            SetFramingSize(unzoomedFocusSize);
            break;
    }
    Sync();
}

void CinemachineController::FixedUpdate() {
    if (Active() && playerTarget.target && isSeekingNearestBlock) SeekNearestBlock();
}

void CinemachineController::SeekNearestBlock() {
    GameLevel* level = gameLevel.Get();
    if (!level || !level->player) return;
    engine::Vector3 p = level->player->transform()->position();
    auto* nearest = currentNearestTarget.target ? currentNearestTarget.target->GetComponent<BlockController>() : nullptr;
    // A target that is gone or lit no longer counts, and resetting its distance to 100 lets almost
    // any unlit block replace it.
    if (!nearest || nearest->IsLit()) {
        if (currentNearestTarget.target) Remove(currentNearestTarget.target.Get());
        currentNearestTarget = {};
        currentNearestObjectDistance = 100;
    } else {
        // Measured again on each call because the player, and perhaps the block, has moved since
        // the last one.
        currentNearestObjectDistance = (nearest->transform()->position() - p).magnitude();
    }
    BlockController* best = nullptr;
    // The search starts at 100 units, so blocks farther away than that are not picked.
    float bestDistance = 100;
    for (auto& b : level->blocks) {
        if (!b || b->IsLit()) continue;
        float d = (b->transform()->position() - p).magnitude();
        if (d <= bestDistance) {  // on equal distance the later block wins
            best = b.Get();
            bestDistance = d;
        }
    }
    // A new block must be nearer by more than distanceTollerance, which stops the camera
    // flickering between two similar distances. With a tolerance of 2 and the current block at 10,
    // another must be closer than 8. With no current block the limit is 100 - 2 = 98.
    if (!best || best == nearest || !(bestDistance < currentNearestObjectDistance - distanceTollerance)) return;
    // The former block leaves before the new one joins, so the search holds one block at a time.
    if (currentNearestTarget.target) Remove(currentNearestTarget.target.Get());
    Add(best->transform(), 1, 1);
    currentNearestTarget = validTargets.back();
    currentNearestObjectDistance = bestDistance;
    Sync();
}

// Keeps a newly lit block in view for a while. If its transform is already listed, that entry
// stays and the timed removal takes it out.
void CinemachineController::AnnounceBlockLit(BlockController* block) {
    if (!Active() || !block) return;
    Add(block->transform(), 1, 1);
    Sync();
    engine::StartTask(this, RemoveAfter(engine::Handle<engine::Transform>(block->transform()), tempTargetTime));
}

// Holds a handle rather than a pointer because the block may be destroyed during the wait; the
// removal is then skipped and only the sync runs.
engine::Task CinemachineController::RemoveAfter(engine::Handle<engine::Transform> t, float seconds) {
    co_await engine::Wait::Seconds(seconds);
    if (t) Remove(t.Get());
    Sync();
}

// Returns 0 when the controller is disabled or there is no virtual camera, so 0 means that no size
// is available.
float CinemachineController::GetOrthoSize() const {
    if (!ISENABLED) return 0;
    auto* vcam = gameObject()->GetComponent<engine::VirtualCamera>();
    return vcam ? vcam->lens.orthographicSize : 0;
}

// New members go to the end, which callers rely on when they read validTargets.back() straight
// afterwards. To change the weight of a listed transform, call Remove first.
void CinemachineController::Add(engine::Transform* t, float weight, float radius) {
    if (!t) return;
    for (auto& m : validTargets)
        if (m.target.Get() == t) return;  // already present: it stays as it is
    engine::TargetGroupMember m;
    m.target = t;
    m.weight = weight;
    m.radius = radius;
    validTargets.push_back(m);
}

// Drops the member with this transform and keeps the others in order; a transform that is not
// listed changes nothing.
void CinemachineController::Remove(engine::Transform* t) {
    validTargets.erase(std::remove_if(validTargets.begin(), validTargets.end(),
                                      [t](const engine::TargetGroupMember& m) { return m.target.Get() == t; }),
                       validTargets.end());
}

void CinemachineController::Sync() {
    // Replaces the group's whole member list, so members set on the group by other code are lost
    // here.
    if (targetGroup) targetGroup->members = validTargets;
}

void CinemachineController::SetFramingSize(float size) {
    if (auto* vcam = gameObject()->GetComponent<engine::VirtualCamera>()) vcam->SetGroupFramingSize(size);
}

}  // namespace blocklight
