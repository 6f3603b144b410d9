#pragma once
// A quick reader for the JSON of content files. It reads the plain form
// every shipped scene, template and sprite file has, into the same document
// nlohmann's parser gives, and answers none for anything it does not take
// for certain: invalid text, nesting past the limit, a byte-order mark, an
// integer past 64 bits, a number a double cannot hold. ParseContent then
// hands the text to nlohmann's parser, which gives the value or the error
// message as before.
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::json {

std::optional<nlohmann::json> ReadContentQuickly(std::string_view text, int maxDepth);

}  // namespace engine::json
