#pragma once
// How bodies, colliders, effectors and joints take part in their world's 2D
// physics: they join its system while enabled and leave it when disabled or
// destroyed. Each kind numbers its members in creation order.
#include <cstdint>

#include "engine/log/log.h"
#include "engine/physics2d/physics2d_system.h"

namespace engine {

template <typename Member>
uint64_t NextPhysics2DId() {
    static uint64_t n = 0;
    return ++n;
}

// The system joined, or none (logged) when the world has no 2D physics.
template <typename Member>
Physics2DSystem* JoinPhysics2D(Member* member) {
    Physics2DSystem* system = Physics2DSystem::Current();
    if (!system) {
        Log::Warning(Concat(member->ToString(), ": 2D physics is not installed in this world"));
        return nullptr;
    }
    system->Add(member);
    return system;
}

template <typename Member>
void LeavePhysics2D(Member* member, Physics2DSystem*& system) {
    if (system) system->Remove(member);
    system = nullptr;
}

}  // namespace engine
