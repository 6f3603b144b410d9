#pragma once
// The setting keys of SoluteSceneManager and its start-up defaults; the
// component will call these.
#include "games/solitaire/solite_game_data.h"

namespace solitaire {

inline constexpr const char* kCardBackKey = "CARD_BACKKLONDIKE";
inline constexpr const char* kCardFaceKey = "CARD_FACE";
inline constexpr const char* kBackGroundKey = "BACK_GROUND";
inline constexpr const char* kGameModeKey = "GAME_MODE";

// At scene creation: writes the absent setting defaults, creates the level
// progress and the empty best times when absent.
void InitSolitairePrefs(int mapNumber, int levelPerMap);

// "GAME_MODE": 1 draws one card, any other value three.
eModeDraw DrawModeFromSetting(int gameMode);
eModeDraw GetDrawMode();

}  // namespace solitaire
