#pragma once
// Compares a registered field's written value with a scenario's VALUE, and
// gives the text shown when they differ.
#include <nlohmann/json.hpp>
#include <string>

namespace app {

// A string field matches its plain text; numbers match numerically (a float
// field at float precision, so 0.1 matches 0.1f); true/false, null, lists and
// records match their JSON text.
bool FieldMatches(const nlohmann::json& value, const std::string& expected);

// Strings as they are; numbers in their shortest form; everything else as
// compact JSON.
std::string FieldText(const nlohmann::json& value);

}  // namespace app
