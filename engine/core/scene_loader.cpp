#include "engine/core/scene_loader.h"

#include "engine/core/field_traits_math.h"
#include "engine/core/layer_mask.h"
#include "engine/core/scene_library.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

SceneLoader::SceneLoader(World& world, SceneLibrary& library, std::string where)
    : world_(world), library_(library), where_(std::move(where)) {}

std::vector<GameObject*> SceneLoader::Build(const nlohmann::json& doc, bool asTemplate) {
    std::vector<GameObject*> roots;
    const nlohmann::json* objects = nullptr;
    if (doc.is_object() && doc.contains("objects") && doc["objects"].is_array()) objects = &doc["objects"];
    if (!objects) {
        Log::Error("No objects in " + where_);
        return roots;
    }
    if (asTemplate) {
        // A template is one root; a description with several roots gets a holder.
        if (objects->size() == 1) {
            if (GameObject* g = BuildObject((*objects)[0], nullptr, true)) roots.push_back(g);
        } else {
            GameObject* holder = world_.CreateAssetRoot(where_);
            for (const auto& desc : *objects) BuildObject(desc, holder, false);
            roots.push_back(holder);
        }
    } else {
        for (const auto& desc : *objects)
            if (GameObject* g = BuildObject(desc, nullptr, false)) roots.push_back(g);
    }
    ApplyFields();
    return roots;
}

GameObject* SceneLoader::BuildObject(const nlohmann::json& desc, GameObject* parent, bool detachedRoot) {
    if (!desc.is_object()) {
        Log::Warning("Skipped an object that is not a JSON object in " + where_);
        return nullptr;
    }
    GameObject* object = nullptr;
    if (desc.contains("template") && desc["template"].is_string()) {
        std::string path = desc["template"].get<std::string>();
        GameObject* original = library_.Template(world_, path);
        if (!original) {
            Log::Error("Missing template '" + path + "' in " + where_);
            return nullptr;
        }
        object = world_.CloneRaw(original);
        if (!detachedRoot) world_.AttachRoot(object, parent);
        else if (parent) world_.AttachRoot(object, parent);
    } else {
        auto named = desc.find("name");
        std::string name = named != desc.end() && named->is_string() ? named->get<std::string>() : "GameObject";
        object = detachedRoot ? world_.CreateAssetRoot(name) : world_.CreateObject(name, parent);
    }
    if (desc.contains("id") && desc["id"].is_number_integer()) ids_[desc["id"].get<int64_t>()] = object;
    ApplyObject(object, desc);
    if (desc.contains("children") && desc["children"].is_array())
        for (const auto& child : desc["children"]) BuildObject(child, object, false);
    return object;
}

namespace {
// The member `key` of an object, or null: one lookup where `contains` and
// `operator[]` take two.
const nlohmann::json* Member(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}
}  // namespace

