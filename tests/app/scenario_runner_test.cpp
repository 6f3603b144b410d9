/*
 * Runs small text scripts against the demo game and checks the exit status, the text on the two
 * streams and what is left in the preference store on disk. Run clears both streams and hands the
 * script to RunScenarioText with the fixture's config, and StoredPref opens the same data folder
 * afterwards to read what was saved. The folder lives as long as the test, so a later run sees
 * what an earlier one stored unless the test clears it. The status tells apart a script that held,
 * one whose expectation or target did not, and one that could not be read or understood.
 */
#include "app/runner/scenario_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/demo/demo_types.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "temp_data_dir.h"

namespace app {
namespace {

// Runs scripts in-process over the demo content, in a fresh data folder.
class ScenarioRunnerTest : public ::testing::Test {
  protected:
    // Scripts name component types by text, such as demo.Counter, so the types have to be
    // registered before a script is checked. The data folder already exists here, because the
    // members are built before SetUp runs.
    void SetUp() override {
        demo::RegisterDemoTypes();
        config.session.contentDir = std::filesystem::path(PA_SOURCE_DIR) / "content";
        config.session.startScene = "Demo";
        config.session.dataDir = data.path();
        config.session.consoleLog = false;
    }
    // The streams are emptied first, so that the checks after a second Run see only that run's
    // text. The data folder is left as it is.
    int Run(const std::string& text) {
        out.str("");
        err.str("");
        return RunScenarioText(text, "t.scenario", config, out, err);
    }
    // Opens a store of its own on the folder, so call it once Run has returned: it reads what
    // reached the disk, not what a running game still holds in memory.
    std::optional<engine::PrefValue> StoredPref(const std::string& key) {
        auto store = engine::SqlitePrefsStore::Open(data.path());
        return store->Get(key);
    }
    testing::TempDataDir data;
    RunConfig config;
    std::ostringstream out, err;
};

TEST_F(ScenarioRunnerTest, ExitStatusAndTheFailureLine) {
    struct Case {
        const char* script;
        int status;
        const char* error;  // a part of the one error line
    };
    // kFailed is for a well-formed line that the running game does not satisfy, such as a path
    // with no object. kScriptError is for a line that can't be right in any scene: an unknown
    // command, type, field or method, or an argument of the wrong type. The message starts with
    // the script name and the line counted from 1, so a bad second line gives "t.scenario:2:".
    const Case cases[] = {
        {"expect scene Demo\nexpect active Panel/Lamp\n", kPassed, ""},
        {"frames 2\nexpect scene DemoRoom\n", kFailed,
         "t.scenario:2: expect scene DemoRoom: found scene 'Demo'\n"},
        {"frames 2\nexpect field Game demo.Counter count 3\n", kFailed,
         ":2: expect field Game demo.Counter count 3: found 2\n"},
        {"expect field Game demo.Blinker interval 0.25\n", kFailed, "found 0.5\n"},
        {"expect field Game demo.Blinker target Shelf\n", kFailed, "found Lamp\n"},
        {"expect field Game demo.Controls nextScene \"\"\n", kFailed, "found DemoRoom\n"},
        {"expect active Shelf/Lamp\n", kFailed, "found it inactive through a parent"},
        {"expect inactive Nowhere\n", kFailed, "found no object at Nowhere"},
        {"expect missing Lamp\n", kFailed, "found an object at Lamp"},
        {"expect pref demo.count 0\n", kFailed, "found no value"},
        {"pref set demo.x float 0.1\nexpect pref demo.x 0.1\nexpect pref demo.x 0.2\n", kFailed,
         ":3: expect pref demo.x 0.2: found float 0.1"},
        {"pref set demo.s string 7\nexpect no-pref demo.s\n", kFailed, "found string '7'"},
        {"expect log \"Counter starts\"\nexpect log \"never said\"\n", kFailed,
         ":2: expect log \"never said\": found no log line"},
        {"expect timescale 0.5\n", kFailed, "found 1\n"},
        {"expect url example.com\n", kFailed, "found no address opened"},
        {"until 0.1 inactive Panel/Lamp\n", kFailed,
         ":1: until 0.1 inactive Panel/Lamp: found it active after 0.1 s"},
        {"call Nowhere demo.Counter Add 1\n", kFailed, "found no object at Nowhere"},
        {"call Panel demo.Counter Add 1\n", kFailed, "found no live demo.Counter on Panel"},
        {"tap Shelf/Lamp\n", kFailed, "found Shelf/Lamp inactive"},
        {"frames 1\nbogus\n", kScriptError,
         "t.scenario:2: script error: bogus: unknown command 'bogus'"},
        {"call Game demo.Nope Run\n", kScriptError, "unknown component type 'demo.Nope'"},
        {"call Game demo.Counter Jump\n", kScriptError,
         "demo.Counter has no registered method 'Jump'"},
        {"call Game demo.Counter Add\n", kScriptError, "Add takes an int"},
        {"call Game demo.Counter Add many\n", kScriptError, "Add takes an int, got 'many'"},
        {"call Game demo.Counter ResetCount 1\n", kScriptError, "ResetCount takes no argument"},
        {"call Game demo.Controls SetSpeed yes\n", kScriptError, "SetSpeed takes a float"},
        {"expect field Game demo.Counter speed 1\n", kScriptError,
         "demo.Counter has no registered field 'speed'"},
        {"expect toast Hi\n", kFailed, ":1: expect toast Hi: found no toast"},
        {"until 0.1 event-count a b c 1\n", kFailed, "found 0 such of 0 events after 0.1 s"},
        {"expect text Panel/Lamp x\n", kFailed, "found no text component on Panel/Lamp"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.script), c.status) << c.script << err.str();
        EXPECT_NE(err.str().find(c.error), std::string::npos) << c.script << "\ngot: " << err.str();
        const std::string lines = err.str();
        // Exactly one line is printed for a run that did not pass and none for one that did, so a
        // second report after the first failure would show up here.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), c.status == kPassed ? 0 : 1)
            << lines;
        // Each row needs an empty store. A count saved by an earlier row would give the row that
        // expects "found no value" for demo.count something to find.
        std::filesystem::remove_all(data.path());
    }
}

TEST_F(ScenarioRunnerTest, StopsAtTheFirstFailureAndPrintsOnlyLogLines) {
    // Unquoted words are joined by one space, so the three spaces in the first line shrink to one,
    // while the quoted text keeps both of its spaces.
    EXPECT_EQ(Run("log one   two\nlog \"three  four\"\n"), kPassed);
    EXPECT_EQ(out.str(), "one two\nthree  four\n");
    EXPECT_EQ(Run("log before\nexpect scene Nope\nlog after\n"), kFailed);
    // The first log line was printed before the failure and stays; the one after the failed
    // expectation never runs.
    EXPECT_EQ(out.str(), "before\n");
}

TEST_F(ScenarioRunnerTest, AScriptErrorAnywhereStopsBeforeAnyFrameRuns) {
    // The unknown field is on the third line, yet the pref on the first line must not be stored:
    // the whole script is checked before any of it runs.
    EXPECT_EQ(Run("pref set demo.x int 1\nframes 5\nexpect field Game demo.Counter nope 1\n"),
              kScriptError);
    // Not even an empty store may be created, which shows that the game was never started.
    EXPECT_FALSE(std::filesystem::exists(data.path() / "prefs.db"));
}

TEST_F(ScenarioRunnerTest, AnUnreadableFileIsAScriptError) {
    EXPECT_EQ(RunScenarioFile(data.path() / "missing.scenario", config, out, err), kScriptError);
    EXPECT_NE(err.str().find("cannot read the file"), std::string::npos);
    // A folder in place of a file has to fail the same way, even though the path exists.
    EXPECT_EQ(RunScenarioFile(data.path(), config, out, err), kScriptError);
}

TEST_F(ScenarioRunnerTest, TheFrameLimitQuitsAsAPlayerWouldAndSkipsTheRest) {
    // The limit is far below the 100 frames the script asks for, so it is reached in the middle of
    // that command.
    config.session.frameLimit = 5;
    // The last line would fail if it were reached. A pass therefore shows that the limit ends the
    // run early without counting as a failure.
    EXPECT_EQ(Run("call * demo.Counter ResetCount\nframes 100\nexpect scene Nope\n"), kPassed)
        << err.str();
    // The counter's quit callback saved its five updates.
    auto count = StoredPref("demo.count");
    // Guards the dereference below: with no saved count there is nothing to read.
    ASSERT_TRUE(count);
    EXPECT_EQ(std::get<int32_t>(*count), 5);
}

TEST_F(ScenarioRunnerTest, KillKeepsOnlyCommittedFramesWhileRestartFlushes) {
    // The pref a is set before a frame and so is committed by it. The pref b is set after that
    // frame and lost in the kill. The pref c has no frame after it either, but a restart writes it
    // out.
    EXPECT_EQ(Run("pref set a int 1\nframes 1\npref set b int 2\nkill\nexpect pref a 1\nexpect "
                  "no-pref b\n"
                  "pref set c int 3\nrestart\nexpect pref c 3\n"),
              kPassed)
        << err.str();
    // Checked again from outside, so the script's own view of the prefs is not the only witness.
    EXPECT_FALSE(StoredPref("b"));
    EXPECT_TRUE(StoredPref("c"));
}

TEST_F(ScenarioRunnerTest, APrefSetRightBeforeARestartIsWhatTheNextStartFinds) {
    // The counter saves its own count in its quit callback; the script's value
    // still wins, as does a delete. After a frame the game's own save counts
    // (it read 40 at the start and ran two updates).
    EXPECT_EQ(Run("pref set demo.count int 40\npref set demo.other string x\nrestart\n"
                  "expect pref demo.count 40\nexpect pref demo.other x\n"
                  "pref delete demo.other\nrestart\nexpect no-pref demo.other\n"
                  "pref set demo.count int 7\nframes 2\nrestart\nexpect pref demo.count 42\n"),
              kPassed)
        << err.str();
}

TEST_F(ScenarioRunnerTest, PauseResumeAndFocusReachTheGameInTheFrameTheyRun) {
    // The counter saves at pause: a kill in the background keeps the count.
    EXPECT_EQ(Run("frames 3\nfocus lost\nexpect log \"Counter lost focus\"\npause\n"
                  "expect log \"Counter paused at 4\"\nkill\nexpect pref demo.count 4\n"
                  "frames 2\nresume\nexpect log \"Counter resumed at 6\"\nfocus gained\n"
                  "expect log \"Counter gained focus\"\n"),
              kPassed)
        << err.str();
}

TEST_F(ScenarioRunnerTest, ADamagedStoreIsSetAsideAndTheRunStartsOnDefaults) {
    {
        // The inner scope closes the file, so the bytes are on disk before the run opens the
        // store.
        std::ofstream bad(data.path() / "prefs.db", std::ios::binary);
        bad << "garbage, not a database";
    }
    EXPECT_EQ(Run("expect no-pref demo.count\nexpect log \"damaged file kept as\"\nframes 30\n"),
              kPassed)
        << err.str();
    // Counts the files whose name begins with the prefix; whatever follows the prefix is left
    // open.
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data.path()))
        if (entry.path().filename().string().rfind("prefs.db.damaged-", 0) == 0) ++aside;
    EXPECT_EQ(aside, 1);
    // The new store has to work as well: the count starts from nothing, and 30 frames leave 30 in
    // it.
    EXPECT_EQ(std::get<int32_t>(StoredPref("demo.count").value()), 30);
}

}  // namespace
}  // namespace app
