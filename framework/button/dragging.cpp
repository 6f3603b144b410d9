/*
 * Turns a touch controller's swipe into a drag and moves a transform along with it. DraggingHandle
 * starts a drag on the first swipe and ends it when the button goes up, and it passes on the
 * controller's touch positions. DraggingMover takes the grab offset once, as the drag starts, and
 * then places the transform from the current touch position on each LateUpdate. The offset must be
 * taken before the first move, so both classes also check in Start for a swipe or drag already
 * under way.
 */
#include "framework/button/dragging.h"

#include "engine/core/field_traits_math.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"

namespace UniButton {

PA_DEFINE_TYPE(DraggingHandle, "UniButton.DraggingHandle", "UniButton.DraggingHandle") {
    b.Field("button", &DraggingHandle::button);
    b.Field("touchButtonController", &DraggingHandle::touchButtonController);
    b.Method("ForceDraggingStart", &DraggingHandle::ForceDraggingStart);
    b.Method("GiveToTouch", &DraggingHandle::GiveToTouch);
}
PA_DEFINE_TYPE(DraggingMover, "UniButton.DraggingMover", "UniButton.DraggingMover") {
    b.Field("draggingHandle", &DraggingMover::draggingHandle);
    b.Field("transformToDrag", &DraggingMover::transformToDrag);
    b.Field("draggingMovementCamera", &DraggingMover::draggingMovementCamera);
    b.Method("UpdateDragging", &DraggingMover::UpdateDragging);
}

void DraggingHandle::Start() {
    if (TouchButtonController* c = touchButtonController.Get()) swipeToken_ = c->onSwipe.Add(this, &DraggingHandle::OnSwipe);
    if (Button* b = button.Get()) upToken_ = b->onUp.Add(this, &DraggingHandle::OnButtonUp);
    // A swipe that began before the subscription raised its event unheard, so it is handed on
    // here.
    if (touchButtonController && touchButtonController->IsSwiping()) OnSwipe(true);
}

void DraggingHandle::OnDestroy() {
    if (TouchButtonController* c = touchButtonController.Get()) c->onSwipe.Remove(swipeToken_);
    if (Button* b = button.Get()) b->onUp.Remove(upToken_);
}

void DraggingHandle::OnSwipe(bool swiping) {
    if (!swiping || dragging_) return;  // the end of a swipe does not stop a drag
    dragging_ = true;
    onStartDragging.Raise(this);
}

// The button going up is what ends a drag; a release with no drag running raises nothing.
void DraggingHandle::OnButtonUp() {
    if (!dragging_) return;
    dragging_ = false;
    onStopDragging.Raise(this);
}

// Straight-line distance between the start and current touch positions; like the other getters it
// gives zero without a controller.
float DraggingHandle::DraggingDistance() const {
    TouchButtonController* c = touchButtonController.Get();
    return c ? (c->CurrentTouchPosition() - c->StartTouchPosition()).magnitude() : 0.0f;
}
engine::Vector3 DraggingHandle::DraggingMovement() const {
    TouchButtonController* c = touchButtonController.Get();
    return c ? c->TouchMovementFromStart() : engine::Vector3{};
}
engine::Vector2 DraggingHandle::DraggingPosition() const {
    TouchButtonController* c = touchButtonController.Get();
    return c ? c->CurrentTouchPosition() : engine::Vector2{};
}
engine::Vector2 DraggingHandle::DraggingStartPosition() const {
    TouchButtonController* c = touchButtonController.Get();
    return c ? c->StartTouchPosition() : engine::Vector2{};
}

// Sets the swipe threshold to zero for a single controller update and then restores it. The drag
// still starts through OnSwipe, so dragging_ changes only if that update raises the swipe event.
void DraggingHandle::ForceDraggingStart() {
    TouchButtonController* c = touchButtonController.Get();
    if (dragging_ || !c) return;
    const float kept = c->swipe.minDistance;
    c->swipe.minDistance = 0;
    c->UpdateController();
    c->swipe.minDistance = kept;
}

void DraggingHandle::GiveToTouch(int touchIndex) {
    if (TouchButtonController* c = touchButtonController.Get()) c->ForceStartTouch(touchIndex, true);
}

void DraggingMover::Start() {
    // Falls back to the main camera as it is at this moment; a later change of main camera is not
    // followed.
    if (!draggingMovementCamera) draggingMovementCamera = engine::Handle<engine::Camera>(engine::Camera::main());
    if (DraggingHandle* h = draggingHandle.Get()) {
        startToken_ = h->onStartDragging.Add(this, &DraggingMover::OnStartDragging);
        if (h->IsDragging()) OnStartDragging(h);
    }
}

void DraggingMover::OnDestroy() {
    if (DraggingHandle* h = draggingHandle.Get()) h->onStartDragging.Remove(startToken_);
}

// Stores where the object was grabbed, in screen units. With the touch starting at (100, 50) and
// the object at (90, 45) the offset is (10, 5), and a touch at (120, 60) later puts the object at
// (110, 55), so it does not jump to the finger.
void DraggingMover::OnStartDragging(DraggingHandle* h) {
    engine::Camera* cam = draggingMovementCamera.Get();
    engine::Transform* t = transformToDrag.Get();
    if (!cam || !t || !h) return;
    engine::Vector3 screen = cam->WorldToScreenPoint(t->position());
    dragOffset = h->DraggingStartPosition() - engine::Vector2{screen.x, screen.y};
}

void DraggingMover::LateUpdate() {
    if (IsDragging()) UpdateDragging();
}

void DraggingMover::UpdateDragging() {
    engine::Camera* cam = draggingMovementCamera.Get();
    engine::Transform* t = transformToDrag.Get();
    DraggingHandle* h = draggingHandle.Get();
    if (!cam || !t || !h) return;
    engine::Vector2 target = h->DraggingPosition() - dragOffset;
    // The object's present depth from the camera is reused, so the drag moves it across the view
    // and not towards or away from it.
    float depth = cam->WorldToScreenPoint(t->position()).z;
    t->set_position(cam->ScreenToWorldPoint(engine::Vector3{target.x, target.y, depth}));
}

}  // namespace UniButton
