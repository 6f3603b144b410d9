/*
 * Answers launch questions from one static State that tests fill through SetInstalled and
 * SetFailing, and appends to its logs as calls come in.
 */
#include "engine/platform/packages.h"

#include <utility>

#include "engine/log/log.h"

namespace engine {
namespace {

struct State {
    std::set<std::string> installed;
    bool failing = false;
    std::vector<std::string> queries;
    std::vector<std::string> launches;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

bool Packages::HasLaunchIntent(const std::string& package) {
    // Recorded before the failing check, so queries that fail are logged too, unlike launches.
    S().queries.push_back(package);
    if (S().failing) {
        Log::Warning(Concat("Package query failed for ", package));
        return false;
    }
    return S().installed.count(package) > 0;
}

bool Packages::Launch(const std::string& package) {
    if (S().failing || S().installed.count(package) == 0) {
        Log::Warning(Concat("Cannot launch ", package));
        return false;
    }
    // Reached only after a successful check; refused launches leave no entry.
    S().launches.push_back(package);
    return true;
}

void Packages::SetInstalled(std::set<std::string> packages) { S().installed = std::move(packages); }
void Packages::SetFailing(bool failing) { S().failing = failing; }
const std::vector<std::string>& Packages::Queries() { return S().queries; }
const std::vector<std::string>& Packages::Launches() { return S().launches; }
// Assigning a fresh State also empties the vectors that earlier Queries and Launches references
// point to.
void Packages::Reset() { S() = State{}; }

}  // namespace engine
