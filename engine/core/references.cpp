#include "engine/core/field_traits.h"
#include "engine/core/object.h"
#include "engine/data/load_fast_paths.h"

namespace engine {

namespace {
// Equal strings; most names differ in length or first letter, told without
// a call to compare them.
bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && (a.empty() || (a[0] == b[0] && a == b));
}
}  // namespace

// A reference names an object, and optionally a component on it by type
// name and index ({"ref": 3, "component": "Token", "index": 1}). Without a
// component name, the first component of the wanted type is taken.
Object* SelectReferenced(Object* object, const nlohmann::json& ref, const std::type_info&,
                         Object* (*cast)(Object*)) {
    // Each member looked up once.
    const nlohmann::json* component = nullptr;
    const nlohmann::json* indexed = nullptr;
    if (ref.is_object()) {
        if (g_loadFastPaths) {
            // One walk over the few members, compared by length first.
            for (const auto& [key, value] : ref.get_ref<const nlohmann::json::object_t&>()) {
                if (key.size() == 9 && key.compare("component") == 0) component = &value;
                else if (key.size() == 5 && key.compare("index") == 0) indexed = &value;
            }
        } else {
            if (auto it = ref.find("component"); it != ref.end()) component = &*it;
            if (auto it = ref.find("index"); it != ref.end()) indexed = &*it;
        }
    }
    if (Object* direct = cast(object)) {
        if (!component) return direct;
    }
    auto* go = g_loadFastPaths ? (object->isGameObject() ? static_cast<GameObject*>(object) : nullptr)
                               : dynamic_cast<GameObject*>(object);
    if (!go) return nullptr;
    const std::string* typeName =
        component && component->is_string() && !component->get_ref<const std::string&>().empty()
            ? &component->get_ref<const std::string&>()
            : nullptr;
    const int index = indexed && indexed->is_number_integer() ? indexed->get<int>() : 0;
    int seen = 0;
    for (auto& c : go->components()) {
        if (c->destroyed()) continue;
        if (typeName) {
            bool match = false;
            for (const TypeInfo* t = &c->Type(); t && !match; t = t->base)
                match = SameName(t->name, *typeName) || SameName(t->fullName, *typeName);
            if (!match) continue;
        }
        Object* typed = cast(c.get());
        if (!typed) continue;
        if (seen++ == index) return typed;
    }
    return nullptr;
}

}  // namespace engine
