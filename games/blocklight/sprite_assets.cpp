/*
 * Supplies block colours and booster pictures from the bound asset, or from the built-in scheme
 * when none is bound. The constructor fills in that scheme, so a default instance can already
 * answer colour lookups; its pictures stay unset.
 */
#include "games/blocklight/sprite_assets.h"

#include "games/blocklight/singletons.h"

namespace blocklight {

SpriteAssets::SpriteAssets() {
    colorSchemes.push_back(ColorScheme{"Neon",
                                       {engine::Color(0.98f, 0.36f, 0.45f, 1), engine::Color(0.25f, 0.78f, 0.98f, 1),
                                        engine::Color(0.99f, 0.80f, 0.24f, 1), engine::Color(0.46f, 0.90f, 0.45f, 1),
                                        engine::Color(0.72f, 0.47f, 0.99f, 1), engine::Color(1.0f, 0.58f, 0.25f, 1)}});
}

SpriteAssets& SpriteAssets::Instance() { return SingletonAsset<SpriteAssets>::Instance(); }

BoosterIcons SpriteAssets::IconsOf(BoosterType type) const {
    switch (type) {
        case BoosterType::SpringShoes: return {boosterIconBigShoes, boosterIconSmallShoes, boosterButtonShoesDefault};
        case BoosterType::MetalBoots: return {boosterIconBigBoots, boosterIconSmallBoots, boosterButtonBootsDefault};
        // Every type without pictures of its own lands here.
        default: return {boosterIconBigAura, boosterIconSmallAura, boosterButtonAuraDefault};
    }
}

int SpriteAssets::WrapIndex(int index, int count) {
    // The remainder keeps the sign of the index, so a negative one is shifted up: with 6 colours,
    // -1 gives -1 + 6 = 5, and 7 gives 1.
    int m = index % count;
    return m < 0 ? m + count : m;
}

engine::Color SpriteAssets::GetColorFromScheme(int scheme, int color) const {
    // Both empty checks must stay ahead of WrapIndex, which divides by the list's size.
    if (colorSchemes.empty()) return kDefaultColor;
    const ColorScheme& s = colorSchemes[static_cast<size_t>(WrapIndex(scheme, static_cast<int>(colorSchemes.size())))];
    if (s.colors.empty()) return kDefaultColor;
    return s.colors[static_cast<size_t>(WrapIndex(color, static_cast<int>(s.colors.size())))];
}

}  // namespace blocklight
