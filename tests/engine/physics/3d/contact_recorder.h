#pragma once
// Records every contact and trigger callback its object receives.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/collision_handlers.h"

namespace engine::test3d {

class ContactRecorder : public Component, public ICollisionHandler, public ITriggerHandler {
    PA_TYPE(ContactRecorder, Component)
  public:
    struct Entry {
        std::string what;   // "CollisionEnter", "TriggerExit", ...
        std::string other;  // the other object's name, "" when none
        std::string otherTag;
        Collision collision;  // contact events only
        int fixedStep = 0;
    };

    void OnCollisionEnter(const Collision& c) override { Add("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { Add("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c); }
    void OnTriggerEnter(Collider* o) override { Add("TriggerEnter", o); }
    void OnTriggerStay(Collider* o) override { Add("TriggerStay", o); }
    void OnTriggerExit(Collider* o) override { Add("TriggerExit", o); }

    int Count(const std::string& what) const;
    const Entry* First(const std::string& what) const;
    std::vector<std::string> Kinds() const;  // the event kinds in order, stays collapsed

    std::vector<Entry> entries;

  private:
    void Add(const std::string& what, const Collision& c);
    void Add(const std::string& what, Collider* other);
};

}  // namespace engine::test3d
