#pragma once
// Turns touches and the mouse into UI pointer events, once a frame at the UI
// events step (also at time scale 0). One pointer per touch (its fingerId),
// or the mouse (-1) while no touch is down.
//
// - enter/exit follow the topmost target and its ancestors (touches: from
//   press to release; the mouse: whenever it moves over something);
// - down bubbles to the nearest ancestor that handles it (else the nearest
//   click handler takes the press);
// - up goes to the object that took the press;
// - click goes to that object only when the release is over it or a descendant;
// - a drag begins once the pointer has moved pixelDragThreshold from the
//   press; when the drag goes to another object than the press (a scroll
//   view under a button), the press is released and the click is off.
#include <map>
#include <vector>

#include "engine/core/change_epochs.h"
#include "engine/core/handle.h"
#include "engine/math/vector.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/raycast_result.h"

namespace engine {

class World;

class EventSystem {
  public:
    explicit EventSystem(World& world) : world_(world) {}

    // The event system of the current world; none when the UI is not installed.
    static EventSystem* current();

    int pixelDragThreshold = 10;
    // Off, a still pointer's raycast is kept only while nothing at all
    // changed (the reference the finer rule is tested against).
    bool keepCheckedRaycasts = true;
    // How many pointer raycasts the frames ran (not those kept).
    uint64_t pointerRaycasts() const { return pointerRaycasts_; }

    std::vector<RaycastResult> RaycastAll(Vector2 screenPosition) const;
    // True when the UI raycast at that pointer hits any target (invisible ones too).
    bool IsPointerOverGameObject(int pointerId = -1) const;

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* object);

    // One frame of pointer and text input.
    void Process();
    // Forgets every pointer without sending anything (the scene went away).
    void Reset();
    const PointerEventData* GetPointer(int pointerId) const;

  private:
    void ProcessPointer(PointerEventData& data, Vector2 position, bool pressed, bool released,
                        bool canceled, bool isTouch);
    void ProcessPress(PointerEventData& data, GameObject* hit);
    void ProcessRelease(PointerEventData& data, GameObject* hit);
    void ProcessDrag(PointerEventData& data);
    void HandleEnterExit(PointerEventData& data, GameObject* target);
    void ProcessText();

    World& world_;
    std::map<int, PointerEventData> pointers_;
    std::vector<int> seen_;  // kept for its buffer: the pointers of this frame
    std::map<int, Handle<GameObject>> lastPress_;
    // The last raycast of each pointer: a pointer that neither moved nor
    // went down or up hits the same while nothing changed in the world, or
    // while what changed (other objects moving, other rects laid out) leaves
    // what the raycast read as it was (RaycastStillHolds).
    struct LastRaycast {
        Vector2 position;
        epochs::Stamp at;
        std::vector<RaycastResult> hits;
        RaycastRecord record;
    };
    std::map<int, LastRaycast> lastRaycast_;
    Handle<GameObject> selected_;
    uint64_t pointerRaycasts_ = 0;
};

// IsPointerOverGameObject of the current world's event system; false without one.
bool IsPointerOverUI(int pointerId = -1);

}  // namespace engine
