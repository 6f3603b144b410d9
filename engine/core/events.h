#pragma once
// Events. `Event<Args...>` is a multicast list raised over a snapshot;
// `SerialEvent<Args...>` adds the persistent listeners bound in scenes
// (target, method name, constant or dynamic argument) before the run-time ones.
#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/field_traits.h"
#include "engine/core/object.h"

namespace engine {

template <typename... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    // A free handler; the token removes it.
    int Add(Fn fn) { return Push(std::move(fn), AnyHandle(), false, ""); }
    // A member handler, identified by (object, method); skipped once its object is dead.
    template <typename T>
    int Add(T* target, void (T::*method)(Args...)) {
        return Push([target, method](Args... a) { (target->*method)(a...); }, AnyHandle(target), true,
                    Key(target, method));
    }
    void Remove(int token) { Erase([&](const Entry& e) { return e.token == token; }); }
    template <typename T>
    void Remove(T* target, void (T::*method)(Args...)) {
        std::string key = Key(target, method);
        Erase([&](const Entry& e) { return e.key == key; });
    }
    void Clear() { entries_.clear(); }
    size_t Count() const { return entries_.size(); }

    // Handlers added during the raise do not run in it; errors reach the raiser.
    void Raise(Args... args) const {
        std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            if (e.member && !e.target.IsAlive()) continue;
            e.fn(args...);
        }
    }

private:
    struct Entry {
        int token;
        Fn fn;
        AnyHandle target;
        bool member;
        std::string key;
    };
    template <typename T, typename M>
    static std::string Key(T* target, M method) {
        std::string key(reinterpret_cast<const char*>(&target), sizeof(target));
        key.append(reinterpret_cast<const char*>(&method), sizeof(method));
        return key;
    }
    int Push(Fn fn, AnyHandle target, bool member, std::string key) {
        int token = ++nextToken_;
        entries_.push_back(Entry{token, std::move(fn), target, member, std::move(key)});
        return token;
    }
    template <typename P>
    void Erase(P pred) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (pred(*it)) {
                entries_.erase(it);  // the first occurrence only
                return;
            }
    }
    std::vector<Entry> entries_;
    int nextToken_ = 0;
};

// One listener bound in a scene.
struct PersistentListener {
    AnyHandle target;  // an object or a component
    std::string method;
    bool dynamic = false;  // pass the event's own argument
    MethodArg constant;
};

// Calls a persistent listener; errors reach the raiser.
void CallPersistent(const PersistentListener& listener, const MethodArg& dynamicArg);

template <typename... Args>
class SerialEvent {
public:
    using Fn = std::function<void(Args...)>;
    int AddListener(Fn fn) { return runtime_.Add(std::move(fn)); }
    template <typename T>
    int AddListener(T* target, void (T::*method)(Args...)) {
        return runtime_.Add(target, method);
    }
    void RemoveListener(int token) { runtime_.Remove(token); }
    template <typename T>
    void RemoveListener(T* target, void (T::*method)(Args...)) {
        runtime_.Remove(target, method);
    }
    // Removes the run-time listeners only.
    void RemoveAllListeners() { runtime_.Clear(); }
    // A fresh event: the scene's bindings go too.
    void Reset() {
        runtime_.Clear();
        persistent_.clear();
    }
    void AddPersistent(PersistentListener l) { persistent_.push_back(std::move(l)); }
    const std::vector<PersistentListener>& persistent() const { return persistent_; }
    std::vector<PersistentListener>& persistent() { return persistent_; }
    size_t RuntimeCount() const { return runtime_.Count(); }

    void Invoke(Args... args) const {
        MethodArg dyn = FirstArg(args...);
        std::vector<PersistentListener> snapshot = persistent_;
        for (const PersistentListener& l : snapshot) {
            if (!l.target.IsAlive()) continue;
            CallPersistent(l, dyn);
        }
        runtime_.Raise(args...);
    }

private:
    static MethodArg FirstArg() { return {}; }
    template <typename A, typename... Rest>
    static MethodArg FirstArg(const A& a, const Rest&...) {
        if constexpr (std::is_same_v<A, bool>) return a;
        else if constexpr (std::is_integral_v<A>) return static_cast<int>(a);
        else if constexpr (std::is_floating_point_v<A>) return static_cast<float>(a);
        else if constexpr (std::is_convertible_v<A, std::string>) return std::string(a);
        else return {};
    }
    std::vector<PersistentListener> persistent_;
    Event<Args...> runtime_;
};

// Scene form: [{"target": {"ref": 3, "component": "Type"}, "method": "Name", "arg": value | "dynamic": true}]
bool ReadPersistentListeners(const nlohmann::json& j, std::vector<PersistentListener>& out, LoadContext& ctx);

template <typename... Args>
struct FieldTraits<SerialEvent<Args...>> {
    static void Read(const nlohmann::json& j, SerialEvent<Args...>& ev, LoadContext& ctx) {
        ReadPersistentListeners(j, ev.persistent(), ctx);
    }
    static nlohmann::json Write(const SerialEvent<Args...>& ev) {
        nlohmann::json a = nlohmann::json::array();
        for (auto& l : ev.persistent()) a.push_back(l.method);
        return a;
    }
    static void Remap(SerialEvent<Args...>& ev, const CopyContext& ctx) {
        ev.RemoveAllListeners();  // run-time listeners are never copied
        for (auto& l : ev.persistent())
            if (Object* o = l.target.GetObject()) l.target = AnyHandle(ctx.Remap(o));
    }
};

}  // namespace engine
