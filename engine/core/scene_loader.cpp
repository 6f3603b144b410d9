#include "engine/core/scene_loader.h"

#include <cstring>
#include <iterator>
#include <string>

#include "engine/core/field_traits_math.h"
#include "engine/core/layer_mask.h"
#include "engine/core/scene_library.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/load_fast_paths.h"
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

namespace {
// The member `key` of an object, or null: one lookup where `contains` and
// `operator[]` take two.
const nlohmann::json* Member(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Finds the members named by `keys` in `object`, into `found` (null where
// absent): in one walk over the object, or, the long way, by one lookup
// each. An object's keys are unique, so both find the same members.
template <size_t N>
void Members(const nlohmann::json& object, const char* const (&keys)[N], const nlohmann::json* (&found)[N]) {
    if (!g_loadFastPaths) {
        for (size_t k = 0; k < N; ++k) found[k] = Member(object, keys[k]);
        return;
    }
    for (size_t k = 0; k < N; ++k) found[k] = nullptr;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        for (size_t k = 0; k < N; ++k)
            if (key.size() == std::char_traits<char>::length(keys[k]) &&
                std::memcmp(key.data(), keys[k], key.size()) == 0) {
                found[k] = &*it;
                break;
            }
    }
}

// What an object description may hold.
constexpr const char* kObjectKeys[] = {"template", "name",   "id",        "children",  "tag",
                                       "layer",    "active", "transform", "components"};
enum ObjectKey { kTemplate, kName, kId, kChildren, kTag, kLayer, kActive, kTransform, kComponents };
constexpr const char* kTransformKeys[] = {"position", "rotation", "scale"};
constexpr const char* kComponentKeys[] = {"type", "enabled", "fields"};
}  // namespace

GameObject* SceneLoader::BuildObject(const nlohmann::json& desc, GameObject* parent, bool detachedRoot) {
    if (!desc.is_object()) {
        Log::Warning("Skipped an object that is not a JSON object in " + where_);
        return nullptr;
    }
    const nlohmann::json* member[std::size(kObjectKeys)];
    Members(desc, kObjectKeys, member);
    GameObject* object = nullptr;
    if (member[kTemplate] && member[kTemplate]->is_string()) {
        const std::string& path = member[kTemplate]->get_ref<const std::string&>();
        GameObject* original = library_.Template(world_, path);
        if (!original) {
            Log::Error("Missing template '" + path + "' in " + where_);
            return nullptr;
        }
        object = world_.CloneRaw(original);
        if (!detachedRoot) world_.AttachRoot(object, parent);
        else if (parent) world_.AttachRoot(object, parent);
    } else {
        const nlohmann::json* named = member[kName];
        std::string name = named && named->is_string() ? named->get<std::string>() : "GameObject";
        object = detachedRoot ? world_.CreateAssetRoot(name) : world_.CreateObject(name, parent);
    }
    if (member[kId] && member[kId]->is_number_integer()) ids_[member[kId]->get<int64_t>()] = object;
    ApplyObject(object, member);
    if (member[kChildren] && member[kChildren]->is_array())
        for (const auto& child : *member[kChildren]) BuildObject(child, object, false);
    return object;
}

void SceneLoader::ApplyObject(GameObject* object, const nlohmann::json* const* member) {
    if (const nlohmann::json* name = member[kName]) {
        if (name->is_string()) object->name_ = name->get<std::string>();
        else Log::Warning("Skipped a name that is not a string in " + where_);
    }
    if (const nlohmann::json* tag = member[kTag]; tag && tag->is_string()) object->tag_ = tag->get<std::string>();
    if (const nlohmann::json* found = member[kLayer]) {
        const auto& layer = *found;
        int index = layer.is_number_integer() ? NumberAs<int>(layer).value_or(-1)
                    : layer.is_string()       ? LayerMask::NameToLayer(layer.get<std::string>())
                                              : -1;
        if (index >= 0 && index < 32) object->set_layer(index);
        else Log::Warning("Unknown layer " + layer.dump() + " on " + object->name() + " in " + where_);
    }
    if (const nlohmann::json* active = member[kActive]; active && active->is_boolean())
        object->activeSelf_ = active->get<bool>();
    if (const nlohmann::json* found = member[kTransform]; found && found->is_object()) {
        const nlohmann::json* values[std::size(kTransformKeys)];
        Members(*found, kTransformKeys, values);
        LoadContext& ctx = transformContext_;
        ctx.where.assign(where_).append(":").append(object->name()).append(".transform");
        Transform* tr = object->transform();
        if (const nlohmann::json* position = values[0]) {
            Vector3 p = tr->localPosition();
            FieldTraits<Vector3>::Read(*position, p, ctx);
            tr->set_localPosition(p);
        }
        if (const nlohmann::json* rotation = values[1]) {
            Quaternion q = tr->localRotation();
            FieldTraits<Quaternion>::Read(*rotation, q, ctx);
            tr->set_localRotation(q);
        }
        if (const nlohmann::json* scale = values[2]) {
            Vector3 s = tr->localScale();
            if (scale->is_number()) s = Vector3::one * NumberAs<float>(*scale).value_or(1.0f);
            else FieldTraits<Vector3>::Read(*scale, s, ctx);
            tr->set_localScale(s);
        }
    }
    const nlohmann::json* components = member[kComponents];
    if (!components || !components->is_array()) return;
    for (const auto& cdesc : *components) {
        const nlohmann::json* cmember[std::size(kComponentKeys)] = {};
        if (cdesc.is_object()) Members(cdesc, kComponentKeys, cmember);
        const nlohmann::json* typeField = cmember[0];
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
        if (const nlohmann::json* enabled = cmember[1]; enabled && enabled->is_boolean())
            component->enabled_ = enabled->get<bool>();
        if (const nlohmann::json* fields = cmember[2]; fields && fields->is_object())
            pending_.push_back({component, fields, object, &typeName});
    }
}

namespace {
// `out` = prefix + "." + key, written whole in place (a reader may have
// changed it) with one size change rather than three appends.
void PlaceName(std::string& out, const std::string& prefix, const std::string& key) {
    if (!g_loadFastPaths) {
        out.assign(prefix).append(".").append(key);
        return;
    }
    out.resize(prefix.size() + 1 + key.size());
    char* d = out.data();
    std::memcpy(d, prefix.data(), prefix.size());
    d[prefix.size()] = '.';
    std::memcpy(d + prefix.size() + 1, key.data(), key.size());
}
}  // namespace

void SceneLoader::ApplyFields() {
    LoadContext ctx;
    ctx.resolve = [this](const nlohmann::json& ref, bool) -> Object* {
        if (ref.is_number_integer()) {
            auto it = ids_.find(ref.get<int64_t>());
            return it == ids_.end() ? nullptr : it->second;
        }
        if (!ref.is_object()) return nullptr;
        if (const nlohmann::json* id = Member(ref, "ref"); id && id->is_number_integer()) {
            auto it = ids_.find(id->get<int64_t>());
            return it == ids_.end() ? nullptr : it->second;
        }
        if (const nlohmann::json* asset = Member(ref, "asset"); asset && asset->is_string())
            return library_.Template(world_, asset->get<std::string>());
        return nullptr;
    };
    // The place names of warnings ("scene X:object.Type.field"), written into
    // one buffer that keeps its capacity.
    std::string prefix;
    for (auto& p : pending_) {
        const TypeInfo& type = p.component->Type();
        prefix.assign(where_).append(":").append(p.object->name()).append(".").append(*p.typeName);
        for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
            const std::string& key = it.key();
            const FieldInfo* f = type.FindField(key);
            PlaceName(ctx.where, prefix, key);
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
