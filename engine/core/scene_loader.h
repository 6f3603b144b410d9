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
    ~SceneLoader();
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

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
    // Lists kept between builds on this thread (builds nest: a template is
    // built inside a scene's build), so that a later load fills one that
    // has its room already.
    static std::vector<std::vector<PendingFields>>& SpareLists();
    World& world_;
    SceneLibrary& library_;
    std::string where_;
    // The objects by id; the last object of an id holds. The long way keeps
    // them hashed; the short way lists them as built, then sorts them once
    // (SettleIds) and looks them up by halving.
    std::unordered_map<int64_t, GameObject*> ids_;
    std::vector<std::pair<int64_t, GameObject*>> idList_;
    void SettleIds();
    GameObject* ObjectWithId(int64_t id) const;
    std::vector<PendingFields> pending_;
    LoadContext transformContext_;  // its place name's buffer is reused
};

}  // namespace engine
