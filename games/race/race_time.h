#pragma once
// Short reads of the current world's clock for the race's components.
#include "engine/core/world.h"

namespace race {

inline float DeltaTime() { return engine::World::Current().time().deltaTime; }
inline float FixedDeltaTime() { return engine::World::Current().time().fixedDeltaTime; }
inline float UnscaledDeltaTime() { return engine::World::Current().time().unscaledDeltaTime; }
inline float GameTime() { return static_cast<float>(engine::World::Current().time().time); }

}  // namespace race
