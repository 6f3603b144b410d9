/*
 * Adds this game's preference keys to the owned keys of the house-ads service, the sound settings
 * through the sound manager's constants and the rest as literals. A literal has to match the
 * stored key letter for letter, "minit" included, or that preference is not covered.
 */
#include "games/ludo/owned_prefs.h"

#include "games/ludo/ludo_sound_manager.h"
#include "services/house_ads/owned_keys.h"

namespace ludo {

void RegisterOwnedPrefs() {
    for (const std::string& key :
         {LudoSoundManager::PREFS_SOUNDSTATUS, LudoSoundManager::PREFS_MUSICSTATUS,
          LudoSoundManager::PREFS_VIBRATIONSTATUS})
        services::AddOwnedKey(key);
    // The second front-end's choices, coins and daily-bonus claim.
    for (const char* key : {"GameType", "NoOfPlayers", "PlayerColor", "player1name", "player2name", "player3name",
                            "player4name", "music", "sound", "ludomainscore", "year", "month", "day", "hour",
                            "minit", "second"})
        services::AddOwnedKey(key);
}

}  // namespace ludo
