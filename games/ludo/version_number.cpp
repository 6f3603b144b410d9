/*
 * Reads version text as one number, yielding 0 for anything else.
 */
#include "games/ludo/version_number.h"

#include <charconv>
#include <cmath>

#include "engine/log/log.h"

namespace ludo {

double ParseVersionNumber(const std::string& text) {
    double value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto [next, error] = std::from_chars(begin, end, value);
    // "1.0.3" stops at the second dot, short of the end; "inf" parses whole, so finiteness needs
    // its own test.
    if (text.empty() || error != std::errc() || next != end || !std::isfinite(value)) {
        engine::Log::Warning(engine::Concat("Version '", text, "' is not a number, reading 0"));
        return 0;
    }
    return value;
}

}  // namespace ludo
