/*
 * Compares and prints JSON values according to their kind. FieldMatches lets the actual value, not
 * the expected text, decide how that text is parsed, and FieldText gives the readable form of the
 * same value.
 */
#include "app/runner/field_text.h"

#include "engine/data/json.h"
#include "engine/data/text_format.h"

namespace app {

namespace {

// A double that came from a float field prints as that float.
std::string NumberText(double v) {
    // A field holding 0.1f widens to about 0.100000001490116, which survives the trip through
    // float and prints as the float. The double 0.1 does not survive it and keeps its double text.
    float f = static_cast<float>(v);
    if (static_cast<double>(f) == v) return engine::text::ToText(f);
    return engine::text::ToText(v);
}

}  // namespace

bool FieldMatches(const nlohmann::json& value, const std::string& expected) {
    if (value.is_string()) return value.get<std::string>() == expected;
    if (value.is_number_integer()) {
        auto e = engine::text::ParseInt64(expected);
        // Without the sign test, an expected -1 would become a huge unsigned number in the cast
        // and could match one.
        if (value.is_number_unsigned())
            return e && *e >= 0 && static_cast<uint64_t>(*e) == value.get<uint64_t>();
        return e && *e == value.get<int64_t>();
    }
    if (value.is_number_float()) {
        auto e = engine::text::ParseDouble(expected);
        if (!e) return false;
        double v = value.get<double>();
        return *e == v || static_cast<float>(*e) == static_cast<float>(v);
    }
    // Expected text that is not valid JSON matches nothing here.
    auto parsed = engine::json::Parse(expected);
    return parsed && *parsed == engine::json::Value(value);
}

std::string FieldText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_float()) return NumberText(value.get<double>());
    return engine::json::WriteCompact(engine::json::Value(value));
}

}  // namespace app
