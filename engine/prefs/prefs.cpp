/*
 * Routes typed reads and writes to one process-wide store held in a static pointer, which starts
 * as a memory store. Reads fall back to the caller's default, and Save hands over to the store's
 * Commit.
 */
#include "engine/prefs/prefs.h"

#include "engine/log/log.h"

namespace engine {
namespace {

std::unique_ptr<PrefsStore>& Slot() {
    static std::unique_ptr<PrefsStore> store = std::make_unique<MemoryPrefsStore>();
    return store;
}

// Used by the three setters only; a rejected write is logged and dropped, leaving the store
// unchanged.
bool ValidKey(const std::string& key) {
    if (key.empty()) {
        Log::Error("Preference key must not be empty");
        return false;
    }
    return true;
}

// T must be exactly one of PrefValue's alternatives. No conversion takes place: a key holding the
// int 3 read as a float gives the default, not 3.0.
template <typename T>
T GetTyped(const std::string& key, T defaultValue) {
    auto value = Slot()->Get(key);
    if (!value) return defaultValue;
    if (const T* typed = std::get_if<T>(&*value)) return *typed;
    return defaultValue;
}

}  // namespace

std::optional<PrefValue> MemoryPrefsStore::Get(const std::string& key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}
void MemoryPrefsStore::Set(const std::string& key, PrefValue value) { entries_[key] = std::move(value); }
void MemoryPrefsStore::Delete(const std::string& key) { entries_.erase(key); }
void MemoryPrefsStore::DeleteAll() { entries_.clear(); }

int Prefs::GetInt(const std::string& key, int defaultValue) { return GetTyped<int32_t>(key, defaultValue); }
float Prefs::GetFloat(const std::string& key, float defaultValue) { return GetTyped<float>(key, defaultValue); }
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    return GetTyped<std::string>(key, defaultValue);
}
void Prefs::SetInt(const std::string& key, int value) {
    if (ValidKey(key)) Slot()->Set(key, int32_t{value});
}
void Prefs::SetFloat(const std::string& key, float value) {
    if (ValidKey(key)) Slot()->Set(key, value);
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    if (ValidKey(key)) Slot()->Set(key, value);
}
bool Prefs::HasKey(const std::string& key) { return Slot()->Get(key).has_value(); }
void Prefs::DeleteKey(const std::string& key) { Slot()->Delete(key); }
void Prefs::DeleteAll() { Slot()->DeleteAll(); }
void Prefs::Save() { Slot()->Commit(); }

void Prefs::Install(std::unique_ptr<PrefsStore> store) {
    // A null argument installs an empty memory store, so Slot is never null and the other methods
    // can dereference it unchecked. The previous store is destroyed here, which ends the life of
    // references obtained from Store.
    Slot() = store ? std::move(store) : std::make_unique<MemoryPrefsStore>();
}
PrefsStore& Prefs::Store() { return *Slot(); }

}  // namespace engine
