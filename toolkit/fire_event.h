#pragma once
// A latched one-shot event: it fires once, and a listener added after that
// runs at once. Used for moments late subscribers must not miss (the grid
// exists, the ball stands on its tile, the materials are ready).
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace toolkit {

class FireEvent {
  public:
    using Action = std::function<void()>;

    // `owner` identifies the listener for RemoveListener; a listener whose
    // owner is gone is skipped.
    void AddListener(Action action, engine::AnyHandle owner = {}, std::string key = {});
    template <typename T>
    void AddListener(T* target, void (T::*method)()) {
        engine::AnyHandle owner;
        if constexpr (std::is_base_of_v<engine::Object, T>) owner = engine::AnyHandle(target);
        AddListener([target, method] { (target->*method)(); }, owner, KeyOf(target, method));
    }
    template <typename T>
    void RemoveListener(T* target, void (T::*method)()) {
        RemoveKey(KeyOf(target, method));
    }

    // Runs every listener in the order added, once. A listener that throws
    // stops the walk; the event stays unfired so a later Invoke runs it all.
    void Invoke();
    bool Invoked() const { return invoked_; }
    void Reset();
    size_t ListenerCount() const { return actions_.size(); }

  private:
    struct Entry {
        Action action;
        engine::AnyHandle owner;
        bool hasOwner;
        std::string key;
    };
    // Same target and same method make the same listener.
    template <typename T, typename M>
    static std::string KeyOf(T* target, M method) {
        std::string key(reinterpret_cast<const char*>(&target), sizeof(target));
        key.append(reinterpret_cast<const char*>(&method), sizeof(method));
        return key;
    }
    void RemoveKey(const std::string& key);

    std::vector<Entry> actions_;
    bool invoked_ = false;
};

}  // namespace toolkit
