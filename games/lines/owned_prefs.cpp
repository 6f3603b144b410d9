/*
 * Adds the settings, last-save and undo-save keys to the house-ads owned-key list.
 */
#include "games/lines/owned_prefs.h"

#include "games/lines/lines_settings.h"
#include "services/house_ads/owned_keys.h"

namespace lines {

void RegisterOwnedPrefs() {
    for (const char* key : {kSettingsKey, kLastSaveKey, kUndoSaveKey}) services::AddOwnedKey(key);
}

}  // namespace lines
