#include "engine/ui/event_trigger.h"

#include "engine/core/type_builder.h"

namespace engine {

PA_DEFINE_TYPE(EventTrigger, "EventTrigger", "engine.EventTrigger") {
    b.Field("triggers", &EventTrigger::triggers);
}

void EventTrigger::AddEntry(EventTriggerType type, std::function<void(BaseEventData*)> listener) {
    Entry e;
    e.eventID = type;
    e.callback.AddListener(std::move(listener));
    triggers.push_back(std::move(e));
}

void EventTrigger::Raise(EventTriggerType type, BaseEventData& data) {
    // Entries added by a callback wait for the next event; a copy survives the list growing.
    size_t count = triggers.size();
    for (size_t i = 0; i < count && i < triggers.size(); ++i) {
        if (triggers[i].eventID != type) continue;
        SerialEvent<BaseEventData*> callback = triggers[i].callback;
        callback.Invoke(&data);
    }
}

}  // namespace engine
