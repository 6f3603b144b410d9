#pragma once
// Answers the expect forms against the running program: whether one holds
// and, when it does not, what was found instead.
#include <string>

#include "app/runner/script.h"

namespace app {

class Session;

struct Verdict {
    bool held = false;
    std::string found;  // what was there instead, for the failure line
};

Verdict Evaluate(const Expectation& expectation, Session& session);

}  // namespace app
