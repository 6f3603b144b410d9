/*
 * Decides which hub entries show a lock overlay. The stored unlock string holds one character per
 * game, '0' meaning locked, and a global switch in MainAll can turn all locking off. Reads and
 * writes both pass through PadUnlockString, so callers can index by game position.
 */
#include "services/hub/check_unlock_mini_game.h"

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "services/hub/main_all.h"
#include "services/hub/unlock_string.h"

namespace services {

PA_DEFINE_TYPE(CheckUnlockMiniGame, "CheckUnlockMiniGame", "services.CheckUnlockMiniGame") {
    b.Field("_MiniGame", &CheckUnlockMiniGame::_MiniGame);
    b.Method("UpdateIsUnlockMiniGame", &CheckUnlockMiniGame::UpdateIsUnlockMiniGame);
}

std::string CheckUnlockMiniGame::_IsUnlockMiniGame() {
    return PadUnlockString(engine::Prefs::GetString(kUnlockMiniKey, kDefaultUnlockMini));
}

void CheckUnlockMiniGame::Set_IsUnlockMiniGame(const std::string& value) {
    engine::Prefs::SetString(kUnlockMiniKey, PadUnlockString(value));
}

void CheckUnlockMiniGame::Start() { UpdateIsUnlockMiniGame(); }

void CheckUnlockMiniGame::UpdateIsUnlockMiniGame() {
    const bool gating = MainAll::_isLockAllGame();
    const std::string unlock = _IsUnlockMiniGame();
    for (size_t i = 0; i < _MiniGame.size(); ++i) {
        engine::GameObject* entry = _MiniGame[i].Get();
        // Child 1 has to stay the overlay in every entry; an entry without one is logged and
        // skipped, and the rest are still updated.
        engine::Transform* overlay = entry ? entry->transform()->GetChild(1) : nullptr;
        if (!overlay) {
            engine::Log::Warning(engine::Concat("Hub entry ", i, " has no lock overlay"));
            continue;
        }
        // A position past the end counts as unlocked. With gating on, a string starting "110"
        // leaves entries 0 and 1 open and locks entry 2.
        const bool locked = gating && i < unlock.size() && unlock[i] == '0';
        overlay->gameObject()->SetActive(locked);
    }
}

}  // namespace services
