#pragma once
// Weak handles: (slot, generation) into the object registry. A handle to an
// object that was destroyed reads as none from the moment of the request.
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/errors.h"

namespace engine {

class Object;

class ObjectRegistry {
public:
    struct Slot {
        uint32_t generation = 1;
        Object* object = nullptr;
        const bool* destroyed = nullptr;  // the object's own flag
    };
    static uint32_t Add(Object* object, uint32_t& generationOut);
    static void Release(uint32_t slot);
    // Inline: handles are resolved many times a frame.
    static Object* Resolve(uint32_t slot, uint32_t generation) {
        if (slot == 0 || slot >= slots_.size()) return nullptr;
        const Slot& s = slots_[slot];
        if (s.generation != generation || !s.object || *s.destroyed) return nullptr;
        return s.object;
    }
    static size_t LiveCount();

private:
    // Constant-initialised (empty until the first object; slot 0 is none),
    // so it outlives every object made during dynamic initialisation.
    static constinit inline std::vector<Slot> slots_;
    static constinit inline std::vector<uint32_t> free_;
};

class AnyHandle {
public:
    AnyHandle() = default;
    AnyHandle(std::nullptr_t) {}
    explicit AnyHandle(const Object* object);

    Object* GetObject() const { return ObjectRegistry::Resolve(slot_, generation_); }  // null when none or dead
    bool IsAlive() const { return GetObject() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }

    friend bool operator==(const AnyHandle& a, const AnyHandle& b) {
        Object* x = a.GetObject();
        Object* y = b.GetObject();
        return x == y;
    }
    friend bool operator==(const AnyHandle& a, std::nullptr_t) { return !a.IsAlive(); }

protected:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

template <typename T>
class Handle : public AnyHandle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T* object) : AnyHandle(ToObject(object)) {}
    template <typename U>
    Handle(const Handle<U>& other) requires std::is_base_of_v<T, U> : AnyHandle(other) {}

    // A handle is only ever made from a T, and a live (slot, generation)
    // names that same object, so no runtime cast is needed.
    T* Get() const {
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(AnyHandle::GetObject());
        else
            return dynamic_cast<T*>(AnyHandle::GetObject());
    }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return IsAlive(); }

    // Casts by runtime type; gives none when the object is not a T.
    template <typename U>
    Handle<U> As() const { return Handle<U>(dynamic_cast<U*>(AnyHandle::GetObject())); }

private:
    template <typename U>
    static const Object* ToObject(const U* p) { return p; }

    T* Checked() const {
        T* p = Get();
        if (!p) throw MissingReference(std::string("The object of type ") + typeid(T).name() +
                                       " has been destroyed but you are still trying to access it.");
        return p;
    }
};

}  // namespace engine
