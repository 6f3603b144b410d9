/*
 * Maps typed reads and writes onto the preferences store and keeps no state of its own. The
 * overload is picked by the type of the default or value, so a key should be read with the type it
 * was written with.
 */
#include "toolkit/data_storage.h"

#include "engine/prefs/prefs.h"

namespace toolkit {

std::string DataStorage::GetValue(const std::string& key, const std::string& defaultValue) const {
    return engine::Prefs::GetString(key, defaultValue);
}
int DataStorage::GetValue(const std::string& key, int defaultValue) const {
    return engine::Prefs::GetInt(key, defaultValue);
}
float DataStorage::GetValue(const std::string& key, float defaultValue) const {
    return engine::Prefs::GetFloat(key, defaultValue);
}
bool DataStorage::GetValue(const std::string& key, bool defaultValue) const {
    // The default becomes 1 or 0 first, so a missing key gives it back unchanged.
    return engine::Prefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}
int64_t DataStorage::GetValue(const std::string& key, int64_t defaultValue) const {
    // The default passes through float as well, which holds every whole number exactly only up to
    // 16777216.
    return static_cast<int64_t>(engine::Prefs::GetFloat(key, static_cast<float>(defaultValue)));
}
void DataStorage::SetValue(const std::string& key, const std::string& value) { engine::Prefs::SetString(key, value); }
void DataStorage::SetValue(const std::string& key, int value) { engine::Prefs::SetInt(key, value); }
void DataStorage::SetValue(const std::string& key, float value) { engine::Prefs::SetFloat(key, value); }
void DataStorage::SetValue(const std::string& key, bool value) { engine::Prefs::SetInt(key, value ? 1 : 0); }
void DataStorage::SaveData() { engine::Prefs::Save(); }

}  // namespace toolkit
