#pragma once
// The player's skins: one data asset per skin (SkinConfig), listed in display
// order by the data asset "Data/SkinsData"; the preference "current_skin_id"
// names the current one. An id no longer in the list falls back to the first
// skin and is rewritten.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/resources.h"
#include "engine/render/asset_field_traits.h"

namespace blocklight {

class SkinConfig : public engine::DataAsset {
public:
    std::string id;
    std::string description;
    engine::SpritePtr icon, iconHighlighted, iconCircle;
    std::string modelResourcePath;  // the player template is "SkinModels/" + this

    SkinConfig() = default;
    SkinConfig(std::string id, std::string description, std::string model)
        : id(std::move(id)), description(std::move(description)), modelResourcePath(std::move(model)) {}
    template <typename V>
    void Visit(V&& v) {
        v("id", id);
        v("description", description);
        v("icon", icon);
        v("iconHighlighted", iconHighlighted);
        v("iconCircle", iconCircle);
        v("modelResourcePath", modelResourcePath);
    }
    // The preference "skin_" + id is 1, or the skin-unlock switch is on.
    bool Unlocked() const;
    void SetUnlocked(bool on) const;
};
using SkinConfigPtr = std::shared_ptr<SkinConfig>;

class SkinsData : public engine::DataAsset {
public:
    std::vector<SkinConfigPtr> list;

    SkinsData();  // one built-in skin until the asset is bound
    template <typename V>
    void Visit(V&& v) {
        v("list", list);
    }
    // Entries that named no skin are dropped; an empty list keeps the built-in skin.
    void OnLoaded() override;

    static SkinsData& Instance();
    int Count() const { return static_cast<int>(list.size()); }
    int UnlockedCount() const;
    static std::string CurrentSkinId();
    static void SetCurrentSkinId(const std::string& id);
    const SkinConfig* CurrentSkin();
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
    static std::vector<SkinConfigPtr> CheckConditionsForNewSkins() { return {}; }
};

}  // namespace blocklight
