#pragma once
// Scenes and templates described in JSON under a content folder:
//   project.json           the build list of scenes, tags, layers
//   scenes/NAME.json       one scene each
//   templates/PATH.json    object templates, instantiated at run time
//   resources/PATH.*       text assets loaded by path
//   data/PATH.json         data assets (typed records) loaded by path
// docs/content.md describes the format.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/project_settings.h"

namespace engine {

class World;
class GameObject;

class SceneLibrary {
public:
    explicit SceneLibrary(std::string contentRoot);

    // Reads project.json; false (and a log line) when it is missing or damaged.
    bool LoadProject();
    // The same from JSON text (tests); the layer names apply at once.
    bool LoadProjectText(const std::string& json);
    const ProjectSettings& settings() const { return settings_; }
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
    // The JSON text of the data asset at PATH (data/PATH.json).
    std::optional<std::string> DataText(const std::string& path) const;
    // Registers a text or data asset given inline (tests build content this way).
    void AddText(const std::string& path, const std::string& text) { inlineTexts_[path] = text; }
    void AddData(const std::string& path, const std::string& json) { inlineData_[path] = json; }
    // The paths of the text assets ("resources") or data assets ("data")
    // under a folder ("" for all), without extensions, sorted, each once.
    std::vector<std::string> List(const std::string& kind, const std::string& folder) const;
    // Shared assets read by path (engine/core/resources.h), kept for the
    // world that read them, like the templates.
    std::map<std::string, std::shared_ptr<void>>& AssetCache(World& world);

    // Forgets the parsed documents kept for later loads (a benchmark of
    // first loads).
    static void ForgetParsedDocuments();

    // Rejects "..", absolute paths and backslashes.
    static bool SafeRelativePath(const std::string& path);

private:
    // Parsed once per distinct text and shared: loading a scene again reads
    // its file but does not parse it again.
    std::shared_ptr<const nlohmann::json> Document(const std::string& kind,
                                                   const std::string& name) const;
    std::string root_;
    nlohmann::json project_;
    ProjectSettings settings_;
    std::vector<std::string> buildList_;
    std::map<std::string, std::string> inlineScenes_;
    std::map<std::string, std::string> inlineTemplates_;
    std::map<std::string, std::string> inlineTexts_;
    std::map<std::string, std::string> inlineData_;
    std::map<std::string, GameObject*> templates_;
    std::map<std::string, std::shared_ptr<void>> assets_;
    World* templatesWorld_ = nullptr;
    void ForWorld(World& world);
};

}  // namespace engine
