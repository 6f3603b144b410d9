#pragma once
// A world's components of one type, kept while the hierarchy stands: what
// World::FindObjectsOfType keeps too, without its copy and look-up on every
// call. The list is the caller's own, so game code run while it is walked
// cannot change it.
#include <cstdint>
#include <vector>

#include "engine/core/change_epochs.h"
#include "engine/core/world.h"

namespace engine {

class KeptComponents {
  public:
    explicit KeptComponents(const TypeInfo& type) : type_(type) {}

    // A new world moves the hierarchy count, and one at the same address is
    // searched anew as well.
    const std::vector<Component*>& In(const World& world) {
        const uint64_t now = epochs::Hierarchy();
        if (of_ != &world || at_ != now) {
            list_ = world.FindObjectsOfType(type_);
            of_ = &world;
            at_ = now;
        }
        return list_;
    }

  private:
    const TypeInfo& type_;
    const World* of_ = nullptr;
    uint64_t at_ = 0;  // hierarchy counts start at 1
    std::vector<Component*> list_;
};

}  // namespace engine
