#pragma once
// Installed applications: the launch-intent query and the launch. The set of
// installed packages and a failing mode (the query raises on the device) are
// configurable; every query and launch is recorded.
#include <set>
#include <string>
#include <vector>

namespace engine {

class Packages {
public:
    // Whether a launch intent exists; false (and logged) in failing mode.
    static bool HasLaunchIntent(const std::string& package);
    // Launches an installed package; false when it is not installed or failing.
    static bool Launch(const std::string& package);

    static void SetInstalled(std::set<std::string> packages);
    static void SetFailing(bool failing);
    static const std::vector<std::string>& Queries();
    static const std::vector<std::string>& Launches();  // successful launches only

    // Nothing installed, not failing, nothing recorded.
    static void Reset();
};

}  // namespace engine
