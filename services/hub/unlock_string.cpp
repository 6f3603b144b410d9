/*
 * Reads and writes the unlock record by position: reading treats a missing position as locked,
 * while writing pads first.
 */
#include "services/hub/unlock_string.h"

namespace services {

std::string PadUnlockString(std::string stored) {
    std::string fallback = kDefaultUnlockMini;
    // A stored "111" keeps its three characters and takes the default's from position 3 on.
    if (stored.size() < fallback.size()) stored += fallback.substr(stored.size());
    return stored;
}

bool IsUnlockedAt(const std::string& unlock, int index) {
    if (index < 0 || index >= static_cast<int>(unlock.size())) return false;
    return unlock[index] != '0';
}

std::string WithUnlocked(std::string unlock, int index) {
    unlock = PadUnlockString(std::move(unlock));
    if (index >= 0 && index < static_cast<int>(unlock.size())) unlock[index] = '1';
    return unlock;
}

}  // namespace services
