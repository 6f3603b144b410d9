#pragma once
// The per-type registry: names, base chain, factory, serialised fields and
// named methods. Scene loading, instantiation, named calls, messages and
// event bindings all go through it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/data_asset.h"
#include "engine/core/handle.h"

namespace engine {

class Object;
class GameObject;
class Component;
struct LoadContext;
struct CopyContext;

// An argument of a named call or a bound handler; objects are handles, data
// assets are shared pointers.
using MethodArg = std::variant<std::monostate, int, float, std::string, bool, AnyHandle, DataAssetPtr>;
enum class ArgKind { None, Int, Float, String, Bool, Object };

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;  // of the first argument
    // With one value: the first argument (the others, if any, take defaults).
    std::function<void(Component&, const MethodArg&)> call;
    // Methods of up to three arguments: every argument's type, a call with
    // the arguments converted from values, and a call with the arguments as
    // they are (pointers to values of exactly `argTypes`), which scene-bound
    // listeners use when an event's argument types match.
    std::vector<const std::type_info*> argTypes;
    std::function<void(Component&, const std::vector<MethodArg>&)> callMany;
    std::function<void(Component&, const void* const* args)> callTyped;
};

struct FieldInfo {
    std::string name;
    bool animatable = false;
    std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
    std::function<nlohmann::json(const Component&)> write;
    std::function<void(const Component&, Component&, const CopyContext&)> copy;
};

enum FrameCallback : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };

class TypeInfo {
public:
    std::string name;      // short name, as scenes name it
    std::string fullName;  // dotted namespace form
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> factory;
    int executionOrder = 0;
    bool single = false;  // engine kinds that an object may carry only once
    // The frame callbacks (FrameCallback bits) the class overrides: a frame
    // phase visits only the components whose class has its callback.
    uint8_t frameCallbacks = 0xFF;
    std::vector<FieldInfo> fields;
    std::map<std::string, MethodInfo> methods;

    // Inline: component lookups ask it for every component they pass.
    bool IsA(const TypeInfo& other) const {
        for (const TypeInfo* t = this; t; t = t->base)
            if (t == &other) return true;
        return false;
    }
    const MethodInfo* FindMethod(const std::string& method) const;
    const FieldInfo* FindField(const std::string& field) const;
    // Every field of the chain, base fields first.
    std::vector<const FieldInfo*> AllFields() const;
};

class TypeRegistry {
public:
    static void Add(TypeInfo* info);
    static const TypeInfo* Find(const std::string& nameOrFullName);
    static std::vector<const TypeInfo*> All();
};

}  // namespace engine
