#pragma once
// Describes a component type once: its fields and named methods. Used as
//   PA_DEFINE_TYPE(Spinner, "Spinner", "demo.Spinner") {
//       b.Field("speed", &Spinner::speed);
//       b.Method("Stop", &Spinner::Stop);
//   }
// inside the type's namespace, in its .cpp file.
#include <string>
#include <type_traits>

#include "engine/core/change_epochs.h"
#include "engine/core/field_traits.h"
#include "engine/core/object.h"

namespace engine {

template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <typename F>
    TypeBuilder& Field(const std::string& name, F T::*member, bool animatable = false) {
        FieldInfo f;
        f.name = name;
        f.animatable = animatable;
        f.read = [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            FieldTraits<F>::Read(j, static_cast<T&>(c).*member, ctx);
            epochs::LayoutChanged();  // a written field may be a layout value
        };
        f.write = [member](const Component& c) {
            return FieldTraits<F>::Write(static_cast<const T&>(c).*member);
        };
        f.copy = [member](const Component& from, Component& to, const CopyContext& ctx) {
            F& target = static_cast<T&>(to).*member;
            target = static_cast<const T&>(from).*member;
            FieldTraits<F>::Remap(target, ctx);
            epochs::LayoutChanged();
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    TypeBuilder& Method(const std::string& name, void (T::*method)()) {
        info_.methods[name] = MethodInfo{name, ArgKind::None,
                                         [method](Component& c, const MethodArg&) { (static_cast<T&>(c).*method)(); }};
        return *this;
    }
    template <typename A>
    TypeBuilder& Method(const std::string& name, void (T::*method)(A)) {
        using Plain = std::remove_cvref_t<A>;
        info_.methods[name] = MethodInfo{name, KindOf<Plain>(), [method](Component& c, const MethodArg& arg) {
                                             (static_cast<T&>(c).*method)(ArgAs<Plain>(arg));
                                         }};
        return *this;
    }
    template <typename A>
    TypeBuilder& Method(const std::string& name, void (T::*method)(const A&)) {
        using Plain = std::remove_cvref_t<A>;
        info_.methods[name] = MethodInfo{name, KindOf<Plain>(), [method](Component& c, const MethodArg& arg) {
                                             (static_cast<T&>(c).*method)(ArgAs<Plain>(arg));
                                         }};
        return *this;
    }

    TypeBuilder& Order(int executionOrder) {
        info_.executionOrder = executionOrder;
        return *this;
    }
    TypeBuilder& Single() {
        info_.single = true;
        return *this;
    }

private:
    template <typename A>
    static ArgKind KindOf() {
        if constexpr (std::is_same_v<A, int>) return ArgKind::Int;
        else if constexpr (std::is_same_v<A, float>) return ArgKind::Float;
        else if constexpr (std::is_same_v<A, std::string>) return ArgKind::String;
        else if constexpr (std::is_same_v<A, bool>) return ArgKind::Bool;
        else return ArgKind::Object;
    }
    template <typename A>
    static A ArgAs(const MethodArg& arg) {
        if constexpr (std::is_same_v<A, int>) {
            if (auto* f = std::get_if<float>(&arg)) return static_cast<int>(*f);
            if (auto* b = std::get_if<bool>(&arg)) return *b ? 1 : 0;
            auto* v = std::get_if<int>(&arg);
            return v ? *v : 0;
        } else if constexpr (std::is_same_v<A, float>) {
            if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
            auto* v = std::get_if<float>(&arg);
            return v ? *v : 0.0f;
        } else if constexpr (std::is_same_v<A, std::string>) {
            auto* v = std::get_if<std::string>(&arg);
            return v ? *v : std::string();
        } else if constexpr (std::is_same_v<A, bool>) {
            if (auto* i = std::get_if<int>(&arg)) return *i != 0;
            auto* v = std::get_if<bool>(&arg);
            return v ? *v : false;
        } else {
            // An object reference: a GameObject* or a component pointer type.
            auto* h = std::get_if<AnyHandle>(&arg);
            Object* o = h ? h->GetObject() : nullptr;
            return dynamic_cast<A>(o);
        }
    }
    TypeInfo& info_;
};

template <typename T>
TypeInfo* DefineType(const char* name, const char* fullName, void (*describe)(TypeBuilder<T>&)) {
    auto* info = new TypeInfo();  // lives for the program, like the type itself
    info->name = name;
    info->fullName = fullName;
    if constexpr (!std::is_void_v<typename T::BaseType>) info->base = &T::BaseType::StaticType();
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info->factory = [] { return std::unique_ptr<Component>(new T()); };
    TypeBuilder<T> builder(*info);
    describe(builder);
    if (info->base && !info->single) info->single = false;
    TypeRegistry::Add(info);
    return info;
}

// Makes a type known to scenes by name.
template <typename T>
void RegisterType() {
    (void)T::StaticType();
}

}  // namespace engine

#define PA_DEFINE_TYPE(ThisType, Name, FullName)                                          \
    static void PaDescribe_##ThisType(::engine::TypeBuilder<ThisType>& b);                \
    const ::engine::TypeInfo& ThisType::StaticType() {                                    \
        static ::engine::TypeInfo* info =                                                 \
            ::engine::DefineType<ThisType>(Name, FullName, &PaDescribe_##ThisType);       \
        return *info;                                                                     \
    }                                                                                     \
    static void PaDescribe_##ThisType([[maybe_unused]] ::engine::TypeBuilder<ThisType>& b)
