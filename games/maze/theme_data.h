#pragma once
// A theme: how a level looks (ball, tile and material templates, colour
// schemes by level, victory effects). A data asset read by path from
// resources/ and shared, never copied.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/field_traits.h"
#include "engine/math/color.h"

namespace maze {

class GameConfig;

// The colours of one level.
struct LevelColorScheme {
    engine::Color backgroundColor{0.1f, 0.1f, 0.15f, 1};
    std::vector<engine::Color> paintedColors;
    engine::Color ballColor{0.95f, 0.75f, 0.75f, 1};
    engine::Color particlesColor{0.95f, 0.75f, 0.75f, 1};
    int _colorStep = 5;

    engine::Color BallColor() const { return ballColor; }
    engine::Color ParticlesColor() const { return particlesColor; }
    // The step between colours, drawn per level index in the configured range.
    void SetupForLevel(int index, int stepMin, int stepMax);
    // The built-in scheme used when a theme lists none.
    static const LevelColorScheme& Default();
};

struct ColorSchemeManager {
    std::vector<LevelColorScheme> firstColorSchemes;
    std::vector<LevelColorScheme> loopColorSchemes;
    // Fixed per level index: the first schemes in order, then a seeded draw
    // among the loop schemes; the built-in scheme when both lists are empty.
    const LevelColorScheme& GetColorScheme(int index) const;
};

struct ThemeData {
    std::string id = "theme";
    std::string path;  // where it was read from
    ColorSchemeManager colorSchemeManager;
    std::string playerViewTemplate;
    std::string tileTemplate;
    std::string themeMaterialsTemplate;
    bool UseDefaultVictoryParticles = true;
    bool UseSpriteMaskOnVictory = false;
    std::vector<std::string> victoryEffectTemplates;
    bool VictoryColorAnimation = false;
    bool MultipleFloorColors = true;
    bool PlayPaintAnimation = true;
};

using ThemeDataPtr = std::shared_ptr<const ThemeData>;

// resources/PATH.json, cached for the run; none (logged) when missing or damaged.
ThemeDataPtr LoadThemeData(const std::string& path);
// Parses a theme's text; none (logged) when damaged.
ThemeDataPtr ParseThemeData(const std::string& text, const std::string& path);

}  // namespace maze

namespace engine {
template <>
struct FieldTraits<maze::ThemeDataPtr> {
    static void Read(const nlohmann::json& j, maze::ThemeDataPtr& out, LoadContext&) {
        out = j.is_string() ? maze::LoadThemeData(j.get<std::string>()) : nullptr;
    }
    static nlohmann::json Write(const maze::ThemeDataPtr& v) { return v ? nlohmann::json(v->path) : nlohmann::json(); }
    static void Remap(maze::ThemeDataPtr&, const CopyContext&) {}
};
}  // namespace engine
