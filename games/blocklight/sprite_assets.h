#pragma once
// The block colours by scheme. Lookups wrap around the lists with a
// non-negative modulo, so a negative index from a level file still names a
// colour, and an empty scheme list or colour list answers a fixed default.
#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/math/color.h"
#include "engine/render/asset_field_traits.h"
#include "games/blocklight/player_data.h"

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

struct BoosterIcons {
    engine::SpritePtr big, small, offer;
};

// The packaged data asset "SpriteAssets": the colour schemes (blocks use
// scheme 0).
class SpriteAssets : public engine::DataAsset {
public:
    static inline const engine::Color kDefaultColor{0.85f, 0.85f, 0.85f, 1};

    std::vector<ColorScheme> colorSchemes;
    engine::SpritePtr starFilled, starEmpty, auraOrb, aura;
    engine::SpritePtr boosterIconSmallShoes, boosterIconSmallBoots, boosterIconSmallAura;
    engine::SpritePtr boosterIconBigShoes, boosterIconBigBoots, boosterIconBigAura;
    engine::SpritePtr boosterButtonShoesDefault, boosterButtonBootsDefault, boosterButtonAuraDefault;

    SpriteAssets();
    template <typename V>
    void Visit(V&& v) {
        v("colorSchemes", colorSchemes);
        v("starFilled", starFilled);
        v("starEmpty", starEmpty);
        v("auraOrb", auraOrb);
        v("aura", aura);
        v("boosterIconSmallShoes", boosterIconSmallShoes);
        v("boosterIconSmallBoots", boosterIconSmallBoots);
        v("boosterIconSmallAura", boosterIconSmallAura);
        v("boosterIconBigShoes", boosterIconBigShoes);
        v("boosterIconBigBoots", boosterIconBigBoots);
        v("boosterIconBigAura", boosterIconBigAura);
        v("boosterButtonShoesDefault", boosterButtonShoesDefault);
        v("boosterButtonBootsDefault", boosterButtonBootsDefault);
        v("boosterButtonAuraDefault", boosterButtonAuraDefault);
    }
    // The bound asset, or built-in scheme 0.
    static SpriteAssets& Instance();
    engine::Color GetColorFromScheme(int scheme, int color) const;
    // The magic hat's pictures are the aura ones.
    BoosterIcons IconsOf(BoosterType type) const;

    static int WrapIndex(int index, int count);  // count > 0
};

}  // namespace blocklight
