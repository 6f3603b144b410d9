/*
 * Sends the events of a playback step to the owner's object, one after another, rechecking the
 * owner before each.
 */
#include "engine/anim/event_delivery.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

void DeliverAnimationEvents(Component& owner, const std::vector<const AnimationEvent*>& events) {
    for (const AnimationEvent* e : events) {
        GameObject* g = owner.gameObject();
        // An earlier event's method may have destroyed the owner or switched its object off, so a
        // check before the loop would not be enough.
        if (owner.destroyed() || !g || !g->activeInHierarchy()) return;
        bool received = false;
        World::Guard(&owner, "animation event",
                     [&] { received = g->SendMessage(e->functionName, e->argument, false); });
        if (!received)
            Log::Warning("AnimationEvent '" + e->functionName + "' on " + g->ToString() +
                         " has no receiver");
    }
}

}  // namespace engine
