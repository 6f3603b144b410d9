#pragma once
// Events. `Event<Args...>` is a multicast list raised over a snapshot;
// `SerialEvent<Args...>` adds the persistent listeners bound in scenes
// (target, method name, constant or dynamic argument) before the run-time ones.
#include <cstring>
#include <functional>
#include <memory>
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

// The arguments of one raise of an event: as values (for conversion) and as
// they are, with their types.
struct EventArgs {
    std::vector<MethodArg> values;
    const void* const* typed = nullptr;
    const std::type_info* const* types = nullptr;
    size_t count = 0;
};

// Calls a persistent listener; errors reach the raiser. A dynamic listener
// receives every argument of the event: as they are when its method takes
// exactly the event's types, else converted (numbers, text, objects, data
// assets); a constant listener receives its constant.
void CallPersistent(const PersistentListener& listener, const EventArgs& args);
void CallPersistent(const PersistentListener& listener, const MethodArg& dynamicArg);

// The value form of an event argument: numbers, bools and enums, text,
// objects (pointers or handles) and data assets; others carry nothing.
template <typename A>
MethodArg ToMethodArg(const A& a) {
    using P = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<P, bool>) return a;
    else if constexpr (std::is_enum_v<P>) return static_cast<int>(a);
    else if constexpr (std::is_integral_v<P>) return static_cast<int>(a);
    else if constexpr (std::is_floating_point_v<P>) return static_cast<float>(a);
    else if constexpr (std::is_convertible_v<P, std::string>) return std::string(a);
    else if constexpr (std::is_base_of_v<AnyHandle, P>) return AnyHandle(a);
    else if constexpr (std::is_pointer_v<P> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<P>>>)
        return AnyHandle(const_cast<Object*>(static_cast<const Object*>(a)));
    else if constexpr (requires { typename P::element_type; } &&
                       std::is_convertible_v<P, std::shared_ptr<const DataAsset>>)
        return std::const_pointer_cast<DataAsset>(std::shared_ptr<const DataAsset>(a));
    else return {};
}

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
        if (!persistent_.empty()) {
            const void* typed[] = {static_cast<const void*>(&args)..., nullptr};
            static const std::type_info* const types[] = {&typeid(std::remove_cvref_t<Args>)..., nullptr};
            EventArgs all{{ToMethodArg(args)...}, typed, types, sizeof...(Args)};
            std::vector<PersistentListener> snapshot = persistent_;
            for (const PersistentListener& l : snapshot) {
                if (!l.target.IsAlive()) continue;
                CallPersistent(l, all);
            }
        }
        runtime_.Raise(args...);
    }

private:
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
