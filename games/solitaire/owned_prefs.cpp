/*
 * Single keys are registered by exact name, the best times by a prefix.
 */
#include "games/solitaire/owned_prefs.h"

#include "games/solitaire/level_progress.h"
#include "games/solitaire/saved_game.h"
#include "games/solitaire/score.h"
#include "games/solitaire/solitaire_prefs.h"
#include "services/house_ads/owned_keys.h"

namespace solitaire {

void RegisterOwnedPrefs() {
    // IS_OFF_MUSIC is spelled out here rather than taken from a shared constant, so a change to
    // that key must be repeated by hand.
    for (const char* key : {kDataGameKey, kUserDataKey, kDamagedUserDataKey, kLevelMaxKey,
                            kCardBackKey, kCardFaceKey, kBackGroundKey, kGameModeKey,
                            "IS_OFF_MUSIC"})
        services::AddOwnedKey(key);
    // The best times, one key per place: "TOP_SCOREKLONDIKE1" ...
    services::AddOwnedKeyPrefix(kTopScoreKey);
}

}  // namespace solitaire
