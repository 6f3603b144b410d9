/*
 * Leads from the command line to one of three ends: the answer to the window check, the windowed
 * program, or a scenario run whose result becomes the exit code. The window check returns before
 * any folder is created, while both kinds of run start only once the data folder exists.
 */
#include "app/runner/program.h"

#include <cstdlib>
#include <iostream>

#include "app/runner/options.h"
#include "app/runner/scenario_runner.h"
#include "app/window/window_front_end.h"

#ifndef PA_SOURCE_DIR
// An empty source folder makes the content lookup go straight to the binary's folder.
#define PA_SOURCE_DIR ""
#endif

namespace app {

namespace fs = std::filesystem;

namespace {

fs::path BinaryDir(const char* argv0) {
    std::error_code ec;
    // On Linux this link leads to the running binary, even when argv[0] is a bare name found
    // through PATH. Where it cannot be read, argv[0] is resolved against the current directory.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) self = fs::absolute(argv0 ? argv0 : "", ec);
    return self.parent_path();
}

}  // namespace

int RunProgram(int argc, char** argv) {
    // With argc at 0 there is no program name to skip, and the list is empty.
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    OptionsResult parsed =
        ParseOptions(args, DefaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")),
                     DefaultContentDir(PA_SOURCE_DIR, BinaryDir(argc > 0 ? argv[0] : nullptr)));
    if (!parsed.options) {
        std::cerr << "pocket-arcade: " << parsed.error << "\n" << kUsage;
        return kScriptError;
    }
    const ProgramOptions& o = *parsed.options;
    // Follows the shell's convention: 0 when a window can be opened, 1 when not.
    if (o.hasWindow) return CanOpenWindow() ? 0 : 1;
    std::error_code ec;
    fs::create_directories(o.dataDir, ec);
    if (ec) {
        std::cerr << "pocket-arcade: cannot create the data folder " << o.dataDir.string() << ": "
                  << ec.message() << "\n";
        return kScriptError;
    }
    fs::path script;
    fs::path dataDir = o.dataDir;
    if (o.script) {
        script = *o.script;
    } else {
        // A window is tried only when neither --script nor --headless was given; without a display
        // the run falls back to the tour.
        if (!o.headless) {
            if (CanOpenWindow()) return RunWindow(o);
            std::cerr << "pocket-arcade: no display; running the tour scenario headless\n";
        }
        script = o.contentDir / "scenarios" / "tour.scenario";
        // The tour starts as a first launch; its own folder keeps the player's progress safe.
        dataDir = o.dataDir / "tour";
        fs::create_directories(dataDir, ec);
    }
    RunConfig config;
    config.session.contentDir = o.contentDir;
    config.session.dataDir = dataDir;
    config.session.dt = o.dt;
    // Passing false rules out a random seed, so a scenario gets the default or the one from
    // --seed.
    config.session.seed = StartSeed(o, false);
    config.session.frameLimit = o.frames;
    config.session.offline = o.offline;
    config.session.startScene = o.startScene;
    config.screenshotDir = o.screenshotDir;
    return RunScenarioFile(script, config, std::cout, std::cerr);
}

}  // namespace app
