#include "engine/core/scene_loader.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/field_traits_math.h"
#include "engine/core/layer_mask.h"
#include "engine/core/scene_library.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/load_fast_paths.h"
#include "engine/log/log.h"

namespace engine {

SceneLoader::SceneLoader(World& world, SceneLibrary& library, std::string where)
    : world_(world), library_(library), where_(std::move(where)) {
    auto& spare = SpareLists();
    if (g_loadFastPaths && !spare.empty()) {
        pending_.swap(spare.back());
        spare.pop_back();
    }
}

SceneLoader::~SceneLoader() {
    pending_.clear();
    if (g_loadFastPaths && pending_.capacity() > 0) SpareLists().push_back(std::move(pending_));
}

std::vector<std::vector<SceneLoader::PendingFields>>& SceneLoader::SpareLists() {
    thread_local std::vector<std::vector<PendingFields>> spare;
    return spare;
}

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

// `out` = the parts one after another, written whole in place with one
// size change (the long way appends them one by one).
void Compose(std::string& out, std::initializer_list<std::string_view> parts) {
    if (!g_loadFastPaths) {
        out.clear();
        for (std::string_view part : parts) out.append(part);
        return;
    }
    size_t size = 0;
    for (std::string_view part : parts) size += part.size();
    out.resize(size);
    char* d = out.data();
    for (std::string_view part : parts) {
        std::memcpy(d, part.data(), part.size());
        d += part.size();
    }
}

// Equal texts, compared in place: the keys of a description are short, and
// most differ in length.
inline bool SameKey(const std::string& key, std::string_view want) {
    if (key.size() != want.size()) return false;
    for (size_t i = 0; i < want.size(); ++i)
        if (key[i] != want[i]) return false;
    return true;
}

// Finds the members named by `keys` in `object`, into `found` (null where
// absent): in one walk over the object, or, the long way, by one lookup
// each. An object's keys are unique, so both find the same members.
template <size_t N>
void Members(const nlohmann::json& object, const std::string_view (&keys)[N], const nlohmann::json* (&found)[N]) {
    if (!g_loadFastPaths) {
        for (size_t k = 0; k < N; ++k) found[k] = Member(object, std::string(keys[k]).c_str());
        return;
    }
    for (size_t k = 0; k < N; ++k) found[k] = nullptr;
    const auto& members = object.get_ref<const nlohmann::json::object_t&>();
    for (const auto& [key, value] : members) {
        for (size_t k = 0; k < N; ++k)
            if (SameKey(key, keys[k])) {
                found[k] = &value;
                break;
            }
    }
}

// What an object description may hold.
constexpr std::string_view kObjectKeys[] = {"template", "name",   "id",        "children",  "tag",
                                            "layer",    "active", "transform", "components"};
enum ObjectKey { kTemplate, kName, kId, kChildren, kTag, kLayer, kActive, kTransform, kComponents };
constexpr std::string_view kTransformKeys[] = {"position", "rotation", "scale"};
constexpr std::string_view kComponentKeys[] = {"type", "enabled", "fields"};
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
        static const std::string kDefaultName = "GameObject";
        const std::string& name = named && named->is_string() ? named->get_ref<const std::string&>() : kDefaultName;
        // Room for the transform and the described components at once.
        const nlohmann::json* components = member[kComponents];
        const size_t room = 1 + (g_loadFastPaths && components && components->is_array() ? components->size() : 0);
        object = detachedRoot ? world_.CreateAssetRoot(name) : world_.CreateObject(name, parent, room);
    }
    if (member[kId] && member[kId]->is_number_integer()) {
        if (g_loadFastPaths) idList_.emplace_back(member[kId]->get<int64_t>(), object);
        else ids_[member[kId]->get<int64_t>()] = object;
    }
    ApplyObject(object, member);
    if (member[kChildren] && member[kChildren]->is_array()) {
        if (g_loadFastPaths) object->children_.reserve(object->children_.size() + member[kChildren]->size());
        for (const auto& child : *member[kChildren]) BuildObject(child, object, false);
    }
    return object;
}

