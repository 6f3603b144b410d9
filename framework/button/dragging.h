#pragma once
// Dragging built on a touch controller: the handle starts a drag when the
// controller's touch becomes a swipe and stops it when the button goes up;
// the mover keeps the grabbed point of an object under the finger.
#include "engine/core/events.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "framework/button/button.h"
#include "framework/button/touch_button_controller.h"

namespace UniButton {

class DraggingHandle : public engine::Component {
    PA_TYPE(DraggingHandle, engine::Component)
  public:
    engine::Event<DraggingHandle*> onStartDragging, onStopDragging;
    engine::Handle<Button> button;
    engine::Handle<TouchButtonController> touchButtonController;

    bool IsDragging() const { return dragging_; }
    float DraggingDistance() const;
    engine::Vector3 DraggingMovement() const;
    engine::Vector2 DraggingPosition() const;
    engine::Vector2 DraggingStartPosition() const;
    void ForceDraggingStart();
    void GiveToTouch(int touchIndex);

    void Start() override;
    void OnDestroy() override;

  private:
    void OnSwipe(bool swiping);
    void OnButtonUp();
    bool dragging_ = false;
    int swipeToken_ = -1, upToken_ = -1;
};

class DraggingMover : public engine::Component {
    PA_TYPE(DraggingMover, engine::Component)
  public:
    engine::Handle<DraggingHandle> draggingHandle;
    engine::Handle<engine::Transform> transformToDrag;
    engine::Handle<engine::Camera> draggingMovementCamera;
    engine::Vector2 dragOffset;
    engine::Vector3 draggingPosition;

    engine::Camera* DraggingMovementCamera() const { return draggingMovementCamera.Get(); }
    bool IsDragging() const { return draggingHandle && draggingHandle->IsDragging(); }
    // One placement step.
    void UpdateDragging();

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void OnStartDragging(DraggingHandle*);
    int startToken_ = -1;
};

}  // namespace UniButton
