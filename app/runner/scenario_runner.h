#pragma once
// Runs a scenario over the program and answers with the exit status:
// 0 when every line ran and every expectation held, 1 at the first failed
// expectation, 2 for a script error. Failures go to `err` as one line each;
// `log` lines go to `out`.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "app/runner/session.h"

namespace app {

enum ExitStatus { kPassed = 0, kFailed = 1, kScriptError = 2 };

struct RunConfig {
    SessionConfig session;
    std::filesystem::path screenshotDir;
    // Called after the last line, before the program quits: the benchmarks
    // measure the state a script leads to.
    std::function<void(Session&)> atEnd;
};

int RunScenarioFile(const std::filesystem::path& file, const RunConfig& config, std::ostream& out,
                    std::ostream& err);
int RunScenarioText(std::string_view text, const std::string& name, const RunConfig& config,
                    std::ostream& out, std::ostream& err);

}  // namespace app