void SceneLoader::ApplyObject(GameObject* object, const nlohmann::json* const* member) {
    if (const nlohmann::json* name = member[kName]) {
        if (name->is_string()) object->name_ = name->get_ref<const std::string&>();
        else Log::Warning("Skipped a name that is not a string in " + where_);
    }
    if (const nlohmann::json* tag = member[kTag]; tag && tag->is_string()) object->tag_ = tag->get_ref<const std::string&>();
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
        Compose(ctx.where, {where_, ":", object->name(), ".transform"});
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
// changed it) with one size change rather than three appends. Compose
// written out for three parts: it runs for every field loaded, and the
// general form measured about 1 % dearer per load.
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

namespace {
// A type's fields by name, made once per build for each type it fills in:
// open addressing, placed by the name's length and a few of its letters,
// so that a lookup mostly costs one comparison. It answers what
// TypeInfo::FindField answers: the first field of a name, the type's own
// before its bases'.
class FieldIndex {
public:
    explicit FieldIndex(const TypeInfo& type) {
        size_t count = 0;
        for (const TypeInfo* t = &type; t; t = t->base) count += t->fields.size();
        size_t size = 16;
        while (size < count * 2) size *= 2;  // at least half empty: every probe ends
        slots_.assign(size, nullptr);
        for (const TypeInfo* t = &type; t; t = t->base)
            for (const FieldInfo& f : t->fields) {
                size_t i = Place(f.name);
                while (slots_[i] && slots_[i]->name != f.name) i = (i + 1) & (size - 1);
                if (!slots_[i]) slots_[i] = &f;  // else an earlier field of the name holds
            }
    }
    const FieldInfo* Find(const std::string& name) const {
        for (size_t i = Place(name);; i = (i + 1) & (slots_.size() - 1)) {
            const FieldInfo* f = slots_[i];
            if (!f || f->name == name) return f;
        }
    }

private:
    size_t Place(const std::string& name) const {
        const size_t n = name.size();
        size_t h = n * 31;
        if (n) {
            h += static_cast<unsigned char>(name[0]) * 7u + static_cast<unsigned char>(name[n - 1]) * 131u +
                 static_cast<unsigned char>(name[n / 2]) * 17u;
        }
        return h & (slots_.size() - 1);
    }
    std::vector<const FieldInfo*> slots_;
};
}  // namespace

void SceneLoader::SettleIds() {
    // Sorted by id, the objects of one id in the order they were built; then
    // only the last of each id stays.
    auto byId = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (!std::is_sorted(idList_.begin(), idList_.end(), byId))
        std::stable_sort(idList_.begin(), idList_.end(), byId);
    size_t kept = 0;
    for (size_t i = 0; i < idList_.size(); ++i) {
        if (i + 1 < idList_.size() && idList_[i + 1].first == idList_[i].first) continue;
        idList_[kept++] = idList_[i];
    }
    idList_.resize(kept);
}

GameObject* SceneLoader::ObjectWithId(int64_t id) const {
    if (!g_loadFastPaths) {
        auto it = ids_.find(id);
        return it == ids_.end() ? nullptr : it->second;
    }
    auto it = std::lower_bound(idList_.begin(), idList_.end(), id,
                               [](const auto& entry, int64_t key) { return entry.first < key; });
    return it != idList_.end() && it->first == id ? it->second : nullptr;
}

void SceneLoader::ApplyFields() {
    if (g_loadFastPaths) SettleIds();
    LoadContext ctx;
    ctx.resolve = [this](const nlohmann::json& ref, bool) -> Object* {
        if (ref.is_number_integer()) return ObjectWithId(ref.get<int64_t>());
        if (!ref.is_object()) return nullptr;
        const nlohmann::json* id = nullptr;
        const nlohmann::json* asset = nullptr;
        if (g_loadFastPaths) {
            // One walk over the few members, compared by length first.
            for (const auto& [key, value] : ref.get_ref<const nlohmann::json::object_t&>()) {
                if (SameKey(key, "ref")) id = &value;
                else if (SameKey(key, "asset")) asset = &value;
            }
        } else {
            id = Member(ref, "ref");
            asset = Member(ref, "asset");
        }
        if (id && id->is_number_integer()) return ObjectWithId(id->get<int64_t>());
        if (asset && asset->is_string()) return library_.Template(world_, asset->get_ref<const std::string&>());
        return nullptr;
    };
    // The place names of warnings ("scene X:object.Type.field"), written into
    // one buffer that keeps its capacity.
    std::string prefix;
    std::unordered_map<const TypeInfo*, FieldIndex> indexes;
    const TypeInfo* lastType = nullptr;
    const FieldIndex* index = nullptr;
    for (auto& p : pending_) {
        const TypeInfo& type = p.component->Type();
        if (g_loadFastPaths && &type != lastType) {
            lastType = &type;
            index = &indexes.try_emplace(&type, type).first->second;
        }
        Compose(prefix, {where_, ":", p.object->name(), ".", *p.typeName});
        for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
            const std::string& key = it.key();
            const FieldInfo* f = g_loadFastPaths ? index->Find(key) : type.FindField(key);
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
