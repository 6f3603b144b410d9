/*
 * Keeps the game's settings as a JSON document in memory and the board saves as two text slots,
 * all on top of `engine::Prefs`. `Load` parses the stored document, mends what fails its checks
 * and must run before the typed getters can return stored values. The setters change the document
 * in memory, `Set` writes it to the preferences and `Save` flushes them. The board slots bypass
 * the document: their methods read and write the preferences directly.
 */
#include "games/lines/lines_settings.h"

#include <algorithm>
#include <array>

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "games/lines/stored_number.h"

namespace lines {
namespace {

using engine::json::Value;

// These lists decide which texts survive `Load`; a stored value outside them is replaced by the
// default. A new table or skin has to be added here as well as in the menu's own lists.
constexpr std::array<std::string_view, 3> kInitCommands = {kInitNewGame, kInitContinue,
                                                           kInitTryAgain};
constexpr std::array<std::string_view, 3> kTables = {"standard", "checker", "dark"};
constexpr std::array<std::string_view, 3> kBallSkins = {"standard", "slick", "gem"};
constexpr std::array<std::string_view, 2> kBooleans = {"true", "false"};

// Compares exactly, including case, and turns down anything that is not a string.
template <size_t N>
bool IsOneOf(const Value& v, const std::array<std::string_view, N>& allowed) {
    if (!v.is_string()) return false;
    const auto& text = v.get_ref<const std::string&>();
    return std::find(allowed.begin(), allowed.end(), text) != allowed.end();
}

// The score is kept as text, so a JSON number such as 120 fails here and is mended to "0", as is a
// negative score.
bool IsHighScore(const Value& v) {
    if (!v.is_string()) return false;
    const auto score = ReadStoredWhole(v);
    return score && *score >= 0;
}

// Both ends are allowed: "0" and "1" pass, while "1.5" is mended to "1".
bool IsVolume(const Value& v) {
    if (!v.is_string()) return false;
    const auto volume = ReadStoredDecimal(v);
    return volume && *volume >= 0.0 && *volume <= 1.0;
}

// Looks a member up without creating it, unlike `operator[]` on a mutable document. The pointer
// refers into `doc` and should not be kept across changes to it.
const Value* Member(const Value& doc, const char* key) {
    if (!doc.is_object()) return nullptr;
    const auto it = doc.find(key);
    return it == doc.end() ? nullptr : &*it;
}

std::string TextOr(const Value& doc, const char* key, std::string_view fallback) {
    const Value* v = Member(doc, key);
    return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

void Mended(const char* key, const char* why) {
    engine::Log::Warning(engine::Concat("Lines settings: \"", key, "\" ", why, "; default used"));
}

// Puts every member the game reads back into a usable shape; true when
// anything changed. Missing "balls" and "first click gem" are left to Load.
bool MendSettings(Value& doc) {
    bool changed = false;
    // Leaves a member alone only if it is both present and valid. The two failures differ just in
    // the logged reason; either way the fallback is written and `changed` tells `Load` to store
    // the result.
    const auto mend = [&](const char* key, bool valid, Value fallback) {
        const bool present = doc.contains(key);
        if (present && valid) return;
        Mended(key, present ? "is not valid" : "is missing");
        doc[key] = std::move(fallback);
        changed = true;
    };
    const auto validWhenPresent = [&](const char* key, auto&& check) {
        const Value* v = Member(doc, key);
        return v != nullptr && check(*v);
    };
    mend("game init command",
         validWhenPresent("game init command",
                          [](const Value& v) { return IsOneOf(v, kInitCommands); }),
         kInitNewGame);
    mend("high-score", validWhenPresent("high-score", IsHighScore), "0");

    // The `contains` test comes first because `doc["sound"]` would add an empty member and hide
    // that it was missing.
    Value* sound = doc.contains("sound") ? &doc["sound"] : nullptr;
    // Without an object here the whole member is replaced; otherwise only "effects" is mended and
    // other members of "sound" are kept.
    if (sound == nullptr || !sound->is_object()) {
        Mended("sound", sound == nullptr ? "is missing" : "is not an object");
        doc["sound"] = Value::object({{"effects", "1"}});
        changed = true;
    } else if (!sound->contains("effects") || !IsVolume((*sound)["effects"])) {
        Mended("sound/effects", sound->contains("effects") ? "is not valid" : "is missing");
        (*sound)["effects"] = "1";
        changed = true;
    }

    mend("table", validWhenPresent("table", [](const Value& v) { return IsOneOf(v, kTables); }),
         "standard");
    // Absence is no fault for this member and the next, so only a present but wrong value is
    // mended and logged.
    if (doc.contains("balls") && !IsOneOf(doc["balls"], kBallSkins)) {
        Mended("balls", "is not valid");
        doc["balls"] = "standard";
        changed = true;
    }
    if (doc.contains("first click gem") && !IsOneOf(doc["first click gem"], kBooleans)) {
        Mended("first click gem", "is not valid");
        doc["first click gem"] = "true";
        changed = true;
    }
    return changed;
}

}  // namespace

// These values have to pass the checks in `MendSettings`, or the next `Load` would log and replace
// them.
Value DefaultSettings() {
    Value doc = Value::object();
    doc["game init command"] = kInitNewGame;
    doc["high-score"] = "0";
    doc["sound"] = Value::object({{"effects", "1"}});
    doc["table"] = "standard";
    return doc;
}

void LinesSettingsStore::Load() {
    if (engine::Prefs::HasKey(kSettingsKey)) {
        std::string error;
        auto parsed = engine::json::Parse(engine::Prefs::GetString(kSettingsKey), &error);
        // Text that parses to something other than an object, such as a list, is treated like text
        // that does not parse: all settings go back to defaults.
        if (!parsed || !parsed->is_object()) {
            engine::Log::Warning(engine::Concat(
                "Lines settings damaged (", parsed ? "not an object" : error, "); defaults used"));
            settings = DefaultSettings();
            Set();
        } else {
            settings = std::move(*parsed);
            // A document that needed no mending is not written back.
            if (MendSettings(settings)) Set();
        }
    } else {
        settings = DefaultSettings();
        Set();
    }
    // Runs after the `Set` calls above, so these two defaults reach the preferences only with a
    // later `Set`.
    if (!settings.contains("balls")) settings["balls"] = "standard";
    if (!settings.contains("first click gem")) settings["first click gem"] = "true";
}

void LinesSettingsStore::Set() {
    engine::Prefs::SetString(kSettingsKey, engine::json::WriteSpaced(settings));
}

void LinesSettingsStore::Save() { engine::Prefs::Save(); }

bool LinesSettingsStore::IsHaveLastSave() const { return engine::Prefs::HasKey(kLastSaveKey); }

// History is one step deep. After saving A, B and C, "lastSave" holds C and "undoSave" holds B; A
// is gone. The copy must come before the overwrite.
void LinesSettingsStore::SetLastSave(const std::string& lastSave) {
    if (engine::Prefs::HasKey(kLastSaveKey)) {
        engine::Prefs::SetString(kUndoSaveKey, engine::Prefs::GetString(kLastSaveKey));
    }
    engine::Prefs::SetString(kLastSaveKey, lastSave);
}

std::optional<std::string> LinesSettingsStore::GetLastSave() const {
    if (!engine::Prefs::HasKey(kLastSaveKey)) return std::nullopt;
    return engine::Prefs::GetString(kLastSaveKey);
}

// "undoSave" stays in place, so a second call returns the same board again unless `DelUndoSave` or
// a new `SetLastSave` comes between.
std::optional<std::string> LinesSettingsStore::GetUndoSave() {
    auto undo = PeekUndoSave();
    if (undo) engine::Prefs::SetString(kLastSaveKey, *undo);
    return undo;
}

std::optional<std::string> LinesSettingsStore::PeekUndoSave() const {
    if (!engine::Prefs::HasKey(kUndoSaveKey)) return std::nullopt;
    return engine::Prefs::GetString(kUndoSaveKey);
}

// Both slots go together: the next `SetLastSave` finds no "lastSave" to copy, so an "undoSave"
// left behind would belong to the old board.
void LinesSettingsStore::DelLastSave() {
    engine::Prefs::DeleteKey(kLastSaveKey);
    engine::Prefs::DeleteKey(kUndoSaveKey);
}

void LinesSettingsStore::DelUndoSave() { engine::Prefs::DeleteKey(kUndoSaveKey); }

std::string LinesSettingsStore::InitCommand() const {
    return TextOr(settings, "game init command", kInitNewGame);
}

void LinesSettingsStore::SetInitCommand(std::string_view command) {
    settings["game init command"] = std::string(command);
}

// Repeats the checks made in `Load` because `settings` is public and can be changed in memory at
// any time.
int64_t LinesSettingsStore::HighScore() const {
    const Value* v = Member(settings, "high-score");
    const auto score = v ? ReadStoredWhole(*v) : std::nullopt;
    return score && *score >= 0 ? *score : 0;
}

void LinesSettingsStore::SetHighScore(int64_t score) {
    settings["high-score"] = std::to_string(score);
}

float LinesSettingsStore::EffectsVolume() const {
    const Value* sound = Member(settings, "sound");
    const Value* effects = sound ? Member(*sound, "effects") : nullptr;
    const auto volume = effects ? ReadStoredDecimal(*effects) : std::nullopt;
    if (!volume || *volume < 0.0 || *volume > 1.0) return 1.0f;
    return static_cast<float>(*volume);
}

void LinesSettingsStore::SetEffectsVolume(float volume) {
    // The next line indexes "sound" by key, so a missing or wrongly typed member is first made an
    // empty object.
    if (!settings["sound"].is_object()) settings["sound"] = Value::object();
    settings["sound"]["effects"] = engine::json::FormatFloat(volume);
}

std::string LinesSettingsStore::Table() const { return TextOr(settings, "table", "standard"); }

// The text is not checked here, so callers must pass a name from `kTables`; another one would be
// mended to "standard" at the next `Load`.
void LinesSettingsStore::SetTable(std::string_view table) {
    settings["table"] = std::string(table);
}

std::string LinesSettingsStore::Balls() const { return TextOr(settings, "balls", "standard"); }

void LinesSettingsStore::SetBalls(std::string_view balls) {
    settings["balls"] = std::string(balls);
}

// A missing or non-string value counts as true, but any string other than "true" counts as false.
bool LinesSettingsStore::FirstClickGem() const {
    return TextOr(settings, "first click gem", "true") == "true";
}

void LinesSettingsStore::SetFirstClickGem(bool first) {
    settings["first click gem"] = first ? "true" : "false";
}

std::string JsonToString(const Value* value) {
    return value ? engine::json::WriteIndented(*value, 3) : "null";
}

}  // namespace lines
