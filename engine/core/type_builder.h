/*
 * Turns member pointers into closures stored in a TypeInfo, so that loading, copying and named
 * calls can work on a Component without knowing its class. The first call of a type's StaticType()
 * runs DefineType, which creates the TypeInfo, links its base, runs the describing body on a
 * TypeBuilder and then adds the result to the TypeRegistry. Until that call the type cannot be
 * found by name, which is why RegisterType makes it. The closures cast without a check, so they
 * must be given a component of the described type or one derived from it.
 */
#pragma once
// Describes a component type once: its fields and named methods. Used as
//   PA_DEFINE_TYPE(Spinner, "Spinner", "demo.Spinner") {
//       b.Field("speed", &Spinner::speed);
//       b.Method("Stop", &Spinner::Stop);
//   }
// inside the type's namespace, in its .cpp file.
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/change_epochs.h"
#include "engine/core/field_traits.h"
#include "engine/core/object.h"

namespace engine {

// Lives only while the type is being described. The closures it makes capture the member pointer
// and not the builder, so they stay valid after it is gone.
template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Fields are kept in the order described, and TypeInfo::AllFields lists those of the base
    // types first. The member's type F picks the FieldTraits that convert it, so a new kind of
    // field needs traits rather than a change here.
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
            // Plain assignment comes first; Remap then works on the copied value in place, so the
            // source component is left untouched.
            target = static_cast<const T&>(from).*member;
            FieldTraits<F>::Remap(target, ctx);
            epochs::LayoutChanged();
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // The argument of the call is ignored. Describing the same name again in one type replaces the
    // earlier entry, overloads included, while a derived type's entry hides the base's because
    // FindMethod starts at the derived type.
    TypeBuilder& Method(const std::string& name, void (T::*method)()) {
        info_.methods[name] = MethodInfo{name, ArgKind::None,
                                         [method](Component& c, const MethodArg&) { (static_cast<T&>(c).*method)(); }};
        return *this;
    }
    // One to three arguments, by value or by const reference.
    template <typename... A>
        requires(sizeof...(A) >= 1 && sizeof...(A) <= 3)
    TypeBuilder& Method(const std::string& name, void (T::*method)(A...)) {
        using First = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
        MethodInfo m;
        m.name = name;
        // Only the first parameter sets the kind; argTypes below lists every parameter, stripped
        // of const and reference.
        m.arg = KindOf<First>();
        m.argTypes = {&typeid(std::remove_cvref_t<A>)...};
        m.callMany = [method](Component& c, const std::vector<MethodArg>& args) {
            CallWith<A...>(static_cast<T&>(c), method, args, std::index_sequence_for<A...>{});
        };
        // A single argument goes through the same path as a list of one, so further parameters get
        // the fallback in CallWith.
        m.call = [method](Component& c, const MethodArg& arg) {
            CallWith<A...>(static_cast<T&>(c), method, std::vector<MethodArg>{arg}, std::index_sequence_for<A...>{});
        };
        // Takes pointers to the real values, so types that MethodArg cannot hold still get
        // through.
        m.callTyped = [method](Component& c, const void* const* args) {
            CallTyped<A...>(static_cast<T&>(c), method, args, std::index_sequence_for<A...>{});
        };
        info_.methods[name] = std::move(m);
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
    template <typename... A, size_t... I>
    static void CallWith(T& target, void (T::*method)(A...), const std::vector<MethodArg>& args,
                         std::index_sequence<I...>) {
        // Stands in for arguments the caller left out. A method taking (int, float) called with
        // just 7 receives 7 and 0.0f; surplus arguments are ignored. It is static because the
        // conversion takes it by reference.
        static const MethodArg none;
        (target.*method)(ArgAs<std::remove_cvref_t<A>>(I < args.size() ? args[I] : none)...);
    }
    // Nothing is converted or checked here: args must hold one non-null pointer per parameter,
    // each to a value of exactly the bare parameter type, as listed in argTypes.
    template <typename... A, size_t... I>
    static void CallTyped(T& target, void (T::*method)(A...), const void* const* args, std::index_sequence<I...>) {
        (target.*method)(*static_cast<const std::remove_cvref_t<A>*>(args[I])...);
    }
    // Enums count as Int because ArgAs converts them through int. Whatever matches no earlier test
    // is reported as Object, handles and asset pointers included.
    template <typename A>
    static ArgKind KindOf() {
        if constexpr (std::is_same_v<A, int>) return ArgKind::Int;
        else if constexpr (std::is_same_v<A, float>) return ArgKind::Float;
        else if constexpr (std::is_same_v<A, std::string>) return ArgKind::String;
        else if constexpr (std::is_same_v<A, bool>) return ArgKind::Bool;
        else if constexpr (std::is_enum_v<A>) return ArgKind::Int;
        else return ArgKind::Object;
    }
    // Converts a loosely typed argument to the parameter's type. Numbers convert where a branch
    // provides for it, and a mismatch gives zero, an empty string, false or null instead of an
    // error. A string passed to an int parameter therefore arrives as 0.
    template <typename A>
    static A ArgAs(const MethodArg& arg) {
        if constexpr (std::is_same_v<A, int>) {
            // The cast drops the fraction: 2.9f becomes 2 and -2.9f becomes -2.
            if (auto* f = std::get_if<float>(&arg)) return static_cast<int>(*f);
            if (auto* b = std::get_if<bool>(&arg)) return *b ? 1 : 0;
            auto* v = std::get_if<int>(&arg);
            return v ? *v : 0;
        } else if constexpr (std::is_same_v<A, float>) {
            // An int is accepted for a float parameter, but a bool is not and gives 0.0f.
            if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
            auto* v = std::get_if<float>(&arg);
            return v ? *v : 0.0f;
        } else if constexpr (std::is_same_v<A, std::string>) {
            auto* v = std::get_if<std::string>(&arg);
            return v ? *v : std::string();
        } else if constexpr (std::is_same_v<A, bool>) {
            // Any nonzero int is true, so 3 and -1 both count.
            if (auto* i = std::get_if<int>(&arg)) return *i != 0;
            auto* v = std::get_if<bool>(&arg);
            return v ? *v : false;
        } else if constexpr (std::is_enum_v<A>) {
            return static_cast<A>(ArgAs<int>(arg));
        } else if constexpr (IsSharedPtr<A>::value) {
            // A data asset: the shared object when it is of the asked type.
            using U = typename A::element_type;
            if constexpr (std::is_base_of_v<DataAsset, U>) {
                auto* p = std::get_if<DataAssetPtr>(&arg);
                // The result shares ownership with the argument, so the method may keep it. An
                // asset of another type gives null.
                return p ? std::dynamic_pointer_cast<U>(*p) : nullptr;
            } else {
                return A{};
            }
        } else if constexpr (std::is_pointer_v<A>) {
            using U = std::remove_cv_t<std::remove_pointer_t<A>>;
            // Tested before the polymorphic case because assets travel as DataAssetPtr, not as
            // AnyHandle. The raw pointer handed over does not keep the asset alive.
            if constexpr (std::is_base_of_v<DataAsset, U>) {
                auto* p = std::get_if<DataAssetPtr>(&arg);
                return p ? dynamic_cast<A>(p->get()) : nullptr;
            } else if constexpr (std::is_polymorphic_v<U>) {
                // An object reference: a GameObject* or a component pointer type.
                auto* h = std::get_if<AnyHandle>(&arg);
                Object* o = h ? h->GetObject() : nullptr;
                // The dynamic_cast gives null both for a missing object and for one of another
                // type, so methods taking pointers must expect null.
                return dynamic_cast<A>(o);
            } else {
                return nullptr;
            }
        } else if constexpr (IsHandle<A>::value) {
            auto* h = std::get_if<AnyHandle>(&arg);
            Object* o = h ? h->GetObject() : nullptr;
            // A missing or mismatched object still makes a handle, built from a null pointer.
            return A(dynamic_cast<typename IsHandle<A>::Target*>(o));
        } else {
            // Values a named call cannot carry reach a method only through
            // the typed call of an event of the same argument types.
            return A{};
        }
    }
    template <typename X>
    struct IsSharedPtr : std::false_type {};
    template <typename X>
    struct IsSharedPtr<std::shared_ptr<X>> : std::true_type {};
    template <typename X>
    struct IsHandle : std::false_type {};
    // Target is declared only in this match, so it can be named only in a branch already guarded
    // by value.
    template <typename X>
    struct IsHandle<Handle<X>> : std::true_type {
        using Target = X;
    };
    TypeInfo& info_;
};

namespace detail {
// Whether T has its own version of a frame callback. A member the builder
// cannot see (private) or cannot name plainly counts as overridden.
#define PA_OVERRIDES_CALLBACK(Callback)                                                   \
    template <typename T>                                                                 \
    constexpr bool Overrides##Callback() {                                                \
        if constexpr (requires { &T::Callback; })                                         \
            return !std::is_same_v<decltype(&T::Callback), void (Component::*)()>;        \
        else                                                                              \
            return true;                                                                  \
    }
// The test works because &T::Update has the type of the class that declares Update. Inherited
// straight from Component it is void (Component::*)(); overridden in T or in a class between, it
// names that class and differs.
PA_OVERRIDES_CALLBACK(FixedUpdate)
PA_OVERRIDES_CALLBACK(Update)
PA_OVERRIDES_CALLBACK(LateUpdate)
#undef PA_OVERRIDES_CALLBACK

template <typename T>
constexpr uint8_t FrameCallbacksOf() {
    // Packs the answers into one bit mask; a type overriding just Update and LateUpdate gets
    // kUpdate | kLateUpdate.
    return static_cast<uint8_t>((OverridesFixedUpdate<T>() ? kFixedUpdate : 0) |
                                (OverridesUpdate<T>() ? kUpdate : 0) |
                                (OverridesLateUpdate<T>() ? kLateUpdate : 0));
}
}  // namespace detail

