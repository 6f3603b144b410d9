#pragma once
// Which map a level index plays and how it is turned: a predefined level for
// its number first, then the first levels as read, then the loop levels in
// a cycle, each pass with the next rotation.
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "games/maze/tile_data.h"

namespace maze {

struct PredefinedLevel {
    using IsRecord = void;
    int targetLevel = 0;  // counted from 1
    engine::TextAssetPtr textAsset;
    template <typename V>
    void Visit(V&& v) {
        v("targetLevel", targetLevel);
        v("textAsset", textAsset);
    }
};

struct MapChoice {
    engine::TextAssetPtr tmx;  // none: the generator builds the level
    EFieldRotation rotation = EFieldRotation::_360;
};

MapChoice ChooseMap(int index, const std::vector<PredefinedLevel>& predefined,
                    const std::vector<engine::TextAssetPtr>& firstLevels,
                    const std::vector<engine::TextAssetPtr>& loopLevels);

}  // namespace maze
