/*
 * Turns mouse or touch state into pointer events. Process takes the pointers one by one through
 * ProcessPointer, which finds what lies under each and passes it on to press, release, hover and
 * drag handling; text input for the selected field comes last. The records in pointers_ carry a
 * pointer's state from frame to frame, and lastRaycast_ keeps its last hits so that a still
 * pointer need not raycast again. Handlers may destroy objects, so targets are kept as handles and
 * fetched again after events are sent.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

constexpr float kDoubleClickTime = 0.3f;

// The object counts as its own descendant; a null object or ancestor gives false.
bool IsSelfOrDescendant(GameObject* object, GameObject* ancestor) {
    for (GameObject* g = object; g; g = g->parent())
        if (g == ancestor) return true;
    return false;
}

const Camera* CameraOf(const RaycastResult& r) {
    Canvas* c = r.canvas.Get();
    return c ? c->eventCamera() : nullptr;
}

}  // namespace

EventSystem* EventSystem::current() {
    UiSystem* ui = UiSystem::Of(World::CurrentOrNull());
    return ui ? &ui->events() : nullptr;
}

bool IsPointerOverUI(int pointerId) {
    EventSystem* es = EventSystem::current();
    return es && es->IsPointerOverGameObject(pointerId);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) const {
    return RaycastGraphics(world_, screenPosition);
}

// Raycasts anew at each call instead of reading the pointer records, so the answer does not depend
// on whether Process has run. A finger that is not among the current touches is over nothing.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const InputSystem& in = world_.input();
    Vector2 position = in.mousePosition();
    if (pointerId != -1) {
        auto it = std::find_if(in.touches().begin(), in.touches().end(),
                               [&](const Touch& t) { return t.fingerId == pointerId; });
        if (it == in.touches().end()) return false;
        position = it->position;
    }
    return !RaycastAll(position).empty();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* old = selected_.Get();
    if (old == object) return;
    // Changed before the old fields are deactivated, so code run by the deactivation already sees
    // the new selection.
    selected_ = Handle<GameObject>(object);
    if (old)
        for (InputField* f : old->GetComponents<InputField>()) f->DeactivateInputField();
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

// Forgets all pointer state silently: no up, exit or end-drag event is sent.
void EventSystem::Reset() {
    pointers_.clear();
    lastPress_.clear();
    lastRaycast_.clear();
    selected_ = nullptr;
}

void EventSystem::Process() {
    const InputSystem& in = world_.input();
    if (in.pointerCaptured) {
        // Everything held lets go without a click while an overlay owns the pointer.
        for (auto& [id, d] : pointers_) {
            ProcessRelease(d, nullptr);
            HandleEnterExit(d, nullptr);
        }
        pointers_.clear();
        return;
    }
    // Taken from the member so that a handler that processes events again
    // starts with a list of its own.
    std::vector<int> seen;
    seen.swap(seen_);
    seen.clear();
    auto pointer = [&](int id, Vector2 position) -> PointerEventData& {
        auto [it, fresh] = pointers_.try_emplace(id);
        if (fresh) {
            it->second.pointerId = id;
            // Starting at its own position gives a new pointer a delta of zero instead of a jump
            // from the origin.
            it->second.position = position;
        }
        return it->second;
    };
    if (in.touchCount() > 0) {
        // A copy, so the loop does not depend on the input system's list while handlers run.
        std::vector<Touch> touches = in.touches();
        for (const Touch& t : touches) {
            seen.push_back(t.fingerId);
            bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            ProcessPointer(pointer(t.fingerId, t.position), t.position,
                           t.phase == TouchPhase::Began, ended, t.phase == TouchPhase::Canceled,
                           true);
            if (ended) pointers_.erase(t.fingerId);
        }
    } else {
        seen.push_back(-1);
        ProcessPointer(pointer(-1, in.mousePosition()), in.mousePosition(),
                       in.GetMouseButtonDown(0), in.GetMouseButtonUp(0), false, false);
    }
    // Pointers that vanished without a release (multi-touch switched off, the
    // mouse while fingers are down) let go without a click.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (std::find(seen.begin(), seen.end(), it->first) != seen.end()) {
            ++it;
            continue;
        }
        ProcessRelease(it->second, nullptr);
        HandleEnterExit(it->second, nullptr);
        it = pointers_.erase(it);
    }
    seen_.swap(seen);
    ProcessText();
}

void EventSystem::ProcessPointer(PointerEventData& d, Vector2 position, bool pressed, bool released,
                                 bool canceled, bool isTouch) {
    // A press starts without movement, so the jump from the last known position is not taken for a
    // drag.
    d.delta = pressed ? Vector2() : position - d.position;
    d.position = position;
    const epochs::Stamp now = epochs::Stamp::Now();
    auto cached = lastRaycast_.find(d.pointerId);
    // Old hits serve only without a press or release and at the same position. Then either the
    // stamp is unchanged, or keepCheckedRaycasts is on and the recorded raycast still holds; the
    // new stamp set below lets the next call pass on the cheaper comparison.
    const bool kept = !pressed && !released && cached != lastRaycast_.end() &&
                      cached->second.position == position &&
                      (cached->second.at == now ||
                       (keepCheckedRaycasts && RaycastStillHolds(cached->second.record)));
    if (kept) {
        cached->second.at = now;
    } else {
        if (cached == lastRaycast_.end()) cached = lastRaycast_.try_emplace(d.pointerId).first;
        LastRaycast& last = cached->second;
        last.position = position;
        last.at = now;
        last.hits = RaycastGraphics(world_, position, &last.record);
        ++pointerRaycasts_;
    }
    const std::vector<RaycastResult>& hits = cached->second.hits;
    d.pointerCurrentRaycast = hits.empty() ? RaycastResult() : hits.front();
    GameObject* hit = d.pointerCurrentRaycast.gameObject.Get();

    if (pressed) {
        // A finger enters before its down event and leaves after its up event, since it hovers
        // only while touching. The mouse updates its hover after both.
        if (isTouch) HandleEnterExit(d, hit);
        ProcessPress(d, hit);
    }
    if (released) {
        // A cancelled touch releases over nothing, which sends the up event but no click.
        ProcessRelease(d, canceled ? nullptr : hit);
        if (isTouch) HandleEnterExit(d, nullptr);
    }
    if (!isTouch) HandleEnterExit(d, hit);
    if (!released) {
        if (isTouch && !pressed) HandleEnterExit(d, hit);
        ProcessDrag(d);
    }
}

// Records what was hit and who takes the press: a down handler if one is found from the hit
// object, else a click handler, so that an object without a down handler can still be clicked. The
// drag target is looked up separately and may be another object.
void EventSystem::ProcessPress(PointerEventData& d, GameObject* hit) {
    d.eligibleForClick = true;
    d.delta = {};
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    d.pressEventCamera = CameraOf(d.pointerPressRaycast);

    // Pressing elsewhere ends the selection (and the edit of a focused field).
    GameObject* selectable = nullptr;
    if (hit)
        if (auto* s = hit->GetComponentInParent<Selectable>()) selectable = s->gameObject();
    // Compares the enclosing Selectable, not the hit itself, so pressing a label inside the
    // selected control keeps the selection. It comes before the down event, so a selection made by
    // that handler stands.
    if (selectable != selected_.Get()) SetSelectedGameObject(nullptr);

    Handle<GameObject> hitHandle(hit);
    GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, d, &IPointerDownHandler::OnPointerDown);
    // The down handler may have destroyed the hit object; the handle then gives null instead of a
    // dangling pointer.
    hit = hitHandle.Get();
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);

    float now = static_cast<float>(world_.time().unscaledTime);
    Handle<GameObject>& last = lastPress_[d.pointerId];
    // For the mouse, presses on one object at 5.0 and 5.2 seconds count 1 and 2; another at 5.6
    // starts again at 1.
    if (press && last.Get() == press && now - d.clickTime < kDoubleClickTime)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    last = Handle<GameObject>(press);

    d.pointerPress = Handle<GameObject>(press);
    d.rawPointerPress = Handle<GameObject>(hit);
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    d.pointerDrag = Handle<GameObject>(drag);
    // Sent at the press, before any drag, so the target can switch off useDragThreshold, which was
    // set again above; ColorPicker does this to follow the first movement.
    if (drag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

// Sends up, click and end-drag in that order, then clears the press. A click needs the release to
// be over the pressed object or something below it: releasing on a button's label clicks the
// button, releasing beside it does not. A null hit rules out the click but not the other two
// events.
void EventSystem::ProcessRelease(PointerEventData& d, GameObject* hit) {
    Handle<GameObject> hitHandle(hit);
    GameObject* press = d.pointerPress.Get();
    if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
    // Both are fetched again because the up handler may have destroyed them.
    press = d.pointerPress.Get();
    hit = hitHandle.Get();
    if (press && d.eligibleForClick && hit && IsSelfOrDescendant(hit, press))
        ExecuteEvents::Execute<IPointerClickHandler>(press, d,
                                                     &IPointerClickHandler::OnPointerClick);
    GameObject* drag = d.pointerDrag.Get();
    if (drag && d.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, d, &IEndDragHandler::OnEndDrag);
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.dragging = false;
}

void EventSystem::ProcessDrag(PointerEventData& d) {
    GameObject* drag = d.pointerDrag.Get();
    if (!drag || !d.IsPointerMoving()) return;
    if (!d.dragging) {
        float threshold = static_cast<float>(pixelDragThreshold);
        // Squared lengths spare the root: with a threshold of 10, an offset of 6 by 8 pixels gives
        // 100, not below 100, so the drag begins.
        if (d.useDragThreshold &&
            (d.pressPosition - d.position).sqrMagnitude() < threshold * threshold)
            return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, d, &IBeginDragHandler::OnBeginDrag);
        d.dragging = true;
    }
    GameObject* press = d.pointerPress.Get();
    // When a parent takes the drag from a pressed child, the child gets its up event now and loses
    // the click. If one object has both roles, it keeps the press and can still be clicked on
    // release.
    if (press && press != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    if ((drag = d.pointerDrag.Get()))
        ExecuteEvents::Execute<IDragHandler>(drag, d, &IDragHandler::OnDrag);
}

// Moves the hover to the target: exits climb from the old object up to the nearest common
// ancestor, enters climb from the new one to the same point, and the ancestor itself hears
// nothing. Going from one sibling to another, only the siblings get events.
void EventSystem::HandleEnterExit(PointerEventData& d, GameObject* target) {
    GameObject* old = d.pointerEnter.Get();
    if (!target || !old) {
        // Also reached when the old object was destroyed: its surviving ancestors are still in the
        // list and get their exit. The list is moved out first, so handlers cannot disturb the
        // loop.
        std::vector<Handle<GameObject>> hovered = std::move(d.hovered);
        d.hovered.clear();
        for (auto& h : hovered)
            if (GameObject* g = h.Get())
                ExecuteEvents::Execute<IPointerExitHandler>(g, d,
                                                            &IPointerExitHandler::OnPointerExit);
        d.pointerEnter = nullptr;
        if (!target) return;
        old = nullptr;
    }
    if (old == target) return;
    GameObject* common = nullptr;
    for (GameObject* g = old; g && !common; g = g->parent())
        if (IsSelfOrDescendant(target, g)) common = g;
    Handle<GameObject> targetHandle(target);
    for (GameObject* g = old; g && g != common; g = g->parent()) {
        Handle<GameObject> gh(g);
        ExecuteEvents::Execute<IPointerExitHandler>(g, d, &IPointerExitHandler::OnPointerExit);
        d.hovered.erase(std::remove(d.hovered.begin(), d.hovered.end(), gh), d.hovered.end());
    }
    // If an exit handler destroyed the target, this is null, pointerEnter becomes empty and
    // nothing is entered.
    target = targetHandle.Get();
    d.pointerEnter = Handle<GameObject>(target);
    for (GameObject* g = target; g && g != common; g = g->parent()) {
        d.hovered.emplace_back(g);
        ExecuteEvents::Execute<IPointerEnterHandler>(g, d, &IPointerEnterHandler::OnPointerEnter);
    }
}

// Runs after the pointers, so a selection changed by this frame's press already decides who gets
// the text.
void EventSystem::ProcessText() {
    GameObject* selected = selected_.Get();
    if (!selected) return;
    for (InputField* f : selected->GetComponents<InputField>())
        if (f->isFocused()) f->ProcessInput(world_.input());
}

}  // namespace engine
