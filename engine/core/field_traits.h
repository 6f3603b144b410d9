#pragma once
// How each kind of serialised field is read from scene JSON, written back
// (for inspection), and fixed up after instantiation (references into the
// copied hierarchy are remapped to the clone).
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <typeinfo>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/data/load_fast_paths.h"
#include "engine/log/log.h"

namespace engine {

class Object;
class TypeInfo;

struct LoadContext {
    // Resolves a reference value ({"object": id, "component": type, "index": n})
    // to an object or component; null when it cannot.
    std::function<Object*(const nlohmann::json& ref, bool wantComponent)> resolve;
    std::string where;  // for warnings
};

struct CopyContext {
    std::map<const Object*, Object*> map;
    Object* Remap(Object* original) const {
        auto it = map.find(original);
        return it == map.end() ? original : it->second;
    }
};

// Names for enums read from scenes; specialise with a table.
template <typename E>
struct EnumNames {
    static const std::vector<std::pair<const char*, E>>& Table() {
        static const std::vector<std::pair<const char*, E>> none;
        return none;
    }
};

// A JSON number as T, or none when it lies outside T's range (where a cast
// would be undefined). A fraction read as a whole number is truncated.
template <typename T>
std::optional<T> NumberAs(const nlohmann::json& j) {
    if (!j.is_number()) return std::nullopt;
    using Limits = std::numeric_limits<T>;
    if constexpr (std::is_integral_v<T>) {
        if (j.is_number_unsigned()) {
            uint64_t u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(Limits::max())) return std::nullopt;
            return static_cast<T>(u);
        }
        if (j.is_number_integer()) {
            int64_t i = j.get<int64_t>();
            if constexpr (std::is_signed_v<T>) {
                if (i < static_cast<int64_t>(Limits::min()) || i > static_cast<int64_t>(Limits::max()))
                    return std::nullopt;
            } else {
                if (i < 0 || static_cast<uint64_t>(i) > static_cast<uint64_t>(Limits::max())) return std::nullopt;
            }
            return static_cast<T>(i);
        }
        double v = j.get<double>();
        if (!std::isfinite(v) || v <= static_cast<double>(Limits::min()) - 1.0 ||
            v >= static_cast<double>(Limits::max()) + 1.0)
            return std::nullopt;
        return static_cast<T>(v);
    } else {
        double v = j.get<double>();
        if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(Limits::max())) return std::nullopt;
        return static_cast<T>(v);
    }
}

template <typename T, typename = void>
struct FieldTraits;

template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
    static void Read(const nlohmann::json& j, T& out, LoadContext& ctx) {
        if constexpr (std::is_same_v<T, bool>) {
            if (j.is_boolean()) out = j.get<bool>();
            else if (j.is_number()) out = j.get<double>() != 0;
            else Log::Warning("Expected a bool at " + ctx.where);
        } else {
            if (j.is_number()) {
                if (auto v = NumberAs<T>(j)) out = *v;
                else Log::Warning("Number out of range at " + ctx.where);
            } else if (j.is_boolean()) {
                out = j.get<bool>() ? 1 : 0;
            } else {
                Log::Warning("Expected a number at " + ctx.where);
            }
        }
    }
    static nlohmann::json Write(const T& v) { return v; }
    static void Remap(T&, const CopyContext&) {}
};

template <>
struct FieldTraits<std::string> {
    static void Read(const nlohmann::json& j, std::string& out, LoadContext& ctx) {
        if (j.is_string()) out = j.get<std::string>();
        else Log::Warning("Expected a string at " + ctx.where);
    }
    static nlohmann::json Write(const std::string& v) { return v; }
    static void Remap(std::string&, const CopyContext&) {}
};

template <typename E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const nlohmann::json& j, E& out, LoadContext& ctx) {
        if (j.is_number_integer()) {
            // Only a value the type names (any of its underlying type when it
            // names none): another would be an enumerator that does not exist.
            using U = std::underlying_type_t<E>;
            const auto& names = EnumNames<E>::Table();
            if (auto v = NumberAs<U>(j)) {
                bool named = names.empty();
                for (auto& entry : names) named = named || entry.second == static_cast<E>(*v);
                if (named) {
                    out = static_cast<E>(*v);
                    return;
                }
            }
            Log::Warning("Enum value out of range at " + ctx.where);
            return;
        }
        if (j.is_string()) {
            const std::string& text = j.get_ref<const std::string&>();  // not copied per name
            for (auto& [name, value] : EnumNames<E>::Table())
                if (text == name) {
                    out = value;
                    return;
                }
        }
        Log::Warning("Unknown enum value at " + ctx.where);
    }
    static nlohmann::json Write(const E& v) {
        for (auto& [name, value] : EnumNames<E>::Table())
            if (value == v) return name;
        return static_cast<int>(v);
    }
    static void Remap(E&, const CopyContext&) {}
};

