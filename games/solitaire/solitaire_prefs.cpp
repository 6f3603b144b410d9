/*
 * Fills in the settings that are absent, leaving stored choices as they are, and turns the stored
 * game mode into a draw mode.
 */
#include "games/solitaire/solitaire_prefs.h"

#include "engine/prefs/prefs.h"
#include "games/solitaire/level_progress.h"
#include "games/solitaire/score.h"

namespace solitaire {

void InitSolitairePrefs(int mapNumber, int levelPerMap) {
    for (const char* key : {kCardBackKey, kCardFaceKey, kBackGroundKey}) {
        if (!engine::Prefs::HasKey(key)) engine::Prefs::SetInt(key, 0);
    }
    if (!engine::Prefs::HasKey(kGameModeKey)) engine::Prefs::SetInt(kGameModeKey, 1);
    if (!engine::Prefs::HasKey(kUserDataKey))
        engine::Prefs::SetString(kUserDataKey, CreateNewDataUser(mapNumber, levelPerMap));
    // Called for its creation step: 10000 equals an empty place and is not below a filled third
    // one, so existing times stay as they are.
    SaveTopScore(kEmptyTopScore);
}

eModeDraw DrawModeFromSetting(int gameMode) {
    return gameMode == 1 ? eModeDraw::OneCard : eModeDraw::ThreeCard;
}

eModeDraw GetDrawMode() { return DrawModeFromSetting(engine::Prefs::GetInt(kGameModeKey, 1)); }

}  // namespace solitaire
