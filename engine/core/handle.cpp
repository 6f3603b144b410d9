/*
 * Hands out and takes back the slots that weak handles point into. Add reuses the most recently
 * freed slot before growing the table, and Release makes the slot ready for its next owner.
 */
#include "engine/core/handle.h"

#include "engine/core/object.h"

namespace engine {

uint32_t ObjectRegistry::Add(Object* object, uint32_t& generationOut) {
    auto& slots = slots_;
    auto& free = free_;
    if (slots.empty()) slots.emplace_back();  // slot 0 is none
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = object;
    slots[index].destroyed = &object->destroyed_;
    generationOut = slots[index].generation;
    return index;
}

void ObjectRegistry::Release(uint32_t slot) {
    auto& slots = slots_;
    if (slot == 0 || slot >= slots.size() || !slots[slot].object) return;
    slots[slot].object = nullptr;
    slots[slot].destroyed = nullptr;
    // Makes old handles stale before the slot is reused: one holding generation 1 no longer
    // matches the slot's 2.
    slots[slot].generation += 1;
    free_.push_back(slot);
}

// Slot 0 is never handed out, so it is not counted.
size_t ObjectRegistry::LiveCount() { return slots_.empty() ? 0 : slots_.size() - 1 - free_.size(); }

AnyHandle::AnyHandle(const Object* object) {
    if (object && !object->destroyed()) {
        slot_ = object->slot();
        generation_ = object->generation();
    }
}

}  // namespace engine
