#pragma once
// Text decoded from UTF-8 into code points, each with its colour: the base
// colour, or that of the innermost <color=...> tag when rich text is on.
#include <string>
#include <vector>

#include "engine/math/color.h"

namespace engine {

struct StyledChar {
    char32_t codepoint;
    Color color;
};

// Invalid UTF-8 becomes U+FFFD; tags that are not colour tags stay as text.
std::vector<StyledChar> ParseRichText(const std::string& text, Color base, bool rich);

}  // namespace engine
