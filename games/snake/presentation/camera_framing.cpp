/*
 * Places and sizes the camera in LateUpdate. The follow controller takes its vertical distance to
 * the main ball at the first load, then eases towards that distance every frame; later loads put
 * it back at its first position. The width adapter works on its own and recomputes the
 * orthographic size from the current screen.
 */
#include "games/snake/presentation/camera_framing.h"

#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "games/snake/body/ball_manager.h"
#include "games/snake/rules/climb_speed.h"

namespace snake {

PA_DEFINE_TYPE(CameraFollowController, "snake.CameraFollowController", "snake.CameraFollowController") {
    b.Field("smoothTime", &CameraFollowController::smoothTime);
}
PA_DEFINE_TYPE(CameraAdaptSizeToKeepSameWidth, "snake.CameraAdaptSizeToKeepSameWidth",
               "snake.CameraAdaptSizeToKeepSameWidth") {
    b.Field("cameraComponent", &CameraAdaptSizeToKeepSameWidth::cameraComponent);
    b.Field("width", &CameraAdaptSizeToKeepSameWidth::width);
}

void CameraFollowController::OnLoadGame() {
    if (FirstLevelStart()) {
        BallManager* m = BallManager::Instance();
        Ball* head = m ? m->MainBall() : nullptr;
        // Without a main ball the offset is simply the camera's own height.
        offset = transform()->position().y - (head ? head->transform()->position().y : 0);
        initialPosition = transform()->position();
    } else {
        transform()->set_position(initialPosition);
        // Speed left from the last round would otherwise push the camera away from its start.
        currentVelocity = 0;
    }
}

void CameraFollowController::UpdateFollow(float deltaTime) {
    BallManager* m = BallManager::Instance();
    Ball* head = m ? m->MainBall() : nullptr;
    if (!head || deltaTime <= 0) return;
    engine::Vector3 p = transform()->position();
    // Smooths in the head's own coordinates: with offset 3, camera at 10 and head at 8, it eases
    // from 7 towards 8, and a result of 7.2 puts the camera at 10.2.
    float y = SmoothDamp(p.y - offset, head->transform()->position().y, currentVelocity, smoothTime, deltaTime);
    transform()->set_position({p.x, y + offset, p.z});
}

void CameraFollowController::LateUpdate() { UpdateFollow(engine::World::Current().time().deltaTime); }

void CameraAdaptSizeToKeepSameWidth::Adapt(int screenWidth, int screenHeight) {
    engine::Camera* camera = cameraComponent.Get();
    // A screen width of zero would divide by zero below.
    if (!camera || screenWidth == 0) return;
    // The orthographic size is half the visible height. Width 10.8 on a 1080 by 1920 screen gives
    // 5.4 * 1920 / 1080 = 9.6.
    camera->orthographicSize = width * 0.5f * static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
}

void CameraAdaptSizeToKeepSameWidth::LateUpdate() {
    // Read every frame, so a rotated or resized screen is picked up without an event.
    const engine::ScreenInfo& screen = engine::World::Current().input().screen;
    Adapt(screen.width, screen.height);
}

}  // namespace snake
