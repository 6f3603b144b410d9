/*
 * Checks how command-line words and environment folders turn into a ProgramOptions. ParseOptions
 * takes the words and two default folders and gives back either options or an error text, so each
 * test looks at options first and then reads the side that is filled. DefaultDataDir works out the
 * folder that serves as the data default, and StartSeed picks the seed from parsed options and a
 * flag for a window launch.
 */
#include "app/runner/options.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(ProgramOptionsTest, DataFolderFollowsXdgThenHome) {
    EXPECT_EQ(DefaultDataDir("/xdg", "/home/p"), "/xdg/pocket-arcade");
    EXPECT_EQ(DefaultDataDir(nullptr, "/home/p"), "/home/p/.local/share/pocket-arcade");
    // An empty XDG value counts as unset, just like a null one.
    EXPECT_EQ(DefaultDataDir("", "/home/p"), "/home/p/.local/share/pocket-arcade");
    // The XDG rules ignore a relative folder.
    EXPECT_EQ(DefaultDataDir("rel", "/home/p"), "/home/p/.local/share/pocket-arcade");
    // With neither folder known the result is empty, and ParseOptions turns an empty data default
    // into an error.
    EXPECT_EQ(DefaultDataDir(nullptr, nullptr), "");
}

TEST(ProgramOptionsTest, ReadsEveryOptionInBothForms) {
    OptionsResult r =
        ParseOptions({"--headless", "--script", "a.scenario", "--data-dir=/d", "--content", "/c",
                      "--dt", "0.02", "--seed=7", "--frames", "120", "--screenshot-dir", "out",
                      "--software-render"},
                     "/default-data", "/default-content");
    // This must stop the test on failure, since the next line dereferences the options.
    ASSERT_TRUE(r.options) << r.error;
    const ProgramOptions& o = *r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_FALSE(o.hasWindow);
    EXPECT_EQ(o.script, "a.scenario");
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.contentDir, "/c");
    EXPECT_FLOAT_EQ(o.dt, 0.02f);
    EXPECT_EQ(o.seed, 7);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.screenshotDir, "out");
    EXPECT_TRUE(o.softwareRender);

    OptionsResult d = ParseOptions({}, "/default-data", "/default-content");
    ASSERT_TRUE(d.options);
    EXPECT_FALSE(d.options->script);
    EXPECT_EQ(d.options->dataDir, "/default-data");
    EXPECT_EQ(d.options->contentDir, "/default-content");
    EXPECT_FLOAT_EQ(d.options->dt, 1.0f / 60.0f);
    // -1 marks that no frame count was given. The parser refuses "--frames -1", so the mark can't
    // be typed as a value.
    EXPECT_EQ(d.options->frames, -1);
    EXPECT_FALSE(d.options->softwareRender);
}

TEST(ProgramOptionsTest, TheWindowDealsANewGameEveryLaunchHeadlessRunsReplay) {
    ProgramOptions plain = *ParseOptions({}, "/d", "/c").options;
    EXPECT_EQ(StartSeed(plain, false), 1);
    EXPECT_EQ(StartSeed(plain, false), 1);
    // Two window launches almost never share a seed.
    int first = StartSeed(plain, true);
    bool differs = false;
    // Up to four more draws are compared with the first, so this fails only if all five seeds are
    // equal.
    for (int i = 0; i < 4 && !differs; ++i) differs = StartSeed(plain, true) != first;
    EXPECT_TRUE(differs);
    ProgramOptions seeded = *ParseOptions({"--seed", "-42"}, "/d", "/c").options;
    // A given seed wins in both modes, and negative seeds are valid.
    EXPECT_EQ(StartSeed(seeded, false), -42);
    EXPECT_EQ(StartSeed(seeded, true), -42);
}

TEST(ProgramOptionsTest, RejectsWhatCannotBeRun) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--fast"}, "unknown option '--fast'"},   {{"--script"}, "--script needs a value"},
        {{"--dt", "0"}, "bad value '0' for --dt"}, {{"--dt", "-0.1"}, "bad value"},
        {{"--dt", "fast"}, "bad value"},           {{"--frames", "-1"}, "bad value"},
        {{"--seed", "1.5"}, "bad value"},          {{"--headless=yes"}, "unknown option"},
        {{"--software-render=1"}, "unknown option"},
    };
    for (const auto& [args, error] : cases) {
        OptionsResult r = ParseOptions(args, "/d", "/c");
        EXPECT_FALSE(r.options) << args[0];
        EXPECT_NE(r.error.find(error), std::string::npos) << r.error;
    }
    // An empty default is fatal only because no --data-dir is given to replace it.
    OptionsResult none = ParseOptions({"--headless"}, "", "/c");
    EXPECT_FALSE(none.options);
    EXPECT_NE(none.error.find("no data folder"), std::string::npos);
}

}  // namespace
}  // namespace app
