#pragma once
// The thin layer through which stored values read and write the preferences
// store: strings, ints and floats as they are, bools as the int 1 or 0.
#include <cstdint>
#include <string>

namespace toolkit {

class DataStorage {
  public:
    std::string GetValue(const std::string& key, const std::string& defaultValue) const;
    std::string GetValue(const std::string& key, const char* defaultValue) const {
        return GetValue(key, std::string(defaultValue));
    }
    int GetValue(const std::string& key, int defaultValue) const;
    float GetValue(const std::string& key, float defaultValue) const;
    // True only when the stored int is exactly 1.
    bool GetValue(const std::string& key, bool defaultValue) const;
    // A float entry read and truncated toward zero.
    int64_t GetValue(const std::string& key, int64_t defaultValue) const;

    void SetValue(const std::string& key, const std::string& value);
    void SetValue(const std::string& key, const char* value) { SetValue(key, std::string(value)); }
    void SetValue(const std::string& key, int value);
    void SetValue(const std::string& key, float value);
    void SetValue(const std::string& key, bool value);

    // Flushes the store to persistent storage.
    void SaveData();
};

}  // namespace toolkit
