/*
 * Keeps one progress record in memory and converts it to and from JSON for storage on disk. The
 * score, completion and booster tables are optional: the mutable accessors create them on demand,
 * while the const queries answer with zero, false or nothing and create none. Setters change
 * memory and queue a save, and SaveQueued() later writes the whole record if one is pending;
 * booster changes do both steps at once. The selected level is the exception, since its getter and
 * setter go through the engine preferences.
 */
#include "games/blocklight/player_data.h"

#include <algorithm>
#include <memory>

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "games/blocklight/file_manager.h"

namespace blocklight {

using engine::json::Value;
using Key = PlayerData::PlayerDataIntValues;

namespace {
// Owns the single record. The function-local static is built on first use, so it does not depend
// on initialization order between source files.
std::unique_ptr<PlayerData>& Slot() {
    static std::unique_ptr<PlayerData> record;
    return record;
}
// FromJson() walks this list to restore values. A key left out here would still be written by
// ToJson() but dropped on the next load.
constexpr Key kAllKeys[] = {Key::SoundEnabled,        Key::MusicEnabled,         Key::VibrateEnabled,
                            Key::Game_OrhtographicMax, Key::Game_OrhtographicMin, Key::Ingame_Points,
                            Key::Ingame_JumpCount,    Key::UnlockedLevelIdx,     Key::SelectedLevelIdx,
                            Key::ShowControlsTutorial, Key::ShowLevel10Popup};
// Also drives loading: a booster has to be listed here for its saved entry to be read.
constexpr BoosterType kAllBoosters[] = {BoosterType::MagicHat, BoosterType::SpringShoes, BoosterType::MetalBoots};
}  // namespace

// These strings are the keys of the saved booster table, so renaming one makes existing saves lose
// that booster's entry.
const char* BoosterName(BoosterType type) {
    switch (type) {
        case BoosterType::MagicHat: return "MagicHat";
        case BoosterType::SpringShoes: return "SpringShoes";
        case BoosterType::MetalBoots: return "MetalBoots";
    }
    return "MagicHat";
}

// The names are part of the save format. Keep even the odd spellings, because a corrected one
// would no longer match stored files.
const char* PlayerData::KeyName(Key key) {
    switch (key) {
        case Key::SoundEnabled: return "SoundEnabled";
        case Key::MusicEnabled: return "MusicEnabled";
        case Key::VibrateEnabled: return "VibrateEnabled";
        case Key::Game_OrhtographicMax: return "Game_OrhtographicMax";
        case Key::Game_OrhtographicMin: return "Game_OrhtographicMin";
        case Key::Ingame_Points: return "Ingame_Points";
        case Key::Ingame_JumpCount: return "Ingame_JumpCount";
        case Key::UnlockedLevelIdx: return "UnlockedLevelIdx";
        case Key::SelectedLevelIdx: return "SelectedLevelIdx";
        case Key::ShowControlsTutorial: return "ShowControlsTutorial";
        case Key::ShowLevel10Popup: return "ShowLevel10Popup";
    }
    return "";
}

// Creates a default record when there is none; it does not read the disk.
PlayerData& PlayerData::Instance() {
    if (!Slot()) Slot() = std::make_unique<PlayerData>();
    return *Slot();
}

// Destroys the record, so references obtained earlier from Instance() dangle. The next Instance()
// call starts again from defaults.
void PlayerData::ResetInstance() { Slot().reset(); }

// A read can insert: the first fallback for a missing key is stored and wins from then on.
// GetValue(k, 5) followed by GetValue(k, 9) returns 5 both times. The insertion queues no save and
// raises no event.
int PlayerData::GetValue(Key key, int fallback) {
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(key, fallback).first;
    return it->second;
}

// The value is stored before the event is raised, so listeners that read it back see the new one.
// The event fires even when the value is unchanged.
void PlayerData::SetValue(Key key, int value) {
    values_[key] = value;
    QueueSaveData();
    OnValueChanged.Raise();
}

int PlayerData::selectedLevelIdx() const { return engine::Prefs::GetInt(_level1, 0); }

void PlayerData::set_selectedLevelIdx(int value) {
    // With 10 levels, 12 becomes 9 and -3 becomes 0. While the level count is still 0 there is no
    // upper bound to apply, so only negatives are corrected.
    int clamped = levelCount > 0 ? std::clamp(value, 0, levelCount - 1) : std::max(0, value);
    engine::Prefs::SetInt(_level1, clamped);
    // Selecting a level can raise the unlocked index but not lower it. The preference is written
    // first because an unset unlocked index falls back to it; the two are then equal, and >=
    // rather than > makes the value get stored properly.
    if (clamped >= unlockedLevelIdx()) set_unlockedLevelIdx(clamped);
}

int PlayerData::unlockedLevelIdx() { return GetValue(Key::UnlockedLevelIdx, selectedLevelIdx()); }

void PlayerData::set_unlockedLevelIdx(int value) {
    // With no levels the upper bound below would be -1, and std::clamp is undefined when the
    // bounds are reversed. Beyond this check the setter assigns freely, so it can also lower the
    // index.
    if (levelCount <= 1) return;
    SetValue(Key::UnlockedLevelIdx, std::clamp(value, 0, levelCount - 1));
}

// This accessor and the two after it create their table when called. That shows in the save file,
// where an untouched table is null and an empty one is {}, so use the const queries for plain
// reads.
std::map<int, HighscoreData>& PlayerData::LevelHighscores() {
    if (!highscores_) highscores_.emplace();
    return *highscores_;
}
std::map<int, int>& PlayerData::CompletionPercentages() {
    if (!completion_) completion_.emplace();
    return *completion_;
}
std::map<BoosterType, BoosterInfo>& PlayerData::BoosterData2() {
    if (!boosters_) boosters_.emplace();
    return *boosters_;
}

// Returns a copy, so changing the result does not alter the record.
std::optional<HighscoreData> PlayerData::GetLevelHighscore(int level) const {
    if (!highscores_) return std::nullopt;
    auto it = highscores_->find(level);
    if (it == highscores_->end()) return std::nullopt;
    return it->second;
}

// Score and stars are kept as separate bests. With {50, 3} stored, a run of 80 points and 2 stars
// leaves {80, 3} and reports only a new score.
SetHighscoreResult PlayerData::SetHighscore(int level, int score, int stars) {
    SetHighscoreResult r;
    auto& map = LevelHighscores();
    auto it = map.find(level);
    if (it == map.end()) {
        map[level] = HighscoreData{score, stars};
        // A first result counts as new in both respects, even with zero points or stars.
        r = {true, true};
    } else {
        // The comma operator places both assignments under the if; splitting them into two
        // statements requires braces.
        if (score > it->second.score) it->second.score = score, r.newScore = true;
        if (stars > it->second.stars) it->second.stars = stars, r.newStars = true;
    }
    QueueSaveData();
    return r;
}

int PlayerData::GetHighestHighscore() const {
    int best = 0;
    if (highscores_)
        for (auto& [level, h] : *highscores_) best = std::max(best, h.score);
    return best;
}

int PlayerData::TotalStarsAllLevels() const {
    int total = 0;
    if (highscores_)
        for (auto& [level, h] : *highscores_) total += h.stars;
    return total;
}

int PlayerData::GetCompletionPercentage(int level) const {
    if (!completion_) return 0;
    auto it = completion_->find(level);
    return it == completion_->end() ? 0 : it->second;
}

// The percentage comes first and the level second, the reverse of SetHighscore(). A later lower
// value is ignored: 40 after 70 leaves 70. The range is not checked.
void PlayerData::SetCompletionPercentage(int p, int level) {
    auto& map = CompletionPercentages();
    auto it = map.find(level);
    if (it == map.end()) map[level] = p;
    else if (p > it->second) it->second = p;
    QueueSaveData();
}

// Counts the unbroken run from level 0, not the highest key. Scores on levels 0, 1 and 3 give 1,
// and no score on level 0 gives -1.
int PlayerData::GetHighestLevelIndexWithHighscore() const {
    int i = -1;
    while (GetLevelHighscore(i + 1)) ++i;
    return i;
}

void PlayerData::RefreshUnlockedLevel() {
    int i = GetHighestLevelIndexWithHighscore();
    if (i == -1) return;
    // The level after the last one scored, capped at the final level: with 5 levels, a run ending
    // at index 4 gives min(5, 4) = 4. The inner max keeps the cap at 0 when there are no levels.
    int target = std::min(i + 1, std::max(0, levelCount - 1));
    set_unlockedLevelIdx(target);
    set_selectedLevelIdx(target);
    SaveQueued();
}

void PlayerData::UnlockAllLevels() {
    // Placeholder results fill the gaps, so RefreshUnlockedLevel() later finds an unbroken run.
    // Better scores or stars already stored are kept.
    for (int i = 0; i < levelCount; ++i) SetHighscore(i, 10, 1);
    set_selectedLevelIdx(levelCount - 1);
    set_unlockedLevelIdx(levelCount - 1);
    SaveQueued();
}

// ---- boosters ----

bool PlayerData::IsBoosterUnlocked(BoosterType type) const {
    if (!boosters_) return false;
    auto it = boosters_->find(type);
    return it != boosters_->end() && it->second.isUnlocked;
}

// Writes to disk right away, so a charge that was spent or granted does not wait for a later
// SaveQueued() call.
void PlayerData::BoosterChanged() {
    QueueSaveData();
    SaveQueued();
}

void PlayerData::SetBoosterUnlock(BoosterType type, bool unlocked) {
    BoosterData2()[type].isUnlocked = unlocked;  // creates the entry when missing
    BoosterChanged();
}

// Creates the entry when missing, unlike the two regular-charge methods below, which ignore a
// booster that has no entry.
void PlayerData::AddMandatoryBoosterCharges(BoosterType type, int n) {
    BoosterData2()[type].mandatoryCharges += n;
    BoosterChanged();
}

void PlayerData::AddRegularBoosterCharges(BoosterType type, int n) {
    auto& map = BoosterData2();
    auto it = map.find(type);
    if (it == map.end()) return;
    it->second.regularCharges += n;
    BoosterChanged();
}

// Replaces only the regular charges; mandatory ones stay as they are.
void PlayerData::SetBoosterCharges(BoosterType type, int n) {
    auto& map = BoosterData2();
    auto it = map.find(type);
    if (it == map.end()) return;
    it->second.regularCharges = n;
    BoosterChanged();
}

int PlayerData::GetMandatoryBoosterAmmount(BoosterType type) const {
    if (!boosters_) return 0;
    auto it = boosters_->find(type);
    return it == boosters_->end() ? 0 : it->second.mandatoryCharges;
}
int PlayerData::GetRegularBoosterAmmount(BoosterType type) const {
    if (!boosters_) return 0;
    auto it = boosters_->find(type);
    return it == boosters_->end() ? 0 : it->second.regularCharges;
}
int PlayerData::GetTotalBoosterAmmount(BoosterType type) const {
    return GetMandatoryBoosterAmmount(type) + GetRegularBoosterAmmount(type);
}

// Fails without changing or saving anything when the booster is missing, locked or short of
// charges. Mandatory charges go first: from 1 mandatory and 3 regular, two calls with n = 1 leave
// 0 and 3, then 0 and 2.
bool PlayerData::ConsumeBooster(BoosterType type, int n) {
    if (!boosters_) return false;
    auto it = boosters_->find(type);
    if (it == boosters_->end() || !it->second.isUnlocked) return false;
    BoosterInfo& b = it->second;
    if (b.mandatoryCharges + b.regularCharges < n) return false;
    if (b.mandatoryCharges >= n) b.mandatoryCharges -= n;
    else b.regularCharges -= n;
    BoosterChanged();
    return true;
}

// ---- saving ----

std::string PlayerData::FilePath() { return FileManager::DataFile("/userData.dat"); }
std::string PlayerData::GameDataPath() { return FileManager::DataFile("/gameData.dat"); }

void PlayerData::SaveQueued() {
    if (!saveQueued) return;
    SaveData();
    // Cleared only after SaveData() returns, so an exception thrown there leaves the save pending
    // for the next call.
    saveQueued = false;
}

// LoadFromFile() passes the same final argument, so change the two together.
void PlayerData::SaveData() { FileManager::SaveFile(FilePath(), ToJson(), true); }

void PlayerData::SaveGameData() { FileManager::SaveFile(GameDataPath(), Value::object(), true); }

// Tables that were never created are written as null. FromJson() accepts only objects for them, so
// they are still absent after a reload.
Value PlayerData::ToJson() const {
    Value o = Value::object();
    if (highscores_) {
        Value m = Value::object();
        // JSON object keys are strings, so level 12 is stored as "12" and turned back into a
        // number on load.
        for (auto& [level, h] : *highscores_) m[std::to_string(level)] = Value{{"score", h.score}, {"stars", h.stars}};
        o["levelHighscores"] = std::move(m);
    } else {
        o["levelHighscores"] = nullptr;
    }
    if (completion_) {
        Value m = Value::object();
        for (auto& [level, p] : *completion_) m[std::to_string(level)] = p;
        o["completionPercentages"] = std::move(m);
    } else {
        o["completionPercentages"] = nullptr;
    }
    if (boosters_) {
        Value m = Value::object();
        for (auto& [type, b] : *boosters_)
            m[BoosterName(type)] = Value{{"mandatoryCharges", b.mandatoryCharges},
                                         {"regularCharges", b.regularCharges},
                                         {"isUnlocked", b.isUnlocked}};
        o["boosterScores"] = std::move(m);
    } else {
        o["boosterScores"] = nullptr;
    }
    o["skins"] = nullptr;
    o["game_OrthographicMax"] = game_OrthographicMax;
    o["game_OrthographicMin"] = game_OrthographicMin;
    o["game_OrthographicZoomSpeed"] = game_OrthographicZoomSpeed;
    o["game_OrthographicZoomChangeDirectionSpeed"] = game_OrthographicZoomChangeDirectionSpeed;
    o["game_DampeningX"] = game_DampeningX;
    o["game_DampeningY"] = game_DampeningY;
    o["autoZoomToShow"] = autoZoomToShow;
    o["wonLastGame"] = wonLastGame;
    o["useStraightJumping"] = useStraightJumping;
    o["usePlayerCenterJumping"] = usePlayerCenterJumping;
    o["useJumpThroughWalls"] = useJumpThroughWalls;
    Value values = Value::object();
    for (auto& [key, v] : values_) values[KeyName(key)] = v;
    o["values"] = std::move(values);
    // Written from the preferences, but FromJson() does not read it back; loading a record leaves
    // the current selection alone.
    o["selectedLevelIdx"] = selectedLevelIdx();
    return o;
}

namespace {
// Takes whole numbers only: a missing key, null, 3.5 or "3" all give the fallback.
int IntOr(const Value& o, const char* key, int fallback) {
    auto it = o.find(key);
    return it != o.end() && it->is_number_integer() ? it->get<int>() : fallback;
}
// Leaves out untouched when the key is missing or has the wrong type, so the defaults of a fresh
// record survive older or damaged files.
template <typename T>
void ReadField(const Value& o, const char* key, T& out) {
    auto it = o.find(key);
    if (it == o.end()) return;
    // Booleans and numbers are checked separately, so a stored 1 does not switch on a bool field.
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) out = it->get<bool>();
    } else {
        if (it->is_number()) out = it->get<T>();
    }
}
// The limit of nine digits keeps the largest key at 999999999, which fits a 32-bit int, so
// std::stoi cannot overflow and throw. Signs, spaces and empty keys are rejected.
bool IsIndex(const std::string& s) {
    return !s.empty() && s.size() < 10 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

// Only a document that is not an object fails as a whole. Below that level, unusable entries are
// skipped or given defaults, so one bad entry does not cost the player the rest.
std::optional<PlayerData> PlayerData::FromJson(const Value& doc) {
    if (!doc.is_object()) {
        engine::Log::Error("Player record: not a JSON object");
        return std::nullopt;
    }
    PlayerData p;
    if (auto it = doc.find("levelHighscores"); it != doc.end() && it->is_object()) {
        auto& map = p.LevelHighscores();
        for (auto& [k, v] : it->items())
            if (IsIndex(k) && v.is_object()) map[std::stoi(k)] = HighscoreData{IntOr(v, "score", 0), IntOr(v, "stars", 0)};
    }
    if (auto it = doc.find("completionPercentages"); it != doc.end() && it->is_object()) {
        auto& map = p.CompletionPercentages();
        for (auto& [k, v] : it->items())
            if (IsIndex(k) && v.is_number_integer()) map[std::stoi(k)] = v.get<int>();
    }
    if (auto it = doc.find("boosterScores"); it != doc.end() && it->is_object()) {
        auto& map = p.BoosterData2();
        // Walks the known boosters instead of the file's keys, so unknown names are dropped. A
        // booster absent from the file gets no entry and reads as locked with no charges.
        for (BoosterType t : kAllBoosters) {
            auto b = it->find(BoosterName(t));
            if (b == it->end() || !b->is_object()) continue;
            BoosterInfo info{IntOr(*b, "mandatoryCharges", 0), IntOr(*b, "regularCharges", 0), false};
            ReadField(*b, "isUnlocked", info.isUnlocked);
            map[t] = info;
        }
    }
    ReadField(doc, "game_OrthographicMax", p.game_OrthographicMax);
    ReadField(doc, "game_OrthographicMin", p.game_OrthographicMin);
    ReadField(doc, "game_OrthographicZoomSpeed", p.game_OrthographicZoomSpeed);
    ReadField(doc, "game_OrthographicZoomChangeDirectionSpeed", p.game_OrthographicZoomChangeDirectionSpeed);
    ReadField(doc, "game_DampeningX", p.game_DampeningX);
    ReadField(doc, "game_DampeningY", p.game_DampeningY);
    ReadField(doc, "autoZoomToShow", p.autoZoomToShow);
    ReadField(doc, "wonLastGame", p.wonLastGame);
    ReadField(doc, "useStraightJumping", p.useStraightJumping);
    ReadField(doc, "usePlayerCenterJumping", p.usePlayerCenterJumping);
    ReadField(doc, "useJumpThroughWalls", p.useJumpThroughWalls);
    // Fills values_ directly instead of calling SetValue(), so loading neither queues a save nor
    // raises change events.
    if (auto it = doc.find("values"); it != doc.end() && it->is_object())
        for (Key k : kAllKeys)
            if (auto v = it->find(KeyName(k)); v != it->end() && v->is_number_integer()) p.values_[k] = v->get<int>();
    return p;
}

// Returns a separate record and leaves the one behind Instance() untouched. An empty result means
// either that no document was loaded or that it was not a JSON object.
std::optional<PlayerData> PlayerData::LoadFromFile(const std::string& path) {
    auto doc = FileManager::LoadFile(path, true);
    if (!doc) return std::nullopt;
    return FromJson(*doc);
}

}  // namespace blocklight
