/*
 * Picks the map for a zero-based level index by trying three sources in order and returning at the
 * first that fits.
 */
#include "games/maze/level_catalogue.h"

namespace maze {

MapChoice ChooseMap(int index, const std::vector<PredefinedLevel>& predefined,
                    const std::vector<engine::TextAssetPtr>& firstLevels,
                    const std::vector<engine::TextAssetPtr>& loopLevels) {
    MapChoice choice;
    // The index counts from 0 and targetLevel from 1, so index 4 matches level 5.
    for (const PredefinedLevel& p : predefined)
        if (p.targetLevel == index + 1) {
            choice.tmx = p.textAsset;
            return choice;
        }
    const int f = static_cast<int>(firstLevels.size());
    if (index >= 0 && index < f) {
        choice.tmx = firstLevels[static_cast<size_t>(index)];
        return choice;
    }
    const int l = static_cast<int>(loopLevels.size());
    if (l == 0 || index < 0) return choice;  // nothing to loop over: generated
    // With 10 first levels and 3 loop levels, index 17 gives k = 7: loop map 7 % 3 = 1 with
    // rotation 7 / 3 % 4 + 1 = 3. The rotation value stays within 1 to 4.
    const int k = index - f;
    choice.tmx = loopLevels[static_cast<size_t>(k % l)];
    choice.rotation = static_cast<EFieldRotation>((k / l) % 4 + 1);
    return choice;
}

}  // namespace maze
