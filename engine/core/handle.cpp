#include "engine/core/handle.h"

#include "engine/core/object.h"

namespace engine {

std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
    static std::vector<Slot> slots(1);  // slot 0 is none
    return slots;
}
std::vector<uint32_t>& ObjectRegistry::FreeList() {
    static std::vector<uint32_t> free;
    return free;
}

uint32_t ObjectRegistry::Add(Object* object, uint32_t& generationOut) {
    auto& slots = Slots();
    auto& free = FreeList();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = object;
    generationOut = slots[index].generation;
    return index;
}

void ObjectRegistry::Release(uint32_t slot) {
    auto& slots = Slots();
    if (slot == 0 || slot >= slots.size() || !slots[slot].object) return;
    slots[slot].object = nullptr;
    slots[slot].generation += 1;
    FreeList().push_back(slot);
}

Object* ObjectRegistry::Resolve(uint32_t slot, uint32_t generation) {
    auto& slots = Slots();
    if (slot == 0 || slot >= slots.size()) return nullptr;
    const Slot& s = slots[slot];
    if (s.generation != generation || !s.object || s.object->destroyed()) return nullptr;
    return s.object;
}

size_t ObjectRegistry::LiveCount() { return Slots().size() - 1 - FreeList().size(); }

AnyHandle::AnyHandle(const Object* object) {
    if (object && !object->destroyed()) {
        slot_ = object->slot();
        generation_ = object->generation();
    }
}

Object* AnyHandle::GetObject() const { return ObjectRegistry::Resolve(slot_, generation_); }

}  // namespace engine
