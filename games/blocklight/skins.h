#pragma once
// The player's skins: the "Data/SkinsData" resource lists them, the
// preference "current_skin_id" names the current one. An id no longer in the
// list falls back to the first skin and is rewritten.
#include <string>
#include <vector>

namespace blocklight {

struct SkinData {
    std::string id;
    std::string description;
    std::string modelResourcePath;  // under "SkinModels/"
    std::string icon;               // sprite path
    bool Unlocked() const;
};

class SkinsData {
public:
    std::vector<SkinData> list;

    static SkinsData& Instance();
    // Reads a skins list (JSON); false keeps the built-in one skin.
    bool LoadJson(const std::string& text);

    int Count() const { return static_cast<int>(list.size()); }
    int UnlockedCount() const;
    static std::string CurrentSkinId();
    static void SetCurrentSkinId(const std::string& id);
    const SkinData* CurrentSkin();
    int CurrentSkinIndex();
    std::string GetCurrentSkinResourcePath();
};

struct SkinUnlockToggle {
    static inline bool IsOn = false;
};

struct SkinsState {
    static bool HasNewSkins();
    static void SetHasNewSkins(bool v);
    // Newly unlocked skins: none in this game.
    static std::vector<SkinData> CheckConditionsForNewSkins() { return {}; }
};

}  // namespace blocklight
