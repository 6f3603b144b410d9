#pragma once
// The command line of pocket-arcade.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ProgramOptions {
    bool headless = false;
    bool hasWindow = false;  // only asks whether a window can be opened
    std::optional<std::filesystem::path> script;
    std::filesystem::path dataDir;
    std::filesystem::path contentDir;
    std::filesystem::path screenshotDir;
    float dt = 1.0f / 60.0f;
    int seed = 1;
    bool seedGiven = false;  // --seed was on the command line
    int64_t frames = -1;  // quit after this many frames; < 0 for no limit
    int windowWidth = 540;
    int windowHeight = 960;
    bool offline = false;  // every web request fails as a network error
    bool softwareRender = false;  // the window draws with the software rasteriser only
    std::string startScene;  // empty: the build list's first scene
};

struct OptionsResult {
    std::optional<ProgramOptions> options;
    std::string error;
};

// Where the program's files live when --data-dir is not given:
// $XDG_DATA_HOME/pocket-arcade, else ~/.local/share/pocket-arcade; empty
// when neither variable gives an absolute folder.
std::filesystem::path DefaultDataDir(const char* xdgDataHome, const char* home);

// The source tree's content/ when it is there, else content/ beside the binary.
std::filesystem::path DefaultContentDir(const std::filesystem::path& sourceDir,
                                        const std::filesystem::path& binaryDir);

// args excludes the program name. Defaults come from the given folders.
OptionsResult ParseOptions(const std::vector<std::string>& args,
                           const std::filesystem::path& defaultDataDir,
                           const std::filesystem::path& defaultContentDir);

// The random source's seed: --seed when given; else, in a window, a new
// one every launch (so each deals a new game), and headless the fixed
// default, so that scenarios replay exactly.
int StartSeed(const ProgramOptions& o, bool window);

extern const char* const kUsage;

}  // namespace app
