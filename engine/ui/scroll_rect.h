/*
 * Declares a component that the event system drives through four drag interfaces and the frame
 * loop through LateUpdate. The vertical and horizontal accessors share one private pair of
 * functions that take an axis index, 0 for horizontal and 1 for vertical. Drag state, start points
 * and the previous position stay private, while velocity is public, so other code can read it, set
 * it or clear it.
 */
#pragma once
// Scrolls its content inside a viewport by dragging, with elastic or clamped
// edges and inertia (in unscaled time, so menus scroll while the game is paused).
#include "engine/core/events.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/event_interfaces.h"

namespace engine {

class RectTransform;

// The numbers are written out, so reordering the names leaves their values alone.
enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
    PA_TYPE(ScrollRect, Component)
  public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;  // none: its own rect
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    SerialEvent<Vector2> onValueChanged;
    Vector2 velocity;

    // 0 bottom (or left), 1 top (or right).
    float verticalNormalizedPosition() const { return NormalizedAlong(1); }
    // Takes the same 0 to 1 scale that the getter returns, on axis 1.
    void set_verticalNormalizedPosition(float v) { SetNormalizedAlong(v, 1); }
    float horizontalNormalizedPosition() const { return NormalizedAlong(0); }
    void set_horizontalNormalizedPosition(float v) { SetNormalizedAlong(v, 0); }
    // Clears the velocity only: the content stays where it is and dragging_ is untouched.
    void StopMovement() { velocity = {}; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    struct Extent {
        Vector2 min, max;
        // Corners (10, 20) and (110, 70) give a size of (100, 50).
        Vector2 size() const { return max - min; }
    };
    RectTransform* View() const;
    Extent ViewBounds() const;
    Extent ContentBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    float NormalizedAlong(int axis) const;
    void SetNormalizedAlong(float value, int axis);
    bool LocalPoint(const PointerEventData& e, Vector2& out) const;

    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 previous_;
    bool hasPrevious_ = false;
};

}  // namespace engine
