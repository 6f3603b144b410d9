#include "engine/core/scene_library.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/scene_loader.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

namespace fs = std::filesystem;

SceneLibrary::SceneLibrary(std::string contentRoot) : root_(std::move(contentRoot)) {}

namespace {
std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}
}  // namespace

bool SceneLibrary::SafeRelativePath(const std::string& path) {
    if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos) return false;
    if (path.find(':') != std::string::npos) return false;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/'))
        if (part == "..") return false;
    return true;
}

bool SceneLibrary::LoadProject() {
    auto text = ReadFile(fs::path(root_) / "project.json");
    if (!text) {
        Log::Error("No project.json in " + root_);
        return false;
    }
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("project.json is damaged");
        return false;
    }
    project_ = doc;
    buildList_.clear();
    if (doc.contains("scenes") && doc["scenes"].is_array())
        for (auto& s : doc["scenes"])
            if (s.is_string()) buildList_.push_back(s.get<std::string>());
    return true;
}

void SceneLibrary::AddScene(const std::string& name, const std::string& json) {
    inlineScenes_[name] = json;
    if (IndexOf(name) < 0) buildList_.push_back(name);
}

void SceneLibrary::AddTemplate(const std::string& path, const std::string& json) { inlineTemplates_[path] = json; }

bool SceneLibrary::Has(const std::string& name) const { return IndexOf(name) >= 0; }

std::string SceneLibrary::NameAt(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) return "";
    return buildList_[static_cast<size_t>(buildIndex)];
}

int SceneLibrary::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == name) return static_cast<int>(i);
    return -1;
}

std::optional<nlohmann::json> SceneLibrary::Document(const std::string& kind, const std::string& name) const {
    const auto& inlines = kind == "scenes" ? inlineScenes_ : inlineTemplates_;
    std::optional<std::string> text;
    auto it = inlines.find(name);
    if (it != inlines.end()) {
        text = it->second;
    } else {
        if (!SafeRelativePath(name)) {
            Log::Error("Refused the content path '" + name + "'");
            return std::nullopt;
        }
        text = ReadFile(fs::path(root_) / kind / (name + ".json"));
    }
    if (!text) {
        Log::Error("Missing " + kind + " file: " + name);
        return std::nullopt;
    }
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        Log::Error("Damaged " + kind + " file: " + name);
        return std::nullopt;
    }
    return doc;
}

bool SceneLibrary::Build(World& world, const std::string& name, std::vector<GameObject*>& roots) {
    auto doc = Document("scenes", name);
    if (!doc) return false;
    SceneLoader loader(world, *this, "scene " + name);
    roots = loader.Build(*doc, false);
    return true;
}

GameObject* SceneLibrary::Template(World& world, const std::string& path) {
    if (templatesWorld_ != &world) {
        templates_.clear();
        templatesWorld_ = &world;
    }
    auto it = templates_.find(path);
    if (it != templates_.end()) return it->second;
    auto doc = Document("templates", path);
    if (!doc) return nullptr;
    templates_[path] = nullptr;  // a template that includes itself finds none
    SceneLoader loader(world, *this, "template " + path);
    auto roots = loader.Build(*doc, true);
    GameObject* root = roots.empty() ? nullptr : roots[0];
    templates_[path] = root;
    return root;
}

std::optional<std::string> SceneLibrary::Text(const std::string& path) const {
    if (!SafeRelativePath(path)) {
        Log::Error("Refused the resource path '" + path + "'");
        return std::nullopt;
    }
    fs::path dir = fs::path(root_) / "resources";
    for (const char* ext : {"", ".txt", ".json", ".xml", ".tmx", ".csv"}) {
        auto text = ReadFile(dir / (path + ext));
        if (text) return text;
    }
    return std::nullopt;
}

}  // namespace engine
