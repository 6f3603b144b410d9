/*
 * Each frame reduces one pointer, the first touch or else the left mouse button, to a press, a
 * release or a hold at a screen position. That position is turned into a world point and then into
 * the 2D collider under it. The pressed cell is remembered in _lastCollider, so "OnUp" goes to the
 * cell that got "OnClick" and not to the one under the pointer later.
 */
#include "games/lines/input_controller.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics2d/physics2d.h"
#include "engine/ui/event_system.h"

namespace lines {

PA_DEFINE_TYPE(InputController, "lines.InputController", "lines.InputController") {
    b.Field("cam", &InputController::cam);
}

namespace {
bool IsCell(const engine::Collider2D* collider) {
    const engine::GameObject* object = collider->gameObject();
    return object->name().find("Grid Point") != std::string::npos || object->CompareTag("Player");
}

// A press on a popup, the settings panel or a button covering the board is
// theirs: the cell hidden beneath must not receive it too.
bool OverUi(engine::Vector2 screen) {
    const engine::EventSystem* events = engine::EventSystem::current();
    return events && !events->RaycastAll(screen).empty();
}
}  // namespace

// The camera set in the scene wins over the main one. With neither there is no hit, and the
// callers then treat the pointer as being over nothing.
engine::Collider2D* InputController::Under(engine::Vector2 screen) const {
    engine::Camera* camera = cam ? cam.Get() : engine::Camera::main();
    if (!camera) return nullptr;
    const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    return engine::Physics2D::OverlapPoint({world.x, world.y});
}

void InputController::Update() {
    const engine::InputSystem& input = engine::World::Current().input();
    bool down = false, up = false, held = false;
    engine::Vector2 position;
    // A touch hides the mouse completely, so one gesture is not read twice on platforms that also
    // report touches as mouse input.
    if (input.touchCount() > 0) {
        const engine::Touch touch = input.GetTouch(0);
        position = touch.position;
        down = touch.phase == engine::TouchPhase::Began;
        up = touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
        held = !down && !up;
    } else {
        position = input.mousePosition();
        down = input.GetMouseButtonDown(0);
        up = input.GetMouseButtonUp(0);
        held = !down && !up && input.GetMouseButton(0);
    }
    if (down) {
        engine::Collider2D* hit = OverUi(position) ? nullptr : Under(position);
        if (hit && IsCell(hit)) {
            _lastCollider = hit;
            hit->gameObject()->SendMessage("OnClick", {}, true);
        }
    } else if (up) {
        engine::Collider2D* hit = Under(position);
        if (hit && IsCell(hit) && _lastCollider) {
            _lastCollider->gameObject()->SendMessage("OnUp", {}, false);
            // Cleared after the message, so one press gives at most one "OnUp".
            _lastCollider = nullptr;
        }
    } else if (held) {
        engine::Collider2D* hit = Under(position);
        // Sliding onto another collider ends the press early, whether or not that collider is a
        // cell. Passing over empty space does not.
        if (hit && _lastCollider && hit != _lastCollider.Get()) {
            _lastCollider->gameObject()->SendMessage("OnUp", {}, false);
            _lastCollider = nullptr;
        }
    }
}

}  // namespace lines
