/*
 * Publishes the scene's board tables once they are fit to index. Awake checks the length of the
 * track list, swaps in the default list if it is wrong, and only then sets `instance`. Tables()
 * looks the handle up on each call and falls back to the defaults whenever it resolves to nothing,
 * so callers need no check of their own.
 */
#include "games/ludo/global_storage.h"

#include "engine/core/type_builder.h"
#include "engine/core/field_traits_math.h"
#include "engine/render/asset_field_traits.h"
#include "games/ludo/board_point_field.h"

namespace ludo {

engine::Handle<GlobalStorage> GlobalStorage::instance;

PA_DEFINE_TYPE(GlobalStorage, "GlobalStorage", "ludo.GlobalStorage") {
    // The two tables are members of the base BoardTables, so their member pointers are cast to
    // GlobalStorage to match the type being registered.
    b.Field("globalPositions",
            static_cast<std::vector<BoardPoint> GlobalStorage::*>(&BoardTables::globalPositions));
    b.Field("safePositionList",
            static_cast<std::vector<int> GlobalStorage::*>(&BoardTables::safePositionList));
    b.Field("differentBoardSprites", &GlobalStorage::differentBoardSprites);
    b.Field("playersColors", &GlobalStorage::playersColors);
    b.Field("diceNormalSprites", &GlobalStorage::diceNormalSprites);
    b.Field("diceAnimSprites", &GlobalStorage::diceAnimSprites);
    b.Field("diceHolderBackGroundSpritesForOfflineGamePlayMode",
            &GlobalStorage::diceHolderBackGroundSpritesForOfflineGamePlayMode);
}

void GlobalStorage::Awake() {
    if (globalPositions.size() != static_cast<size_t>(kTrackLength)) {
        // Every track lookup indexes 52 squares; a short list would read past it.
        engine::Log::Error(engine::Concat("GlobalStorage: ", globalPositions.size(),
                                          " track squares in the scene, using the board's own"));
        // Only the track list is replaced; the scene's safe squares stay as they were.
        globalPositions = BoardTables::Defaults().globalPositions;
    }
    instance = this;
}

const BoardTables& GlobalStorage::Tables() {
    if (GlobalStorage* g = instance.Get()) return *g;
    return BoardTables::Defaults();
}

engine::Color GlobalStorage::PlayerColor(int k) const {
    if (k < 0 || static_cast<size_t>(k) >= playersColors.size()) return engine::Color::white;
    return playersColors[static_cast<size_t>(k)];
}

}  // namespace ludo