void SceneLoader::ApplyObject(GameObject* object, const nlohmann::json& desc) {
    if (const nlohmann::json* name = Member(desc, "name")) {
        if (name->is_string()) object->name_ = name->get<std::string>();
        else Log::Warning("Skipped a name that is not a string in " + where_);
    }
    if (const nlohmann::json* tag = Member(desc, "tag"); tag && tag->is_string()) object->tag_ = tag->get<std::string>();
    if (const nlohmann::json* found = Member(desc, "layer")) {
        const auto& layer = *found;
        int index = layer.is_number_integer() ? NumberAs<int>(layer).value_or(-1)
                    : layer.is_string()       ? LayerMask::NameToLayer(layer.get<std::string>())
                                              : -1;
        if (index >= 0 && index < 32) object->set_layer(index);
        else Log::Warning("Unknown layer " + layer.dump() + " on " + object->name() + " in " + where_);
    }
    if (const nlohmann::json* active = Member(desc, "active"); active && active->is_boolean())
        object->activeSelf_ = active->get<bool>();
    if (const nlohmann::json* found = Member(desc, "transform"); found && found->is_object()) {
        const auto& t = *found;
        LoadContext& ctx = transformContext_;
        ctx.where.assign(where_).append(":").append(object->name()).append(".transform");
        Transform* tr = object->transform();
        if (const nlohmann::json* position = Member(t, "position")) {
            Vector3 p = tr->localPosition();
            FieldTraits<Vector3>::Read(*position, p, ctx);
            tr->set_localPosition(p);
        }
        if (const nlohmann::json* rotation = Member(t, "rotation")) {
            Quaternion q = tr->localRotation();
            FieldTraits<Quaternion>::Read(*rotation, q, ctx);
            tr->set_localRotation(q);
        }
        if (const nlohmann::json* scale = Member(t, "scale")) {
            Vector3 s = tr->localScale();
            if (scale->is_number()) s = Vector3::one * NumberAs<float>(*scale).value_or(1.0f);
            else FieldTraits<Vector3>::Read(*scale, s, ctx);
            tr->set_localScale(s);
        }
    }
    const nlohmann::json* components = Member(desc, "components");
    if (!components || !components->is_array()) return;
    for (const auto& cdesc : *components) {
        const nlohmann::json* typeField = cdesc.is_object() ? Member(cdesc, "type") : nullptr;
        if (!typeField || !typeField->is_string()) {
            Log::Warning("Skipped a component without a type on " + object->name() + " in " + where_);
            continue;
        }
        const std::string& typeName = typeField->get_ref<const std::string&>();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type) {
            Log::Warning("Unknown component type '" + typeName + "' on " + object->name() + " in " + where_);
            continue;
        }
        Component* component = nullptr;
        // On a template instance, a described type that exists already is an override.
        for (auto& c : object->components_)
            if (!c->destroyed() && &c->Type() == type) component = c.get();
        if (type == &Transform::StaticType()) component = object->transform();
        if (!component) component = world_.CreateComponentRaw(object, *type);
        if (!component) continue;
        if (const nlohmann::json* enabled = Member(cdesc, "enabled"); enabled && enabled->is_boolean())
            component->enabled_ = enabled->get<bool>();
        if (const nlohmann::json* fields = Member(cdesc, "fields"); fields && fields->is_object())
            pending_.push_back({component, fields, object, &typeName});
    }
}

void SceneLoader::ApplyFields() {
    LoadContext ctx;
    ctx.resolve = [this](const nlohmann::json& ref, bool) -> Object* {
        if (ref.is_number_integer()) {
            auto it = ids_.find(ref.get<int64_t>());
            return it == ids_.end() ? nullptr : it->second;
        }
        if (!ref.is_object()) return nullptr;
        if (ref.contains("ref") && ref["ref"].is_number_integer()) {
            auto it = ids_.find(ref["ref"].get<int64_t>());
            return it == ids_.end() ? nullptr : it->second;
        }
        if (ref.contains("asset") && ref["asset"].is_string())
            return library_.Template(world_, ref["asset"].get<std::string>());
        return nullptr;
    };
    // The place names of warnings ("scene X:object.Type.field"), written into
    // one buffer that keeps its capacity.
    std::string prefix;
    for (auto& p : pending_) {
        const TypeInfo& type = p.component->Type();
        prefix.assign(where_).append(":").append(p.object->name()).append(".").append(*p.typeName);
        for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
            const FieldInfo* f = type.FindField(it.key());
            ctx.where.assign(prefix).append(".").append(it.key());
            if (!f) {
                Log::Warning("Unknown field " + ctx.where);
                continue;
            }
            // A member of the wrong type is skipped like an unknown one: the
            // scene still loads.
            try {
                f->read(*p.component, it.value(), ctx);
            } catch (const std::exception& e) {
                Log::Warning("Skipped a field of the wrong type at " + ctx.where + ": " + e.what());
            }
        }
    }
    pending_.clear();
}

}  // namespace engine
