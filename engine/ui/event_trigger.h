/*
 * Turns each pointer event sent to an object into calls of the callbacks listed for its type. The
 * handler overrides hold no logic: each passes its event with a fixed type to Raise, which walks
 * the entries in list order and invokes every one whose type matches. Because the component
 * implements all nine handler interfaces, ExecuteHierarchy stops at its object even when no entry
 * matches, and handlers further up do not get that event. The name table at the end pairs each
 * event type with its text.
 */
#pragma once
// Pointer events bound to callbacks per event type. Scenes list the entries;
// code may add entries at run time (they take effect at the next event).
#include <functional>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/object.h"
#include "engine/ui/event_interfaces.h"

namespace engine {

// The values have a gap: Drag is 5 and InitializePotentialDrag is 12, yet the latter sits at index
// 6 of the name table, so a value cannot serve as an index there.
enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
};

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
    PA_TYPE(EventTrigger, Component)
  public:
    struct Entry {
        using IsRecord = void;
        EventTriggerType eventID = EventTriggerType::PointerClick;
        SerialEvent<BaseEventData*> callback;

        // Hands each field to the visitor by reference under its key, so the visitor can read or
        // write it.
        template <typename V>
        void Visit(V&& v) {
            v("eventID", eventID);
            v("callback", callback);
        }
    };
    // Several entries may share a type. Appending can move the storage, so a reference to an entry
    // must not be held across AddEntry.
    std::vector<Entry> triggers;

    // Adds an entry with one run-time listener.
    void AddEntry(EventTriggerType type, std::function<void(BaseEventData*)> listener);

    // Listeners receive a pointer to the sender's own data, so what one changes the next one sees.
    void OnPointerEnter(PointerEventData& e) override { Raise(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Raise(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Raise(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Raise(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Raise(EventTriggerType::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override {
        Raise(EventTriggerType::InitializePotentialDrag, e);
    }
    void OnBeginDrag(PointerEventData& e) override { Raise(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Raise(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Raise(EventTriggerType::EndDrag, e); }

  private:
    void Raise(EventTriggerType type, BaseEventData& data);
};

template <>
struct EnumNames<EventTriggerType> {
    static const std::vector<std::pair<const char*, EventTriggerType>>& Table() {
        // Built on the first call and kept, so the returned reference stays valid. A new event
        // type needs a row here.
        static const std::vector<std::pair<const char*, EventTriggerType>> t = {
            {"PointerEnter", EventTriggerType::PointerEnter},
            {"PointerExit", EventTriggerType::PointerExit},
            {"PointerDown", EventTriggerType::PointerDown},
            {"PointerUp", EventTriggerType::PointerUp},
            {"PointerClick", EventTriggerType::PointerClick},
            {"Drag", EventTriggerType::Drag},
            {"InitializePotentialDrag", EventTriggerType::InitializePotentialDrag},
            {"BeginDrag", EventTriggerType::BeginDrag},
            {"EndDrag", EventTriggerType::EndDrag}};
        return t;
    }
};

}  // namespace engine
