#include "engine/core/field_traits.h"
#include "engine/core/object.h"

namespace engine {

// A reference names an object, and optionally a component on it by type
// name and index ({"ref": 3, "component": "Token", "index": 1}). Without a
// component name, the first component of the wanted type is taken.
Object* SelectReferenced(Object* object, const nlohmann::json& ref, const std::type_info&,
                         const std::function<Object*(Object*)>& cast) {
    if (Object* direct = cast(object)) {
        if (!ref.is_object() || !ref.contains("component")) return direct;
    }
    auto* go = dynamic_cast<GameObject*>(object);
    if (!go) return nullptr;
    std::string typeName;
    int index = 0;
    if (ref.is_object()) {
        if (ref.contains("component") && ref["component"].is_string()) typeName = ref["component"].get<std::string>();
        if (ref.contains("index") && ref["index"].is_number_integer()) index = ref["index"].get<int>();
    }
    int seen = 0;
    for (auto& c : go->components()) {
        if (c->destroyed()) continue;
        if (!typeName.empty()) {
            const TypeInfo* t = &c->Type();
            bool match = false;
            for (; t; t = t->base)
                if (t->name == typeName || t->fullName == typeName) match = true;
            if (!match) continue;
        }
        Object* typed = cast(c.get());
        if (!typed) continue;
        if (seen++ == index) return typed;
    }
    return nullptr;
}

}  // namespace engine
