/*
 * Checks how the settings store reads, mends and writes its preference text, how it keeps the last
 * and undo saves, and what the development dump prints. Most tests put a text under the settings
 * key, call Load(), and compare both the getters and the exact stored text. Setters change the
 * store in memory, and Set() writes it out. Load() writes by itself only when the text is absent
 * or damaged. The preferences are shared by the whole process, so the fixture empties them before
 * each test.
 */
#include "games/lines/lines_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/prefs/prefs.h"
#include "games/lines/settings_dump.h"
#include "lines_fixtures.h"

namespace lines {
namespace {

// What Load() itself writes when there is nothing usable. The ball set and the first-click flag
// also have defaults, but those are filled in memory only and are missing here.
constexpr const char* kDefaultsText =
    R"({"game init command":"new game", "high-score":"0", "sound":{"effects":"1"}, "table":"standard"})";

class SettingsTest : public ::testing::Test {
  protected:
    SettingsTest() { engine::Prefs::DeleteAll(); }
    std::string Stored(const char* key) const { return engine::Prefs::GetString(key, "<none>"); }

    LinesSettingsStore store;
};

TEST_F(SettingsTest, FirstLaunchStoresTheFourDefaults) {
    testing::LogCapture log;
    store.Load();
    EXPECT_EQ(Stored(kSettingsKey), kDefaultsText);
    EXPECT_EQ(store.Balls(), "standard");
    EXPECT_TRUE(store.FirstClickGem());
    // An absent key is a normal first launch, not damage, so nothing may be logged.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    // The two filled in at load reach the store with the next write.
    store.Set();
    EXPECT_EQ(Stored(kSettingsKey),
              R"({"game init command":"new game", "high-score":"0", "sound":{"effects":"1"}, )"
              R"("table":"standard", "balls":"standard", "first click gem":"true"})");
}

TEST_F(SettingsTest, StoredChoicesRoundTrip) {
    const std::string text =
        R"({"game init command":"continue", "high-score":"123456789", "sound":{"effects":"0.25"}, )"
        R"("table":"dark", "balls":"gem", "first click gem":"false", "extra":[ 1, 2 ]})";
    engine::Prefs::SetString(kSettingsKey, text);
    testing::LogCapture log;
    store.Load();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    // A valid text is left exactly as it was, and the unknown member "extra" is no reason to
    // rewrite it.
    EXPECT_EQ(Stored(kSettingsKey), text);
    EXPECT_EQ(store.InitCommand(), kInitContinue);
    EXPECT_EQ(store.HighScore(), 123456789);  // a float reading gives 123456792
    EXPECT_FLOAT_EQ(store.EffectsVolume(), 0.25f);
    EXPECT_EQ(store.Table(), "dark");
    EXPECT_EQ(store.Balls(), "gem");
    EXPECT_FALSE(store.FirstClickGem());
    store.Set();
    // Writing back unchanged settings gives the same characters, with the unknown member, the
    // member order and the spacing kept.
    EXPECT_EQ(Stored(kSettingsKey), text);
}

TEST_F(SettingsTest, SettersWriteTheStoredForms) {
    store.Load();
    // The nearest float to 0.7 is about 0.69999999, but the stored form has to be the short "0.7".
    store.SetEffectsVolume(0.7f);
    store.SetHighScore(1500);
    store.SetTable("checker");
    store.SetBalls("slick");
    store.SetFirstClickGem(false);
    store.SetInitCommand(kInitTryAgain);
    store.Set();
    EXPECT_EQ(
        Stored(kSettingsKey),
        R"({"game init command":"try again", "high-score":"1500", "sound":{"effects":"0.7"}, )"
        R"("table":"checker", "balls":"slick", "first click gem":"false"})");
}

// One damaged text and the exact text Load() must leave in its place. The name becomes part of the
// test's name, so it may hold only letters and digits.
struct DamagedSettings {
    const char* name;
    std::string stored;
    std::string mended;
};

class DamagedSettingsText : public SettingsTest,
                            public ::testing::WithParamInterface<DamagedSettings> {};

TEST_P(DamagedSettingsText, MendedWithALogLine) {
    engine::Prefs::SetString(kSettingsKey, GetParam().stored);
    testing::LogCapture log;
    store.Load();
    EXPECT_GE(log.Count(engine::LogLevel::Warning), 1);
    // No Set() is called here: the mended text is already stored when Load() returns.
    EXPECT_EQ(Stored(kSettingsKey), GetParam().mended);
    // Whatever was stored, every read gives a usable value.
    EXPECT_GE(store.HighScore(), 0);
    EXPECT_GE(store.EffectsVolume(), 0.0f);
    EXPECT_LE(store.EffectsVolume(), 1.0f);
}

// A valid text whose values all differ from the defaults, so a member that was reset can be told
// from one that was kept.
const std::string kGood =
    R"({"game init command":"continue", "high-score":"77", "sound":{"effects":"0.5"}, "table":"dark"})";

// Changes the first match only. If the fragment is absent the text comes back unchanged, so a case
// with a mistyped fragment would store plain kGood.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// kGood with one more member at its end.
std::string WithMember(const std::string& member) {
    // Drops the closing brace, appends the member and closes again: ...,"table":"dark"} becomes
    // ...,"table":"dark", "balls":"glass"}.
    return kGood.substr(0, kGood.size() - 1) + ", " + member + "}";
}

// Two kinds of damage. A text that is not a JSON object is replaced by the defaults as a whole. In
// an object only the bad member is reset, so a high score of "-3" becomes "0" while the table
// stays "dark". A volume of "2" becomes "1". A missing sound member is added at the end, after the
// table, which is why SoundMissing spells out its result.
INSTANTIATE_TEST_SUITE_P(
    Texts, DamagedSettingsText,
    ::testing::Values(
        DamagedSettings{"Empty", "", kDefaultsText},
        DamagedSettings{"NotJson", "settings=1", kDefaultsText},
        DamagedSettings{"Truncated", kGood.substr(0, 30), kDefaultsText},
        DamagedSettings{"Array", R"([ "new game" ])", kDefaultsText},
        DamagedSettings{"Number", "42", kDefaultsText},
        DamagedSettings{"CommandNotText", Replace(kGood, R"("continue")", "5"),
                        Replace(kGood, R"("continue")", R"("new game")")},
        DamagedSettings{"UnknownCommand", Replace(kGood, R"("continue")", R"("resume")"),
                        Replace(kGood, R"("continue")", R"("new game")")},
        DamagedSettings{"HighScoreNotNumber", Replace(kGood, R"("77")", R"("lots")"),
                        Replace(kGood, R"("77")", R"("0")")},
        DamagedSettings{"NegativeHighScore", Replace(kGood, R"("77")", R"("-3")"),
                        Replace(kGood, R"("77")", R"("0")")},
        DamagedSettings{"SoundNotObject", Replace(kGood, R"({"effects":"0.5"})", R"("loud")"),
                        Replace(kGood, R"({"effects":"0.5"})", R"({"effects":"1"})")},
        DamagedSettings{"VolumeAboveOne", Replace(kGood, R"("0.5")", R"("2")"),
                        Replace(kGood, R"("0.5")", R"("1")")},
        DamagedSettings{"VolumeNotNumber", Replace(kGood, R"("0.5")", R"("half")"),
                        Replace(kGood, R"("0.5")", R"("1")")},
        DamagedSettings{"VolumeMissing", Replace(kGood, R"({"effects":"0.5"})", "{}"),
                        Replace(kGood, R"({"effects":"0.5"})", R"({"effects":"1"})")},
        DamagedSettings{"UnknownTable", Replace(kGood, R"("dark")", R"("wood")"),
                        Replace(kGood, R"("dark")", R"("standard")")},
        DamagedSettings{"UnknownBalls", WithMember(R"("balls":"glass")"),
                        WithMember(R"("balls":"standard")")},
        DamagedSettings{"GemFlagNotBoolean", WithMember(R"("first click gem":1)"),
                        WithMember(R"("first click gem":"true")")},
        DamagedSettings{"SoundMissing", Replace(kGood, R"( "sound":{"effects":"0.5"},)", ""),
                        R"({"game init command":"continue", "high-score":"77", "table":"dark", )"
                        R"("sound":{"effects":"1"}})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, SlotsShiftOnEverySave) {
    EXPECT_FALSE(store.IsHaveLastSave());
    EXPECT_FALSE(store.GetLastSave());
    EXPECT_FALSE(store.GetUndoSave());
    store.SetLastSave("first");
    // The last slot was empty, so there was nothing to shift into the undo slot.
    EXPECT_FALSE(engine::Prefs::HasKey(kUndoSaveKey));
    store.SetLastSave("second");
    EXPECT_EQ(store.GetLastSave(), "second");
    EXPECT_EQ(store.PeekUndoSave(), "first");

    // Unlike PeekUndoSave(), this getter changes the store: it also copies the undo text over the
    // last save, replacing "second".
    EXPECT_EQ(store.GetUndoSave(), "first");
    EXPECT_EQ(store.GetLastSave(), "first");
    store.SetLastSave("after undo");
    // Saving "after undo" pushed "first" into the undo slot again. Deleting it keeps the same undo
    // from being taken twice, and the next save fills the slot afresh.
    store.DelUndoSave();
    EXPECT_FALSE(store.GetUndoSave());
    store.SetLastSave("next move");
    EXPECT_EQ(store.PeekUndoSave(), "after undo");

    store.DelLastSave();
    EXPECT_FALSE(store.IsHaveLastSave());
    // Deleting the last save clears the undo slot with it.
    EXPECT_FALSE(store.PeekUndoSave());
}

TEST_F(SettingsTest, DevelopmentDumpText) {
    store.Load();
    const std::string expected =
        "settings\n{\n   \"game init command\": \"new game\",\n   \"high-score\": \"0\",\n"
        "   \"sound\": {\n      \"effects\": \"1\"\n   },\n   \"table\": \"standard\",\n"
        "   \"balls\": \"standard\",\n   \"first click gem\": \"true\"\n}\n\nresource ball\n\n\n";
    EXPECT_EQ(SettingsDumpText(store.settings), expected);
    EXPECT_EQ(JsonToString(nullptr), "null");

    const auto dir =
        std::filesystem::temp_directory_path() /
        ("lines_dump_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "settings.txt";
    {
        std::ofstream old(file);
        // Leftover content shows that the dump replaces the file. Had it been appended, the
        // comparison with the expected text would fail.
        old << "old text that is longer than nothing";
    }
    ASSERT_TRUE(WriteSettingsDump(file, store.settings));
    // Binary mode compares the line ends byte for byte, without translation.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), expected);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lines
