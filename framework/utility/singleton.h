#pragma once
// The framework's scene singleton rule: the first instance publishes itself;
// a duplicate warns and destroys its own object.
#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace UniUtility {

template <typename T>
bool PublishSingleton(engine::Handle<T>& slot, T* self, bool warn = true) {
    if (slot && slot.Get() != self) {
        if (warn) engine::Log::Warning("A singleton can only be instantiated once!");
        engine::Destroy(self->gameObject());
        return false;
    }
    slot = engine::Handle<T>(self);
    return true;
}

}  // namespace UniUtility

namespace UniButton {
using UniUtility::PublishSingleton;
}
