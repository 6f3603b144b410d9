#pragma once
// The application's version text read as a number.
#include <string>

namespace ludo {

// The whole text as a decimal number; 0, with a log line, when it is not
// one (a version such as "1.0.3").
double ParseVersionNumber(const std::string& text);

}  // namespace ludo