template <typename U>
struct FieldTraits<std::vector<U>> {
    static void Read(const nlohmann::json& j, std::vector<U>& out, LoadContext& ctx) {
        if (!j.is_array()) {
            Log::Warning("Expected a list at " + ctx.where);
            return;
        }
        out.clear();
        out.reserve(j.size());
        for (const auto& e : j) {
            U value{};
            FieldTraits<U>::Read(e, value, ctx);
            out.push_back(std::move(value));
        }
    }
    static nlohmann::json Write(const std::vector<U>& v) {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& e : v) a.push_back(FieldTraits<U>::Write(e));
        return a;
    }
    static void Remap(std::vector<U>& v, const CopyContext& ctx) {
        for (auto& e : v) FieldTraits<U>::Remap(e, ctx);
    }
};

// Picks the component a reference names on an object (engine/core/references.cpp).
Object* SelectReferenced(Object* object, const nlohmann::json& ref, const std::type_info& want,
                         Object* (*cast)(Object*));

// `x` when it is a T, else null. A component class with its own type hooks
// is told by its registry entry, a component or object by the flag its
// constructor set; the long way (g_loadFastPaths off) and other classes
// (interfaces) ask dynamic_cast.
template <typename T>
Object* ObjectIfA(Object* x) {
    if (g_loadFastPaths) {
        if constexpr (std::is_same_v<T, Component>) {
            return x->isComponent() ? x : nullptr;
        } else if constexpr (std::is_same_v<T, GameObject>) {
            return x->isGameObject() ? x : nullptr;
        } else if constexpr (detail::RegisteredComponent<T>) {
            return x->isComponent() && detail::ComponentAs<T>(static_cast<Component*>(x)) ? x : nullptr;
        }
    }
    return dynamic_cast<T*>(x) ? x : nullptr;
}

template <typename T>
struct FieldTraits<Handle<T>> {
    static void Read(const nlohmann::json& j, Handle<T>& out, LoadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        Object* o = ctx.resolve ? ctx.resolve(j, false) : nullptr;
        Object* picked = o ? SelectReferenced(o, j, typeid(T), &ObjectIfA<T>) : nullptr;
        if (!picked) Log::Warning("Reference could not be resolved at " + ctx.where);
        // What the selection picked is a T already: an object class is
        // reached by a static cast, an interface needs the dynamic one.
        if constexpr (std::is_base_of_v<Object, T>) out = Handle<T>(static_cast<T*>(picked));
        else out = Handle<T>(dynamic_cast<T*>(picked));
    }
    static nlohmann::json Write(const Handle<T>& h) {
        Object* o = h.GetObject();
        return o ? nlohmann::json(o->ToString()) : nlohmann::json(nullptr);
    }
    static void Remap(Handle<T>& h, const CopyContext& ctx) {
        if (Object* o = h.GetObject()) h = Handle<T>(dynamic_cast<T*>(ctx.Remap(o)));
    }
};

// Nested serialisable records: a struct with
//   template <typename V> void Visit(V& v) { v("speed", speed); ... }
template <typename R>
struct FieldTraits<R, std::enable_if_t<std::is_class_v<R> && requires { typename R::IsRecord; }>> {
    static void Read(const nlohmann::json& j, R& out, LoadContext& ctx) {
        if (!j.is_object()) {
            Log::Warning("Expected a record at " + ctx.where);
            return;
        }
        out.Visit([&](const char* name, auto& member) {
            auto it = j.find(name);
            if (it != j.end()) FieldTraits<std::remove_cvref_t<decltype(member)>>::Read(*it, member, ctx);
        });
    }
    static nlohmann::json Write(const R& v) {
        nlohmann::json o = nlohmann::json::object();
        const_cast<R&>(v).Visit([&](const char* name, auto& member) {
            o[name] = FieldTraits<std::remove_cvref_t<decltype(member)>>::Write(member);
        });
        return o;
    }
    static void Remap(R& v, const CopyContext& ctx) {
        v.Visit([&](const char*, auto& member) {
            FieldTraits<std::remove_cvref_t<decltype(member)>>::Remap(member, ctx);
        });
    }
};

}  // namespace engine
