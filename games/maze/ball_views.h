#pragma once
// Ball looks that follow the moves: the squash-and-stretch spring, the
// rolling disco ball and its light, and the worm that turns and stretches.
#include "engine/anim/animator.h"
#include "engine/core/events.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/material_property_block.h"
#include "engine/render/renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "toolkit/e_direction.h"
#include "toolkit/scene_singleton.h"
#include "toolkit/template_event.h"

namespace maze {

class TavrelPlayerController;
class Tile;

// The spring shared by the squashing views, stepped once a frame.
struct SquashSpring {
    float CollisionRadius = 0.5f;
    float Strength = 15;
    float Dampening = 0.3f;
    float VelocityStretch = 0;
    float _squash = 0;
    float _squashVelocity = 0;
    engine::Vector3 _lastPosition;
    bool firstUpdate = true;
    // Returns the velocity of this frame.
    engine::Vector3 Step(engine::Vector3 position, float dt);
};

class DiscoBallView : public engine::Component {
    PA_TYPE(DiscoBallView, engine::Component)
  public:
    SquashSpring spring;
    engine::Handle<TavrelPlayerController> playerController;
    engine::Handle<engine::Transform> scaleTarget;
    engine::Handle<engine::Transform> rotationTarget;
    engine::Handle<engine::Animator> animator;
    float rotationSpeed = 10;
    float rotationSpeedDying = 5;
    float rotationFixingPower = 5;
    float rotationDeath = 50;

    void Start() override;
    void LateUpdate() override;

  private:
    bool _ballDirectionHorizontal = false;
    float _rotationSpeedActual = 0;
    toolkit::EDirection _movementDirection = toolkit::EDirection::None;
    bool _isMoving = false;
};

class DiscoLightSprite : public engine::Component {
    PA_TYPE(DiscoLightSprite, engine::Component)
  public:
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    float fadeTime = 1;
    engine::Color startColor{1, 1, 1, 0};
    engine::Color targetColor{1, 1, 1, 1};
    void Start() override;
};

class SquashAndStretch : public engine::Component {
    PA_TYPE(SquashAndStretch, engine::Component)
  public:
    SquashSpring spring;
    engine::Handle<engine::Renderer> MeshRenderer;
    bool Test = false;
    float Squash = 0;
    // One block for every instance; each writes its values into it and hands
    // it to its own renderer, so the shared material is never copied.
    static inline engine::MaterialPropertyBlock propertyBlock;
    void LateUpdate() override;
};

class SquashAndStretchTransform : public engine::Component {
    PA_TYPE(SquashAndStretchTransform, engine::Component)
  public:
    SquashSpring spring;
    engine::Handle<TavrelPlayerController> playerController;
    float rotationSpeed = 10;
    float rotationSpeedDying = 5;
    float rotationFixingPower = 5;
    float rotationDeath = 50;
    void Start() override;
    void LateUpdate() override;

  private:
    bool _ballDirectionHorizontal = false;
    float _rotationSpeedActual = 0;
    bool _isMoving = false;
};

class WormPlayerView : public toolkit::SceneSingleton<WormPlayerView> {
    PA_TYPE(WormPlayerView, engine::Component)
  public:
    engine::Handle<engine::Transform> snakeTransform;
    engine::Handle<engine::Animator> snakeAnimator;
    engine::Handle<engine::SkinnedMeshRenderer> BodyRenderer;
    engine::Handle<engine::SkinnedMeshRenderer> EyesRenderer;
    float CollisionRadius = 0.5f;
    toolkit::TemplateEvent<Tile*> handleMovementEndedEvent;
    engine::SerialEvent<> handleMovementStartedEvent;

    // The stretch weight for a move over n tiles.
    static float StretchFor(int tiles);
    static float YawFor(toolkit::EDirection direction);
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnStarted(Tile* start, Tile* end, toolkit::EDirection direction);
    void OnEnded(Tile* start, Tile* end);
    void SetWeights(float w);
    engine::Handle<TavrelPlayerController> _playerController;
    bool _isMoving = false;
    int startedToken_ = 0, endedToken_ = 0;
};

}  // namespace maze
