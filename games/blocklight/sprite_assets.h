#pragma once
// The block colours by scheme. Lookups wrap around the lists with a
// non-negative modulo, so a negative index from a level file still names a
// colour, and an empty scheme list or colour list answers a fixed default.
#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/math/color.h"

namespace blocklight {

struct ColorScheme {
    using IsRecord = void;
    std::string name;
    std::vector<engine::Color> colors;
    template <typename V>
    void Visit(V&& v) {
        v("name", name);
        v("colors", colors);
    }
};

// The packaged data asset "SpriteAssets": the colour schemes (blocks use
// scheme 0).
class SpriteAssets : public engine::DataAsset {
public:
    static inline const engine::Color kDefaultColor{0.85f, 0.85f, 0.85f, 1};

    std::vector<ColorScheme> colorSchemes;

    SpriteAssets();
    template <typename V>
    void Visit(V&& v) {
        v("colorSchemes", colorSchemes);
    }
    // The bound asset, or built-in scheme 0.
    static SpriteAssets& Instance();
    engine::Color GetColorFromScheme(int scheme, int color) const;

    static int WrapIndex(int index, int count);  // count > 0
};

}  // namespace blocklight
