#include "games/maze/theme_data.h"

#include <map>

#include "engine/core/scene_library.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "toolkit/seeded_random.h"

namespace maze {
namespace {

bool ReadColor(const nlohmann::json& j, engine::Color& out) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        for (const auto& v : j)
            if (!v.is_number()) return false;
        out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
        return true;
    }
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        auto hex = [&](size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16) / 255.0f; };
        try {
            out = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
        } catch (...) {
            return false;
        }
        return true;
    }
    return false;
}

LevelColorScheme ReadScheme(const nlohmann::json& j) {
    LevelColorScheme s;
    if (!j.is_object()) return s;
    if (j.contains("backgroundColor")) ReadColor(j["backgroundColor"], s.backgroundColor);
    if (j.contains("ballColor")) ReadColor(j["ballColor"], s.ballColor);
    if (j.contains("particlesColor")) ReadColor(j["particlesColor"], s.particlesColor);
    if (j.contains("paintedColors") && j["paintedColors"].is_array())
        for (const auto& c : j["paintedColors"]) {
            engine::Color colour;
            if (ReadColor(c, colour)) s.paintedColors.push_back(colour);
        }
    return s;
}

std::vector<LevelColorScheme> ReadSchemes(const nlohmann::json& j, const char* key) {
    std::vector<LevelColorScheme> out;
    if (j.contains(key) && j[key].is_array())
        for (const auto& s : j[key]) out.push_back(ReadScheme(s));
    return out;
}

template <typename T>
void Take(const nlohmann::json& j, const char* key, T& out) {
    if (!j.contains(key)) return;
    try {
        out = j[key].get<T>();
    } catch (const std::exception&) {
        engine::Log::Warning(std::string("A theme's field ") + key + " has the wrong kind; its default stays");
    }
}

}  // namespace

void LevelColorScheme::SetupForLevel(int index, int stepMin, int stepMax) {
    toolkit::SeededRandom random(index);
    _colorStep = stepMin + random.Next(stepMax - stepMin);
}

const LevelColorScheme& LevelColorScheme::Default() {
    static const LevelColorScheme scheme = [] {
        LevelColorScheme s;
        s.paintedColors = {{0.98f, 0.55f, 0.35f, 1}};
        return s;
    }();
    return scheme;
}

const LevelColorScheme& ColorSchemeManager::GetColorScheme(int index) const {
    toolkit::SeededRandom random(index);
    if (index >= 0 && index < static_cast<int>(firstColorSchemes.size()))
        return firstColorSchemes[static_cast<size_t>(index)];
    if (loopColorSchemes.empty()) return LevelColorScheme::Default();
    return loopColorSchemes[static_cast<size_t>(random.Next(0, static_cast<int>(loopColorSchemes.size())))];
}

ThemeDataPtr ParseThemeData(const std::string& text, const std::string& path) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Log::Error("The theme " + path + " is damaged");
        return nullptr;
    }
    auto theme = std::make_shared<ThemeData>();
    theme->path = path;
    Take(j, "id", theme->id);
    Take(j, "playerViewTemplate", theme->playerViewTemplate);
    Take(j, "tileTemplate", theme->tileTemplate);
    Take(j, "themeMaterialsTemplate", theme->themeMaterialsTemplate);
    Take(j, "UseDefaultVictoryParticles", theme->UseDefaultVictoryParticles);
    Take(j, "UseSpriteMaskOnVictory", theme->UseSpriteMaskOnVictory);
    Take(j, "victoryEffectTemplates", theme->victoryEffectTemplates);
    Take(j, "VictoryColorAnimation", theme->VictoryColorAnimation);
    Take(j, "MultipleFloorColors", theme->MultipleFloorColors);
    Take(j, "PlayPaintAnimation", theme->PlayPaintAnimation);
    if (j.contains("ColorSchemeManager") && j["ColorSchemeManager"].is_object()) {
        const auto& m = j["ColorSchemeManager"];
        theme->colorSchemeManager.firstColorSchemes = ReadSchemes(m, "firstColorSchemes");
        theme->colorSchemeManager.loopColorSchemes = ReadSchemes(m, "loopColorSchemes");
    }
    return theme;
}

ThemeDataPtr LoadThemeData(const std::string& path) {
    static std::map<std::string, ThemeDataPtr> cache;
    engine::World* world = engine::World::CurrentOrNull();
    engine::SceneLibrary* library = world ? world->sceneLibrary() : nullptr;
    if (!library) return nullptr;
    std::string key = library->contentRoot() + "\n" + path;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto text = library->Text(path);
    ThemeDataPtr theme;
    if (!text)
        engine::Log::Error("Missing theme asset " + path);
    else
        theme = ParseThemeData(*text, path);
    cache[key] = theme;
    return theme;
}

}  // namespace maze
