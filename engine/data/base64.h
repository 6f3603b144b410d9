#pragma once
// Base64 with the standard alphabet and padding, on one line.
#include <optional>
#include <string>
#include <string_view>

namespace engine::base64 {

std::string Encode(std::string_view bytes);
// Strict: none for characters outside the alphabet, bad padding or length.
std::optional<std::string> Decode(std::string_view text);

// The ASCII bytes of UTF-8 text: every character outside ASCII, and every
// byte that is not valid UTF-8, becomes '?'.
std::string AsciiBytes(std::string_view utf8);

}  // namespace engine::base64
