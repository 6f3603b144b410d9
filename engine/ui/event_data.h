#pragma once
// What the event system hands to handlers: one record per pointer, kept from
// press to release.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/ui/raycast_result.h"

namespace engine {

class Camera;

class BaseEventData {
  public:
    virtual ~BaseEventData() = default;
    void Use() { used = true; }
    bool used = false;
};

enum class InputButton { Left = 0, Right = 1, Middle = 2 };

class PointerEventData : public BaseEventData {
  public:
    int pointerId = -1;  // -1 the mouse, else a touch's fingerId
    InputButton button = InputButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Handle<GameObject> pointerEnter;
    Handle<GameObject> pointerPress;  // what took the press (a down handler, else a click handler)
    Handle<GameObject> rawPointerPress;  // what was hit
    Handle<GameObject> pointerDrag;
    std::vector<Handle<GameObject>> hovered;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    const Camera* pressEventCamera = nullptr;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
};

}  // namespace engine
