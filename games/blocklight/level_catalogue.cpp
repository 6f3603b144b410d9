/*
 * Holds the levels as name and text pairs, reconciles them with the texts actually found, and
 * looks them up by number or by uid. OnLoaded and UpdateAllLevels both rewrite allLevels, so a
 * pointer from ByNumber or GetByUid must not be kept across either call.
 */
#include "games/blocklight/level_catalogue.h"

#include <algorithm>

#include "games/blocklight/level_record.h"

namespace blocklight {

void GameLevelAssets::OnLoaded() {
    allLevels.clear();
    for (const engine::TextAssetPtr& t : authored_) allLevels.push_back(t ? LevelText{t->path(), t->text()} : LevelText{});
}

void GameLevelAssets::UpdateAllLevels(const std::vector<LevelText>& loaded) {
    auto empty = [](const LevelText& t) { return t.name.empty() && t.text.empty(); };
    allLevels.erase(std::remove_if(allLevels.begin(), allLevels.end(), empty), allLevels.end());
    // Equality covers name and text together. If the text under a listed name has changed, the old
    // entry is dropped here and the new one is appended at the end, losing its authored place.
    auto inLoaded = [&](const LevelText& t) { return std::find(loaded.begin(), loaded.end(), t) != loaded.end(); };
    allLevels.erase(std::remove_if(allLevels.begin(), allLevels.end(), [&](const LevelText& t) { return !inLoaded(t); }),
                    allLevels.end());
    for (const LevelText& t : loaded)
        if (!empty(t) && std::find(allLevels.begin(), allLevels.end(), t) == allLevels.end()) allLevels.push_back(t);
    std::vector<LevelText> unique;
    for (const LevelText& t : allLevels)
        if (std::find(unique.begin(), unique.end(), t) == unique.end()) unique.push_back(t);
    allLevels = std::move(unique);
}

const LevelText* GameLevelAssets::ByNumber(int level) const {
    if (level < 1 || level > Count()) return nullptr;
    return &allLevels[static_cast<size_t>(level - 1)];
}

const LevelText* GameLevelAssets::GetByUid(const std::string& uid) const {
    // Parses the records in turn until one matches, so the cost grows with the list; unreadable
    // texts are logged by ReadLevel and passed over.
    for (const LevelText& t : allLevels)
        if (auto rec = ReadLevel(t.text, t.name); rec && rec->uid == uid) return &t;
    return nullptr;
}

int GameLevelAssets::ClampIndex(int index) const {
    // Tested first because std::clamp is undefined when the upper bound, here -1, lies below the
    // lower.
    if (allLevels.empty()) return 0;
    return std::clamp(index, 0, Count() - 1);
}

}  // namespace blocklight
