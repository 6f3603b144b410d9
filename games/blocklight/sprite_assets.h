#pragma once
// The block colours by scheme. Lookups wrap around the lists with a
// non-negative modulo, so a negative index from a level file still names a
// colour, and an empty scheme list or colour list answers a fixed default.
#include <string>
#include <vector>

#include "engine/math/color.h"

namespace blocklight {

struct ColorScheme {
    std::string name;
    std::vector<engine::Color> colors;
};

class SpriteAssets {
public:
    static inline const engine::Color kDefaultColor{0.85f, 0.85f, 0.85f, 1};

    std::vector<ColorScheme> colorSchemes;

    // Scheme 0 holds the colours of the shipped content.
    static SpriteAssets& Instance();
    engine::Color GetColorFromScheme(int scheme, int color) const;

    static int WrapIndex(int index, int count);  // count > 0
};

}  // namespace blocklight
