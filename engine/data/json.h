#pragma once
// JSON documents: parsing into an ordered document model, and the exact text
// forms that stored files need. All output is locale-free and our own code.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::json {

// Document model; object members keep the order they were inserted or read in.
using Value = nlohmann::ordered_json;

// Nesting deeper than this is refused by Parse, so writers and readers that
// walk a document recursively cannot exhaust the stack.
inline constexpr int kMaxDepth = 512;

// Parses any valid JSON. Never throws: on failure returns none and, when
// `error` is given, fills it with a description.
std::optional<Value> Parse(std::string_view text, std::string* error = nullptr);
// The same limits, into the plain (unordered) model that content loaders
// read: every scene, template, project, clip and sprite file comes here.
std::optional<nlohmann::json> ParseContent(std::string_view text, std::string* error = nullptr);

// Plain compact: {"a":1,"b":[1,2]}
std::string WriteCompact(const Value& v);

// The saved-settings form: {"a":1, "b":[ 1, 2 ]}. Object members are joined by
// ", " with no other spaces; an array is "[ " + elements joined by ", " + " ]",
// so an empty array is "[  ]". An empty object is "{}".
std::string WriteSpaced(const Value& v);

// Pretty form, one member or element per line, `spaces` per level, a space
// after each colon. Empty arrays and objects stay on one line as [] and {}.
std::string WriteIndented(const Value& v, int spaces);

// Shortest text that reads back to exactly the same value, '.' as decimal
// point whatever the locale; integral values have no fraction (1.0 -> "1").
// Non-finite values give "NaN", "Infinity" and "-Infinity"; the JSON writers
// write them as null, since JSON has no such numbers.
std::string FormatFloat(double v);
// Same for single precision: the shortest text that reads back as the same
// float (0.1f -> "0.1").
std::string FormatFloat(float v);

}  // namespace engine::json
