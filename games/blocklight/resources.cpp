#include "games/blocklight/resources.h"

#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/data/json.h"
#include "engine/log/log.h"

namespace blocklight {

std::optional<std::string> ResourceText(const std::string& path) {
    if (!engine::World::CurrentOrNull()) return std::nullopt;
    engine::TextAssetPtr asset = engine::Resources::LoadText(path);
    if (!asset) return std::nullopt;
    return asset->text();
}

engine::GameObject* TemplateAt(const std::string& path) {
    engine::GameObject* t = engine::World::CurrentOrNull() ? engine::Resources::LoadTemplate(path) : nullptr;
    if (!t) engine::Log::Error("Could not load template at: " + path);
    return t;
}

std::vector<LevelText> LoadAllTexts(const std::string& folder) {
    std::vector<LevelText> out;
    if (!engine::World::CurrentOrNull()) return out;
    for (const engine::TextAssetPtr& asset : engine::Resources::LoadAll<engine::TextAsset>(folder))
        out.push_back(LevelText{asset->path(), asset->text()});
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
