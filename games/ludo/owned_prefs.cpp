#include "games/ludo/owned_prefs.h"

#include "games/ludo/ludo_sound_manager.h"
#include "services/house_ads/owned_keys.h"

namespace ludo {

void RegisterOwnedPrefs() {
    for (const std::string& key :
         {LudoSoundManager::PREFS_SOUNDSTATUS, LudoSoundManager::PREFS_MUSICSTATUS,
          LudoSoundManager::PREFS_VIBRATIONSTATUS})
        services::AddOwnedKey(key);
}

}  // namespace ludo
