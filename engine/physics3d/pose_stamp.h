#pragma once
// Engine use: tells whether a transform's world pose may have moved since it
// was last read, without computing it. Local versions only grow, so over an
// unchanged parent chain (the hierarchy counter stands) an equal sum means
// that no transform on the chain was written.
#include <cstdint>

#include "engine/core/change_epochs.h"
#include "engine/core/transform.h"

namespace engine {

struct PoseStamp {
    uint64_t hierarchy = 0;  // 0: never taken
    uint64_t chain = 0;

    static PoseStamp Of(const Transform* t) {
        PoseStamp s;
        s.hierarchy = epochs::Hierarchy();
        for (; t; t = t->parent()) s.chain += t->localVersion();
        return s;
    }
    bool operator==(const PoseStamp&) const = default;
};

}  // namespace engine
