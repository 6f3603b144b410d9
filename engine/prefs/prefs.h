#pragma once
// The game-facing preferences: typed get/set with defaults over the installed
// store. Writes are visible at once; the frame loop commits them once a frame.
#include <memory>
#include <string>

#include "engine/prefs/prefs_store.h"

namespace engine {

class Prefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Flushes to permanent storage now.
    static void Save();

    // Replaces the backing store (a memory store is installed by default).
    static void Install(std::unique_ptr<PrefsStore> store);
    static PrefsStore& Store();
};

}  // namespace engine
