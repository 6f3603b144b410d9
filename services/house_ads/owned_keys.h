#pragma once
// Preference keys the system itself owns. A downloaded catalogue record may
// not name one of them as its key, or a remote text could read or overwrite
// the player's own values.
#include <string>

namespace services {

bool IsSystemOwnedKey(const std::string& key);
// Games and services add their tables at install, next to the keys they
// write; exact keys or prefixes ("skin_").
void AddOwnedKey(const std::string& key);
void AddOwnedKeyPrefix(const std::string& prefix);

}  // namespace services
