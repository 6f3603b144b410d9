#pragma once
// A theme: how a level looks (ball, tile and material templates, colour
// schemes by level, victory effects). A data asset, data/PATH.json, read by
// path and shared, never copied.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/math/color.h"

namespace maze {

// The colours of one level.
struct LevelColorScheme {
    using IsRecord = void;
    engine::Color backgroundColor{0.1f, 0.1f, 0.15f, 1};
    std::vector<engine::Color> paintedColors;
    engine::Color ballColor{0.95f, 0.75f, 0.75f, 1};
    engine::Color particlesColor{0.95f, 0.75f, 0.75f, 1};
    int _colorStep = 5;

    template <typename V>
    void Visit(V&& v) {
        v("backgroundColor", backgroundColor);
        v("paintedColors", paintedColors);
        v("ballColor", ballColor);
        v("particlesColor", particlesColor);
    }
    engine::Color BallColor() const { return ballColor; }
    engine::Color ParticlesColor() const { return particlesColor; }
    // The step between colours, drawn per level index in the configured range.
    void SetupForLevel(int index, int stepMin, int stepMax);
    // The built-in scheme used when a theme lists none.
    static const LevelColorScheme& Default();
};

struct ColorSchemeManager {
    using IsRecord = void;
    std::vector<LevelColorScheme> firstColorSchemes;
    std::vector<LevelColorScheme> loopColorSchemes;
    template <typename V>
    void Visit(V&& v) {
        v("firstColorSchemes", firstColorSchemes);
        v("loopColorSchemes", loopColorSchemes);
    }
    // Fixed per level index: the first schemes in order, then a seeded draw
    // among the loop schemes; the built-in scheme when that list is empty.
    const LevelColorScheme& GetColorScheme(int index) const;
};

struct ThemeData : engine::DataAsset {
    std::string id = "theme";
    ColorSchemeManager colorSchemeManager;
    engine::Handle<engine::GameObject> playerViewTemplate;
    engine::Handle<engine::GameObject> tileTemplate;
    engine::Handle<engine::GameObject> themeMaterialsTemplate;
    bool UseDefaultVictoryParticles = true;
    bool UseSpriteMaskOnVictory = false;
    std::vector<engine::Handle<engine::GameObject>> victoryEffectTemplates;
    bool VictoryColorAnimation = false;
    bool MultipleFloorColors = true;
    bool PlayPaintAnimation = true;

    template <typename V>
    void Visit(V&& v) {
        v("id", id);
        v("ColorSchemeManager", colorSchemeManager);
        v("playerViewTemplate", playerViewTemplate);
        v("tileTemplate", tileTemplate);
        v("themeMaterialsTemplate", themeMaterialsTemplate);
        v("UseDefaultVictoryParticles", UseDefaultVictoryParticles);
        v("UseSpriteMaskOnVictory", UseSpriteMaskOnVictory);
        v("victoryEffectTemplates", victoryEffectTemplates);
        v("VictoryColorAnimation", VictoryColorAnimation);
        v("MultipleFloorColors", MultipleFloorColors);
        v("PlayPaintAnimation", PlayPaintAnimation);
    }
};

using ThemeDataPtr = std::shared_ptr<ThemeData>;

// data/PATH.json; none (logged) when missing or damaged.
inline ThemeDataPtr LoadThemeData(const std::string& path) { return engine::Resources::Load<ThemeData>(path); }

}  // namespace maze
