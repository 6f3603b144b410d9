/*
 * Picks the colours for a level index, using the index as the random seed so that a level gets the
 * same result each time.
 */
#include "games/maze/theme_data.h"

#include "toolkit/seeded_random.h"

namespace maze {

void LevelColorScheme::SetupForLevel(int index, int stepMin, int stepMax) {
    toolkit::SeededRandom random(index);
    _colorStep = stepMin + random.Next(stepMax - stepMin);
}

const LevelColorScheme& LevelColorScheme::Default() {
    // Built once on first use and kept for the program's life, so the returned reference stays
    // valid.
    static const LevelColorScheme scheme = [] {
        LevelColorScheme s;
        s.paintedColors = {{0.98f, 0.55f, 0.35f, 1}};
        return s;
    }();
    return scheme;
}

const LevelColorScheme& ColorSchemeManager::GetColorScheme(int index) const {
    toolkit::SeededRandom random(index);
    // With 3 first schemes, index 2 takes the third and index 3 goes on to the loop draw, as does
    // a negative index.
    if (index >= 0 && index < static_cast<int>(firstColorSchemes.size()))
        return firstColorSchemes[static_cast<size_t>(index)];
    if (loopColorSchemes.empty()) return LevelColorScheme::Default();
    return loopColorSchemes[static_cast<size_t>(random.Next(0, static_cast<int>(loopColorSchemes.size())))];
}

}  // namespace maze
