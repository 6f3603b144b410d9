#pragma once
// The stored unlock string: character i is '1' when game index i is open.
#include <string>

namespace services {

inline constexpr const char* kUnlockMiniKey = "unlockMini";
inline constexpr const char* kDefaultUnlockMini = "1100000000000000000000000";

// A stored string shorter than the default is completed from the default's
// remaining characters, so reads and writes by position stay in range.
std::string PadUnlockString(std::string stored);
bool IsUnlockedAt(const std::string& unlock, int index);
std::string WithUnlocked(std::string unlock, int index);

}  // namespace services
