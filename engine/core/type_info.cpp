#include "engine/core/type_info.h"

#include <unordered_map>

#include "engine/data/load_fast_paths.h"
#include "engine/log/log.h"

namespace engine {

const MethodInfo* TypeInfo::FindMethod(const std::string& method) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        auto it = t->methods.find(method);
        if (it != t->methods.end()) return &it->second;
    }
    return nullptr;
}

const FieldInfo* TypeInfo::FindField(const std::string& field) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == field) return &f;
    return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base) chain.insert(chain.begin(), t);
    std::vector<const FieldInfo*> out;
    for (const TypeInfo* t : chain)
        for (const FieldInfo& f : t->fields) out.push_back(&f);
    return out;
}

namespace {
std::map<std::string, TypeInfo*>& ByName() {
    static std::map<std::string, TypeInfo*> types;
    return types;
}
// The same entries hashed: a scene load looks a type up for every component.
std::unordered_map<std::string, TypeInfo*>& Hashed() {
    static std::unordered_map<std::string, TypeInfo*> types;
    return types;
}
}  // namespace

void TypeRegistry::Add(TypeInfo* info) {
    auto& types = ByName();
    auto put = [&](const std::string& key) {
        auto [it, inserted] = types.emplace(key, info);
        if (!inserted && it->second != info) Log::Warning("Type name registered twice: " + key);
        if (inserted) Hashed().emplace(key, info);  // the first registration holds, as in the map
    };
    put(info->name);
    if (info->fullName != info->name) put(info->fullName);
}

namespace {
// Names this thread found, with what they named, in a small table placed by
// the name's length and end letters: a scene names the same few types over
// and over. A name, once registered, keeps its entry (the first
// registration holds), so a kept answer stays true; names not found are not
// kept, as they may be registered later.
struct FoundName {
    std::string name;
    TypeInfo* type = nullptr;
};
constexpr size_t kFoundNames = 64;
thread_local FoundName t_found[kFoundNames];

size_t FoundSlot(const std::string& name) {
    const size_t n = name.size();
    if (n == 0) return 0;
    const auto first = static_cast<unsigned char>(name[0]), last = static_cast<unsigned char>(name[n - 1]);
    return (n * 7 + first * 3 + last * 5) % kFoundNames;
}
}  // namespace

const TypeInfo* TypeRegistry::Find(const std::string& nameOrFullName) {
    if (g_loadFastPaths) {
        FoundName& slot = t_found[FoundSlot(nameOrFullName)];
        if (slot.type && slot.name == nameOrFullName) return slot.type;
        auto& types = Hashed();
        auto it = types.find(nameOrFullName);
        if (it == types.end()) return nullptr;
        slot.name = nameOrFullName;
        slot.type = it->second;
        return it->second;
    }
    auto& types = ByName();
    auto it = types.find(nameOrFullName);
    return it == types.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [key, info] : ByName())
        if (key == info->name) out.push_back(info);
    return out;
}

}  // namespace engine
