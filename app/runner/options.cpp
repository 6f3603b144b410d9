/*
 * Builds the program's settings from the command line and works out the default folders and the
 * seed. ParseOptions starts from the defaults and applies the arguments from left to right, so a
 * repeated option keeps its last value. Options with a value go through a table of setters, which
 * refuse bad input by returning false. The settings are handed over only after the last check, so
 * a result carries either options or an error.
 */
#include "app/runner/options.h"

#include <chrono>
#include <cmath>
#include <random>
#include <functional>
#include <map>

#include "engine/data/text_format.h"

namespace app {

namespace fs = std::filesystem;

const char* const kUsage =
    "usage: pocket-arcade [--headless] [--script FILE] [--data-dir DIR] [--content DIR] [--dt "
    "SECONDS]\n"
    "                     [--seed N] [--frames N] [--screenshot-dir DIR] [--window WxH] [--offline]\n"
    "                     [--scene NAME] [--has-window] [--software-render]\n";

// Either pointer may be null, as getenv returns for an unset variable. A relative XDG_DATA_HOME
// such as "data" is passed over and HOME is tried next.
fs::path DefaultDataDir(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute())
        return fs::path(xdgDataHome) / "pocket-arcade";
    if (home && *home && fs::path(home).is_absolute())
        return fs::path(home) / ".local" / "share" / "pocket-arcade";
    return {};
}

fs::path DefaultContentDir(const fs::path& sourceDir, const fs::path& binaryDir) {
    std::error_code ec;
    // An empty sourceDir has to be skipped, or the test would look in the current directory. The
    // error code makes a failed lookup count as absent instead of throwing.
    if (!sourceDir.empty() && fs::exists(sourceDir / "content" / "project.json", ec))
        return sourceDir / "content";
    return binaryDir / "content";
}

int StartSeed(const ProgramOptions& o, bool window) {
    // The seed's value alone cannot show whether it was asked for: --seed 1 equals the default,
    // yet must stay 1 in a window.
    if (o.seedGiven || !window) return o.seed;
    std::random_device device;
    const auto now = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // Folds the clock's high half onto its low half before the cut to 32 bits, so that both halves
    // affect the seed.
    return static_cast<int>(static_cast<uint32_t>(device() ^ now ^ (now >> 32)));
}

namespace {

// A setter for a path option: any non-empty value.
template <typename P>
std::function<bool(const std::string&)> Folder(P& target) {
    // The target is captured by reference, so the setter must not outlive it. For the optional
    // script path, the assignment also marks it as given.
    return [&target](const std::string& v) {
        if (v.empty()) return false;
        target = fs::path(v);
        return true;
    };
}

}  // namespace

OptionsResult ParseOptions(const std::vector<std::string>& args, const fs::path& defaultDataDir,
                           const fs::path& defaultContentDir) {
    OptionsResult result;
    ProgramOptions o;
    o.dataDir = defaultDataDir;
    o.contentDir = defaultContentDir;
    using Setter = std::function<bool(const std::string&)>;
    // These setters write straight into o, so the table is of use only until o is moved into the
    // result.
    const std::map<std::string, Setter> valued = {
        {"--script", Folder(o.script)},
        {"--data-dir", Folder(o.dataDir)},
        {"--content", Folder(o.contentDir)},
        {"--screenshot-dir", Folder(o.screenshotDir)},
        {"--dt",
         [&](const std::string& v) {
             auto f = engine::text::ParseFloat(v);
             // Accepts steps above 0 and up to 1 second. NaN needs the isfinite test because both
             // range comparisons are false for it.
             if (!f || !std::isfinite(*f) || *f <= 0 || *f > 1) return false;
             o.dt = *f;
             return true;
         }},
        {"--seed",
         [&](const std::string& v) {
             auto n = engine::text::ParseInt(v);
             if (!n) return false;
             o.seed = *n;
             o.seedGiven = true;
             return true;
         }},
        {"--scene",
         [&](const std::string& v) {
             if (v.empty()) return false;
             o.startScene = v;
             return true;
         }},
        {"--window",
         [&](const std::string& v) {
             auto x = v.find('x');
             if (x == std::string::npos) return false;
             auto w = engine::text::ParseInt(v.substr(0, x));
             auto h = engine::text::ParseInt(v.substr(x + 1));
             // Both limits are included: 64x8192 passes, 63x960 does not.
             if (!w || !h || *w < 64 || *h < 64 || *w > 8192 || *h > 8192) return false;
             o.windowWidth = *w;
             o.windowHeight = *h;
             return true;
         }},
        {"--frames",
         [&](const std::string& v) {
             auto n = engine::text::ParseInt64(v);
             // Zero is accepted as a limit; running without one is possible only by leaving the
             // option out.
             if (!n || *n < 0) return false;
             o.frames = *n;
             return true;
         }},
    };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool inlineValue = false;
        // Allows --dt=0.5 beside --dt 0.5. Only the first equals sign splits, so --content=a=b
        // gives the value a=b.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        // A flag written with a value, such as --headless=1, passes by these four tests and ends
        // as an unknown option.
        if (name == "--headless" && !inlineValue) {
            o.headless = true;
            continue;
        }
        if (name == "--offline" && !inlineValue) {
            o.offline = true;
            continue;
        }
        if (name == "--software-render" && !inlineValue) {
            o.softwareRender = true;
            continue;
        }
        if (name == "--has-window" && !inlineValue) {
            o.hasWindow = true;
            continue;
        }
        auto it = valued.find(name);
        if (it == valued.end()) {
            result.error = "unknown option '" + args[i] + "'";
            return result;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                result.error = name + " needs a value";
                return result;
            }
            // Takes the next argument whatever it looks like, so "--script --offline" names a file
            // called --offline. Advancing i keeps the value from being read as an option.
            value = args[++i];
        }
        if (!it->second(value)) {
            result.error = "bad value '" + value + "' for " + name;
            return result;
        }
    }
    // The window check stores nothing, so it may go on without a data folder.
    if (o.dataDir.empty() && !o.hasWindow) {
        result.error = "no data folder: set --data-dir, XDG_DATA_HOME or HOME";
        return result;
    }
    result.options = std::move(o);
    return result;
}

}  // namespace app
