#pragma once
// Turns scene and template JSON into objects: first every object and
// component, then every field (so references can point anywhere in the
// description), with no lifecycle call. The World runs the awake pass.
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/field_traits.h"

namespace engine {

class World;
class GameObject;
class SceneLibrary;

class SceneLoader {
public:
    SceneLoader(World& world, SceneLibrary& library, std::string where);

    // Builds the roots of a description ({"objects": [...]}) as scene roots,
    // or as one detached template root when `asTemplate`.
    std::vector<GameObject*> Build(const nlohmann::json& doc, bool asTemplate);

private:
    GameObject* BuildObject(const nlohmann::json& desc, GameObject* parent, bool detachedRoot);
    // `member`: the description's members, as BuildObject found them.
    void ApplyObject(GameObject* object, const nlohmann::json* const* member);
    void ApplyFields();
    struct PendingFields {
        class Component* component;
        const nlohmann::json* fields;
        GameObject* object;
        const std::string* typeName;  // in the description, which outlives the build
    };
    World& world_;
    SceneLibrary& library_;
    std::string where_;
    std::unordered_map<int64_t, GameObject*> ids_;
    std::vector<PendingFields> pending_;
    LoadContext transformContext_;  // its place name's buffer is reused
};

}  // namespace engine
