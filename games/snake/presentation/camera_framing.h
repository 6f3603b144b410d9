#pragma once
// The camera follows the head vertically with a smooth lag, and keeps the
// visible world width constant on every screen shape.
#include "engine/core/handle.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "games/snake/lifecycle/game_behaviour.h"

namespace snake {

class CameraFollowController : public GameBehaviour {
    PA_TYPE(CameraFollowController, GameBehaviour)
  public:
    float smoothTime = 0.5f;
    float currentVelocity = 0;
    float offset = 0;
    engine::Vector3 initialPosition;

    void UpdateFollow(float deltaTime);
    void LateUpdate() override;

  protected:
    void OnLoadGame() override;
};

class CameraAdaptSizeToKeepSameWidth : public engine::Component {
    PA_TYPE(CameraAdaptSizeToKeepSameWidth, engine::Component)
  public:
    engine::Handle<engine::Camera> cameraComponent;
    float width = 10.8f;
    void Adapt(int screenWidth, int screenHeight);
    void LateUpdate() override;
};

}  // namespace snake
