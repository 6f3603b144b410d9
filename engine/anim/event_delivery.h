#pragma once
#include <vector>

#include "engine/anim/animation_clip.h"

namespace engine {

class Component;

// Calls each event's method on the components of `owner`'s object that
// register it, in order, each inside the callback guard. Stops when the
// object is no longer active; an event nobody receives logs a warning.
void DeliverAnimationEvents(Component& owner, const std::vector<const AnimationEvent*>& events);

}  // namespace engine
