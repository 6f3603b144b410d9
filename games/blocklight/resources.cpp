/*
 * Fetches packaged texts and templates by path from the engine's resource loader. The three
 * loading functions ask for a current world first and give back nothing when there is none, so a
 * caller has to handle an empty result.
 */
#include "games/blocklight/resources.h"

#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "games/blocklight/singletons.h"

namespace blocklight {

std::optional<std::string> ResourceText(const std::string& path) {
    if (!engine::World::CurrentOrNull()) return std::nullopt;
    engine::TextAssetPtr asset = engine::Resources::LoadText(path);
    if (!asset) return std::nullopt;
    return asset->text();
}

engine::GameObject* TemplateAt(const std::string& path) {
    // A missing world and a failed load both end as null with the same logged error, whereas
    // ResourceText stays silent on both.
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

const TemplateAssets& TemplateAssets::Instance() { return SingletonAsset<TemplateAssets>::Instance(); }

}  // namespace blocklight
