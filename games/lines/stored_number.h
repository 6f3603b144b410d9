#pragma once
// Numbers in the stored texts are JSON strings holding decimal text. These
// readers also take plain JSON numbers, and say "none" for anything else.
#include <cstdint>
#include <optional>

#include "engine/data/json.h"

namespace lines {

// A decimal integer ("12", "-1", " 7 "); no fraction or exponent.
std::optional<int64_t> ReadStoredInteger(const engine::json::Value& value);

// Any finite decimal number ("0.5", "1e3", "12").
std::optional<double> ReadStoredDecimal(const engine::json::Value& value);

// A count that was written as an integer but is read as a decimal number cut
// toward zero ("score", "high-score"). Integer text is read exactly, so large
// scores keep every digit.
std::optional<int64_t> ReadStoredWhole(const engine::json::Value& value);

}  // namespace lines
