#pragma once
// The puzzle's packaged resources: text assets and templates by path, and the
// texts of a folder in name order.
#include <optional>
#include <string>
#include <vector>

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

// The template paths the level is built from ("TemplateAssets" resource).
struct TemplateAssets {
    std::string gameLevelClean = "blocklight/GameLevel";
    std::string block = "blocklight/Block";
    std::string wall = "blocklight/Wall";
    std::string starDummy = "blocklight/StarDummy";
    std::string reviveZone = "blocklight/ReviveZone";
    std::string star = "blocklight/Star";
    std::string playerDummy = "blocklight/PlayerDummy";
    std::string peloduFX = "blocklight/PeloduFX";
    std::string celebrationFX = "blocklight/CelebrationFX";
    std::string tutorialText = "blocklight/TutorialText";

    static const TemplateAssets& Instance();
};

}  // namespace blocklight
