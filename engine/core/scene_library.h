#pragma once
// Scenes and templates described in JSON under a content folder:
//   project.json           the build list of scenes, tags, layers
//   scenes/NAME.json       one scene each
//   templates/PATH.json    object templates, instantiated at run time
//   resources/PATH.*       text assets loaded by path
// docs/content.md describes the format.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class World;
class GameObject;

class SceneLibrary {
public:
    explicit SceneLibrary(std::string contentRoot);

    // Reads project.json; false (and a log line) when it is missing or damaged.
    bool LoadProject();
    // Registers a scene given as JSON text (tests build scenes this way).
    void AddScene(const std::string& name, const std::string& json);
    void AddTemplate(const std::string& path, const std::string& json);

    bool Has(const std::string& name) const;
    std::string NameAt(int buildIndex) const;
    int IndexOf(const std::string& name) const;
    const std::vector<std::string>& buildList() const { return buildList_; }
    const std::string& contentRoot() const { return root_; }
    const nlohmann::json& project() const { return project_; }

    // Builds the scene's objects into the world, raw: no callbacks yet.
    bool Build(World& world, const std::string& name, std::vector<GameObject*>& roots);
    // The template at PATH, built once and kept outside every scene.
    GameObject* Template(World& world, const std::string& path);
    std::optional<std::string> Text(const std::string& path) const;

    // Rejects "..", absolute paths and backslashes.
    static bool SafeRelativePath(const std::string& path);

private:
    std::optional<nlohmann::json> Document(const std::string& kind, const std::string& name) const;
    std::string root_;
    nlohmann::json project_;
    std::vector<std::string> buildList_;
    std::map<std::string, std::string> inlineScenes_;
    std::map<std::string, std::string> inlineTemplates_;
    std::map<std::string, GameObject*> templates_;
    World* templatesWorld_ = nullptr;
};

}  // namespace engine
