#pragma once
// The stored logic of `SettingsController`: the settings document kept in
// "settings" and the two board slots "lastSave" and "undoSave". The scene
// component owns one of these and adds the singleton and scene lifetime.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/json.h"

namespace lines {

inline constexpr const char* kSettingsKey = "settings";
inline constexpr const char* kLastSaveKey = "lastSave";
inline constexpr const char* kUndoSaveKey = "undoSave";

inline constexpr const char* kInitNewGame = "new game";
inline constexpr const char* kInitContinue = "continue";
inline constexpr const char* kInitTryAgain = "try again";

// The defaults of a first launch: the four members written at once.
engine::json::Value DefaultSettings();

class LinesSettingsStore {
  public:
    // Fills `settings` from the store. A missing, unreadable or partly wrong
    // document is replaced or mended member by member (logged) and stored;
    // "balls" and "first click gem" are filled in memory only when missing.
    void Load();
    // Writes `settings` to "settings" in the spaced text form.
    void Set();
    // Flushes the preferences store to permanent storage.
    void Save();

    bool IsHaveLastSave() const;
    // The previous "lastSave" (if any) becomes "undoSave" first.
    void SetLastSave(const std::string& lastSave);
    std::optional<std::string> GetLastSave() const;
    // Copies "undoSave" into "lastSave" and returns it; none when missing.
    std::optional<std::string> GetUndoSave();
    // "undoSave" without touching "lastSave".
    std::optional<std::string> PeekUndoSave() const;
    void DelLastSave();
    void DelUndoSave();

    // Typed reads of the document; a value another part left wrong in memory
    // reads as its default.
    std::string InitCommand() const;
    void SetInitCommand(std::string_view command);
    int64_t HighScore() const;
    void SetHighScore(int64_t score);
    float EffectsVolume() const;
    void SetEffectsVolume(float volume);
    std::string Table() const;
    void SetTable(std::string_view table);
    std::string Balls() const;
    void SetBalls(std::string_view balls);
    bool FirstClickGem() const;
    void SetFirstClickGem(bool first);

    // The document other parts change in memory before calling `Set()`.
    engine::json::Value settings = engine::json::Value::object();
};

// "null" for a missing node, else the node's indented text (three spaces).
std::string JsonToString(const engine::json::Value* value);

}  // namespace lines
