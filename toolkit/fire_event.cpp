/*
 * A one-shot event: listeners queue until Invoke runs them, later ones run at once, and Reset
 * starts over.
 */
#include "toolkit/fire_event.h"

namespace toolkit {

void FireEvent::AddListener(Action action, engine::AnyHandle owner, std::string key) {
    // Tells a listener added without an owner, which runs regardless, from one whose owner has
    // died, which is skipped.
    bool hasOwner = owner.slot() != 0 || owner.generation() != 0;
    if (invoked_) {
        if (!hasOwner || owner) action();
        return;
    }
    actions_.push_back(Entry{std::move(action), owner, hasOwner, std::move(key)});
}

void FireEvent::RemoveKey(const std::string& key) {
    if (key.empty()) return;
    // Removes only the first entry with this key.
    for (auto it = actions_.begin(); it != actions_.end(); ++it)
        if (it->key == key) {
            actions_.erase(it);
            return;
        }
}

void FireEvent::Invoke() {
    if (invoked_) return;
    // The copy lets a listener add or remove entries without breaking this loop.
    std::vector<Entry> snapshot = actions_;
    for (const Entry& e : snapshot) {
        if (e.hasOwner && !e.owner) continue;
        e.action();
    }
    invoked_ = true;
}

void FireEvent::Reset() {
    invoked_ = false;
    actions_.clear();
}

}  // namespace toolkit