template <typename T>
TypeInfo* DefineType(const char* name, const char* fullName, void (*describe)(TypeBuilder<T>&)) {
    auto* info = new TypeInfo();  // lives for the program, like the type itself
    info->name = name;
    info->fullName = fullName;
    // Asking for the base's StaticType() describes and registers the base first, so lookups that
    // walk the chain find it complete.
    if constexpr (!std::is_void_v<typename T::BaseType>) info->base = &T::BaseType::StaticType();
    // Abstract types and those without a default constructor get no factory, yet are still
    // registered and can serve as a base.
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info->factory = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (std::is_base_of_v<Component, T>) info->frameCallbacks = detail::FrameCallbacksOf<T>();
    TypeBuilder<T> builder(*info);
    // Runs before TypeRegistry::Add, so the registry receives an entry whose fields and methods
    // are already filled in.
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

// The static local makes DefineType run once, even when several threads ask first at the same
// time. The macro ends on a function header, so the braces written after it become the describing
// body, with the builder available as `b`; the declaration at the top lets StaticType() take its
// address before that body appears.
#define PA_DEFINE_TYPE(ThisType, Name, FullName)                                          \
    static void PaDescribe_##ThisType(::engine::TypeBuilder<ThisType>& b);                \
    const ::engine::TypeInfo& ThisType::StaticType() {                                    \
        static ::engine::TypeInfo* info =                                                 \
            ::engine::DefineType<ThisType>(Name, FullName, &PaDescribe_##ThisType);       \
        return *info;                                                                     \
    }                                                                                     \
    static void PaDescribe_##ThisType([[maybe_unused]] ::engine::TypeBuilder<ThisType>& b)
