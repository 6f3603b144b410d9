#include "games/blocklight/resources.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/scene_library.h"
#include "engine/core/world.h"
#include "engine/data/json.h"
#include "engine/log/log.h"

namespace blocklight {

namespace fs = std::filesystem;

std::optional<std::string> ResourceText(const std::string& path) {
    engine::World* world = engine::World::CurrentOrNull();
    engine::SceneLibrary* library = world ? world->sceneLibrary() : nullptr;
    if (!library) return std::nullopt;
    return library->Text(path);
}

engine::GameObject* TemplateAt(const std::string& path) {
    engine::World* world = engine::World::CurrentOrNull();
    engine::SceneLibrary* library = world ? world->sceneLibrary() : nullptr;
    engine::GameObject* t = library ? library->Template(*world, path) : nullptr;
    if (!t) engine::Log::Error("Could not load template at: " + path);
    return t;
}

std::vector<LevelText> LoadAllTexts(const std::string& folder) {
    std::vector<LevelText> out;
    engine::World* world = engine::World::CurrentOrNull();
    engine::SceneLibrary* library = world ? world->sceneLibrary() : nullptr;
    if (!library || !engine::SceneLibrary::SafeRelativePath(folder)) return out;
    fs::path dir = fs::path(library->contentRoot()) / "resources" / folder;
    std::error_code ec;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file()) names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        std::string path = folder + name;
        if (auto text = library->Text(path)) out.push_back(LevelText{path, *text});
    }
    return out;
}

const TemplateAssets& TemplateAssets::Instance() {
    static TemplateAssets assets = [] {
        TemplateAssets a;
        auto text = ResourceText("TemplateAssets");
        if (!text) return a;
        auto doc = engine::json::Parse(*text);
        if (!doc || !doc->is_object()) {
            engine::Log::Error("TemplateAssets: damaged; the built-in paths are used");
            return a;
        }
        auto read = [&](const char* key, std::string& out) {
            auto it = doc->find(key);
            if (it != doc->end() && it->is_string()) out = it->get<std::string>();
        };
        read("gameLevelClean", a.gameLevelClean);
        read("block", a.block);
        read("wall", a.wall);
        read("starDummy", a.starDummy);
        read("reviveZone", a.reviveZone);
        read("star", a.star);
        read("playerDummy", a.playerDummy);
        read("peloduFX", a.peloduFX);
        read("celebrationFX", a.celebrationFX);
        read("tutorialText", a.tutorialText);
        return a;
    }();
    return assets;
}

}  // namespace blocklight
