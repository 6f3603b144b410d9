/*
 * Binds each persistent value to a key and a default in one shared store, then ties the sound
 * setting to an update call. Init has to run before the values are used, as they are null until
 * then.
 */
#include "games/maze/player_account.h"

#include "engine/core/type_builder.h"

namespace maze {

PA_DEFINE_TYPE(PlayerAccount, "PlayerAccount", "maze.PlayerAccount") {
    // Registered by name because PostInit invokes it through this string, so the two must match.
    b.Method("UpdateSound", &PlayerAccount::UpdateSound);
    b.Method("Reset", &PlayerAccount::Reset);
}

void PlayerAccount::Init() {
    // The values get a raw pointer to the store. The base class owns it and is destroyed after
    // these members, so it outlives them.
    toolkit::DataStorage* s = _dataStorage.get();
    ThemesAttentionMarkerDisplay = std::make_unique<toolkit::StoredBoolValue>("ThemesAttentionMarkerDisplayed", s, true);
    CurrentLevel = std::make_unique<toolkit::StoredIntValue>("CurrentLevel", s, 0);
    // The key differs from the member's name. Changing a key would lose the value players have
    // stored under it.
    ActualGamePoints = std::make_unique<toolkit::StoredIntValue>("TotalScoreLevel", s, 0);
    BestGamePoints = std::make_unique<toolkit::StoredIntValue>("BestGamePoints", s, 0);
    IsSfxOn = std::make_unique<toolkit::StoredBoolValue>("IsSfxOn", s, false);
    IsVibroOn = std::make_unique<toolkit::StoredBoolValue>("IsVibroOn", s, true);
    IsDarkModeOn = std::make_unique<toolkit::StoredBoolValue>("IsDarkModeOn", s, false);
    IsAndroidRated = std::make_unique<toolkit::StoredBoolValue>("IsAndroidRated", s, false);
    AppsflyerWaitLaunchPerformed = std::make_unique<toolkit::StoredBoolValue>("AppsflyerWaitLaunchPerformed", s, false);
    StoredThemeId = std::make_unique<toolkit::StoredStringValue>("StoredThemeId", s, "");
    engine::Log::Info("PlayerAccount:: Init: level " + std::to_string(CurrentLevel->Value()));
    PostInit();
}

void PlayerAccount::PostInit() {
    IsSfxOn->OnValueChangedEvent.AddListener([this] { engine::World::Current().Invoke(this, "UpdateSound", 0); });
    engine::World::Current().Invoke(this, "UpdateSound", 0);
}

void PlayerAccount::Reset() {
    CurrentLevel->Reset();
    ActualGamePoints->Reset();
    BestGamePoints->Reset();
    IsSfxOn->Reset();
    IsVibroOn->Reset();
    IsDarkModeOn->Reset();
    IsAndroidRated->Reset();
    StoredThemeId->Reset();
    AppsflyerWaitLaunchPerformed->Reset();
}

}  // namespace maze
