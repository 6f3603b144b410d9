#pragma once
// The puzzle's packaged resources: text assets and templates by path, and the
// texts of a folder in name order.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "games/blocklight/level_catalogue.h"

namespace engine {
class GameObject;
}

namespace blocklight {

std::optional<std::string> ResourceText(const std::string& path);
// The template at PATH (content/templates/PATH.json), or none (logged).
engine::GameObject* TemplateAt(const std::string& path);
// Every text under resources/FOLDER, ordered by name.
std::vector<LevelText> LoadAllTexts(const std::string& folder);

// The template paths the level and its effects are built from (the packaged
// data asset "TemplateAssets"). Paths, not templates, so that nothing of one
// world's objects outlives it.
struct TemplateAssets : engine::DataAsset {
    std::string gameLevelClean = "blocklight/GameLevel";
    std::string block = "blocklight/Block";
    std::string wall = "blocklight/Wall";
    std::string starDummy = "blocklight/StarDummy";
    std::string reviveZone = "blocklight/ReviveZone";
    std::string star = "blocklight/Star";
    std::string playerDummy = "blocklight/PlayerDummy";
    std::string peloduFX = "blocklight/PeloduFX";
    std::string celebrationFX = "blocklight/CelebrationFX";
    std::string starPickupFX = "blocklight/StarPickupFX";
    std::string tutorialText = "blocklight/TutorialText";
    std::string litArea = "blocklight/LitArea";
    std::string auraParticles = "blocklight/AuraParticles";

    template <typename V>
    void Visit(V&& v) {
        v("gameLevelClean", gameLevelClean);
        v("block", block);
        v("wall", wall);
        v("starDummy", starDummy);
        v("reviveZone", reviveZone);
        v("star", star);
        v("playerDummy", playerDummy);
        v("peloduFX", peloduFX);
        v("celebrationFX", celebrationFX);
        v("starPickupFX", starPickupFX);
        v("tutorialText", tutorialText);
        v("litArea", litArea);
        v("auraParticles", auraParticles);
    }
    static const TemplateAssets& Instance();
};

}  // namespace blocklight
