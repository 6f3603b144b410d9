/*
 * Reads the listeners bound in a scene and calls them by name when an event is raised.
 * ReadPersistentListeners resolves each target and checks its method, dropping a binding that
 * fails; CallPersistent looks the method up again at each call and picks the typed, many-value or
 * one-value form. An object takes only SetActive, while a component takes enabled or a method
 * registered on its type.
 */
#include "engine/core/events.h"

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

// Leaves the typed pointers null, so a dynamic call from here goes through the value forms.
void CallPersistent(const PersistentListener& l, const MethodArg& dynamicArg) {
    EventArgs args;
    args.values.push_back(dynamicArg);
    CallPersistent(l, args);
}

void CallPersistent(const PersistentListener& l, const EventArgs& args) {
    Object* o = l.target.GetObject();
    if (!o) return;
    static const MethodArg none;
    // A dynamic listener of an event without arguments gets an empty value.
    const MethodArg& arg = !l.dynamic ? l.constant : args.values.empty() ? none : args.values[0];
    // An int is true unless it is 0; a float or text gives false.
    auto asBool = [&] {
        if (auto* b = std::get_if<bool>(&arg)) return *b;
        if (auto* i = std::get_if<int>(&arg)) return *i != 0;
        return false;
    };
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        if (l.method == "SetActive") go->SetActive(asBool());
        else Log::Error("No bindable method " + l.method + " on object " + go->name());
        return;
    }
    auto* c = dynamic_cast<Component*>(o);
    if (!c) return;
    // Handled before the look-up because it is a property, not a registered method.
    if (l.method == "enabled") {
        c->set_enabled(asBool());
        return;
    }
    const MethodInfo* m = c->Type().FindMethod(l.method);
    if (!m) {
        Log::Error("No bindable method " + l.method + " on " + c->ToString());
        return;
    }
    // Arguments are passed here as raw pointers without conversion, so count and types must match
    // exactly: an int event bound to a float method falls through to the value forms.
    if (l.dynamic && args.typed && m->callTyped && m->argTypes.size() == args.count) {
        bool same = true;
        for (size_t i = 0; i < args.count; ++i) same = same && *m->argTypes[i] == *args.types[i];
        if (same) {
            m->callTyped(*c, args.typed);
            return;
        }
    }
    // Otherwise the method gets one value: the constant, or the event's first argument.
    if (l.dynamic && m->argTypes.size() > 1 && m->callMany) m->callMany(*c, args.values);
    else m->call(*c, arg);
}

bool ReadPersistentListeners(const nlohmann::json& j, std::vector<PersistentListener>& out, LoadContext& ctx) {
    if (!j.is_array()) {
        Log::Warning("Expected a list of bindings at " + ctx.where);
        return false;
    }
    // Cleared only once the value is known to be a list, so a malformed one leaves the old
    // bindings in place.
    out.clear();
    for (const auto& b : j) {
        if (!b.is_object() || !b.contains("target") || !b.contains("method") || !b["method"].is_string()) {
            Log::Warning("Skipped a malformed binding at " + ctx.where);
            continue;
        }
        Object* target = ctx.resolve ? ctx.resolve(b["target"], false) : nullptr;
        // The reference names a component, so the target is narrowed from the object to that
        // component.
        if (target && b["target"].is_object() && b["target"].contains("component")) {
            target = SelectReferenced(target, b["target"], typeid(Component),
                                      [](Object* x) -> Object* { return dynamic_cast<Component*>(x) ? x : nullptr; });
        }
        std::string method = b["method"].get<std::string>();
        if (!target) {
            Log::Error("Binding target not found for " + method + " at " + ctx.where);
            continue;
        }
        if (auto* c = dynamic_cast<Component*>(target)) {
            if (method != "enabled" && !c->Type().FindMethod(method)) {
                Log::Error("Binding dropped: no method " + method + " on " + c->Type().name + " at " + ctx.where);
                continue;
            }
        } else if (method != "SetActive") {
            Log::Error("Binding dropped: objects only bind SetActive, not " + method + " at " + ctx.where);
            continue;
        }
        PersistentListener l;
        l.target = AnyHandle(target);
        l.method = method;
        if (b.contains("dynamic") && !b["dynamic"].is_boolean())
            Log::Warning("Skipped a \"dynamic\" that is not true or false at " + ctx.where);
        l.dynamic = b.contains("dynamic") && b["dynamic"].is_boolean() && b["dynamic"].get<bool>();
        if (b.contains("arg")) {
            const auto& a = b["arg"];
            // The order matters: 3 becomes an int and 3.5 a float, while 3000000000 does not fit
            // an int and is tried as a float. A list or null leaves the constant empty.
            if (a.is_boolean()) l.constant = a.get<bool>();
            else if (a.is_number_integer() && NumberAs<int>(a)) l.constant = *NumberAs<int>(a);
            else if (a.is_number() && NumberAs<float>(a)) l.constant = *NumberAs<float>(a);
            else if (a.is_number()) Log::Warning("Skipped an argument out of range at " + ctx.where);
            else if (a.is_string()) l.constant = a.get<std::string>();
            else if (a.is_object()) l.constant = AnyHandle(ctx.resolve ? ctx.resolve(a, false) : nullptr);
        }
        out.push_back(std::move(l));
    }
    // True even when single bindings were skipped.
    return true;
}

}  // namespace engine
