#pragma once
// The ordered list of level texts through which a level number becomes a
// record. The authored order comes first, texts no longer in the folder are
// dropped, texts new to the folder follow, and no text is listed twice.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/resources.h"

namespace blocklight {

struct LevelText {
    std::string name;  // the resource name, e.g. "GameLevels/level01"
    std::string text;
    bool operator==(const LevelText& o) const { return name == o.name && text == o.text; }
};

// The packaged data asset "GameLevelAssets" names the level texts in their
// authored order ({"allLevels": ["GameLevels/level01", ...]}).
class GameLevelAssets : public engine::DataAsset {
public:
    static inline const std::string LevelsFolderDefault = "GameLevels/";
    static inline std::string LevelsFolder = LevelsFolderDefault;

    std::vector<LevelText> allLevels;

    template <typename V>
    void Visit(V&& v) {
        v("allLevels", authored_);
    }
    // The authored texts become allLevels; a name that named no text stays
    // as an empty entry, which the refresh removes.
    void OnLoaded() override;

    // Refreshes allLevels against the texts found in the folder, given in
    // the order the loader returned them.
    void UpdateAllLevels(const std::vector<LevelText>& loaded);

    int Count() const { return static_cast<int>(allLevels.size()); }
    // Entry `level` - 1 (level numbers count from 1), none outside the list.
    const LevelText* ByNumber(int level) const;
    // The first text whose record has that uid.
    const LevelText* GetByUid(const std::string& uid) const;
    // A stored 0-based index clamped to the list; 0 for an empty list.
    int ClampIndex(int index) const;

private:
    std::vector<engine::TextAssetPtr> authored_;
};

}  // namespace blocklight
