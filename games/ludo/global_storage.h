#pragma once
// The board tables as a scene component, with the sprite and colour tables
// the set-up and the dice read. Published in `instance` at creation.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "games/ludo/board_tables.h"

namespace ludo {

class GlobalStorage : public engine::Component, public BoardTables {
    PA_TYPE(GlobalStorage, engine::Component)
  public:
    static engine::Handle<GlobalStorage> instance;

    std::vector<engine::SpritePtr> differentBoardSprites = std::vector<engine::SpritePtr>(4);
    // Red, yellow, green, blue.
    std::vector<engine::Color> playersColors = std::vector<engine::Color>(4, engine::Color::white);
    std::vector<engine::SpritePtr> diceNormalSprites = std::vector<engine::SpritePtr>(6);
    std::vector<engine::SpritePtr> diceAnimSprites = std::vector<engine::SpritePtr>(8);
    std::vector<engine::SpritePtr> diceHolderBackGroundSpritesForOfflineGamePlayMode =
        std::vector<engine::SpritePtr>(4);

    void Awake() override;

    // The published tables, or the defaults when the scene has none.
    static const BoardTables& Tables();
    // Colour k of `playersColors`; white when the scene set fewer.
    engine::Color PlayerColor(int k) const;
};

}  // namespace ludo
