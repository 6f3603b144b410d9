// The laid field: rotations, rolling to the last free tile, the level
// catalogue's choice of map and the rate schedule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/maze/field_layout.h"
#include "games/maze/game_config.h"
#include "games/maze/level_catalogue.h"
#include "engine/testing/harness.h"
#include "games/maze/theme_data.h"

namespace maze {
namespace {

using toolkit::EDirection;

// Rows top first: '.' floor, 'X' wall.
TileDataArray Field(const std::vector<std::string>& rows) {
    // The width comes from the first row, so there must be at least one row and none may be
    // shorter than the first.
    int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
    TileDataArray t(w, h);
    // Text rows run downwards while y grows upwards, so row r lands on y = h - 1 - r: of five
    // rows, row 0 is y 4.
    for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x) t.at(x, h - 1 - r).IsFree = rows[static_cast<size_t>(r)][static_cast<size_t>(x)] != 'X';
    return t;
}

TEST(FieldLayout, RotationsTurnOrMirrorTheMap) {
    // An oblong map shows which rotations swap the sides, and the off-centre tile at (3, 1) tells
    // them apart where a corner alone might not.
    TileDataArray map(20, 15);
    map.at(0, 0).IsFree = true;
    map.at(3, 1).IsFree = true;
    // _90 swaps x and y, so (3, 1) lands on (1, 3). _270 swaps and also counts from the far sides:
    // 14 - 1 = 13 and 19 - 3 = 16. _180 gives 19 - 3 = 16 and 14 - 1 = 13. A value outside the
    // enum, such as 9, leaves the map as it is.
    struct Case {
        EFieldRotation r;
        int sx, sy;
        int x00, y00;  // where (0, 0) lands
        int x31, y31;  // where (3, 1) lands
    } cases[] = {{EFieldRotation::_90, 15, 20, 0, 0, 1, 3},       {EFieldRotation::_270, 15, 20, 14, 19, 13, 16},
                 {EFieldRotation::_180, 20, 15, 19, 14, 16, 13},  {EFieldRotation::_360, 20, 15, 0, 0, 3, 1},
                 {EFieldRotation::None, 20, 15, 0, 0, 3, 1},      {static_cast<EFieldRotation>(9), 20, 15, 0, 0, 3, 1}};
    for (const Case& c : cases) {
        FieldLayout layout = LayOutField(map, c.r);
        EXPECT_EQ(layout.fieldSizeX, c.sx);
        EXPECT_EQ(layout.fieldSizeY, c.sy);
        FieldModel f(layout);
        EXPECT_TRUE(f.IsFree(c.x00, c.y00)) << static_cast<int>(c.r);
        EXPECT_TRUE(f.IsFree(c.x31, c.y31)) << static_cast<int>(c.r);
        // Still two free tiles, so the rotation neither lost one nor added one.
        EXPECT_EQ(f.FreeCount(), 2);
    }
}

TEST(FieldModel, ABallRollsToTheLastFreeTile) {
    FieldModel f(LayOutField(Field({"XXXXXX",  //
                                    "X...XX",  //
                                    "X.X..X",  //
                                    "X....X",  //
                                    "XXXXXX"}),
                             EFieldRotation::_360));
    struct Case {
        int x, y;
        EDirection d;
        int ex, ey;
    } cases[] = {
        {1, 1, EDirection::Right, 4, 1},  // to the wall
        {1, 1, EDirection::Up, 1, 3},     // to the field's edge of floor
        {1, 1, EDirection::Left, 1, 1},   // a wall next to it: stays
        {1, 1, EDirection::Down, 1, 1},
        {3, 3, EDirection::Down, 3, 1},   // through a painted or unpainted span alike
        {4, 1, EDirection::Up, 4, 2},
        {2, 3, EDirection::None, 2, 3},
    };
    for (const Case& c : cases) {
        int ex, ey;
        // The end tile comes back through ex and ey, which are set even when the ball cannot move:
        // Left from (1, 1) gives (1, 1) again.
        f.LastFreeTile(c.x, c.y, c.d, ex, ey);
        EXPECT_EQ(ex, c.ex) << c.x << "," << c.y << " dir " << static_cast<int>(c.d);
        EXPECT_EQ(ey, c.ey) << c.x << "," << c.y << " dir " << static_cast<int>(c.d);
    }
}

TEST(FieldModel, TheStartIsTheFirstFreeTileWithoutAGemInColumnOrder) {
    TileDataArray t = Field({"XXXX", "X..X", "X..X", "XXXX"});
    // The search goes up a column before moving to the next. With a gem on (1, 1) the start is (1,
    // 2) and not (2, 1), and once column 1 holds only gems it moves on to (2, 1).
    t.at(1, 1).SpawnWithGem = true;
    int x, y;
    ASSERT_TRUE(FieldModel(LayOutField(t, EFieldRotation::_360)).StartTile(x, y));
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
    t.at(1, 2).SpawnWithGem = true;
    ASSERT_TRUE(FieldModel(LayOutField(t, EFieldRotation::_360)).StartTile(x, y));
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 1);
    // A field without floor has no start; false says so, and x and y carry no answer then.
    EXPECT_FALSE(FieldModel(LayOutField(Field({"XX", "XX"}), EFieldRotation::_360)).StartTile(x, y));
}

// The text can stay empty, because choosing a map hands the asset back without reading it.
engine::TextAssetPtr Map(const std::string& name) { return std::make_shared<engine::TextAsset>(name, ""); }

// A missing map becomes an empty name, so a wrong choice shows up as a mismatch and not as a null
// access.
std::string NameOf(const MapChoice& m) { return m.tmx ? m.tmx->path() : ""; }

TEST(LevelCatalogue, FirstLevelsThenTheLoopTurnedOnEachPass) {
    // Past the 20 first levels, index - 20 is split by the 30 loop maps: the remainder picks the
    // map and the quotient picks the turn. Index 50 gives 30, so l0 on the second pass with _180.
    // Index 140 gives 120, the fifth pass, where the turns begin again at _90.
    std::vector<engine::TextAssetPtr> first, loop;
    for (int i = 0; i < 20; ++i) first.push_back(Map("f" + std::to_string(i)));
    for (int i = 0; i < 30; ++i) loop.push_back(Map("l" + std::to_string(i)));
    struct Case {
        int index;
        const char* tmx;
        EFieldRotation r;
    } cases[] = {{19, "f19", EFieldRotation::_360}, {20, "l0", EFieldRotation::_90},   {49, "l29", EFieldRotation::_90},
                 {50, "l0", EFieldRotation::_180},  {80, "l0", EFieldRotation::_270},  {110, "l0", EFieldRotation::_360},
                 {140, "l0", EFieldRotation::_90},  {4, "p5", EFieldRotation::_360},   {24, "p25", EFieldRotation::_360}};
    // Predefined entries are keyed by the level number counted from one, so index 4 finds entry 5.
    // They win over both lists, since index 24 would otherwise be l4, and they are not turned. Of
    // two entries for the same level the first one counts.
    std::vector<PredefinedLevel> predefined{{5, Map("p5")}, {25, Map("p25")}, {5, Map("second")}};
    for (const Case& c : cases) {
        MapChoice m = ChooseMap(c.index, predefined, first, loop);
        EXPECT_EQ(NameOf(m), c.tmx) << c.index;
        EXPECT_EQ(m.rotation, c.r) << c.index;
    }
}

TEST(LevelCatalogue, AnEmptyLoopGeneratesTheLevelsPastTheFirst) {
    std::vector<engine::TextAssetPtr> two{Map("a"), Map("b")};
    // Index 3 is past both first maps and there is no loop to fall back on. A null tmx is the sign
    // that the level has no drawn map.
    EXPECT_FALSE(ChooseMap(3, {}, two, {}).tmx);
    EXPECT_EQ(NameOf(ChooseMap(1, {}, two, {})), "b");
    EXPECT_FALSE(ChooseMap(0, {}, {}, {}).tmx);
}

TEST(ColorSchemes, FixedPerLevelAndABuiltInOneWhenTheListsAreEmpty) {
    // The first schemes differ in red and the loop schemes in green, so the channel shows which
    // list was used and its value shows which entry.
    ColorSchemeManager m;
    for (int i = 0; i < 2; ++i) {
        LevelColorScheme s;
        s.paintedColors = {{static_cast<float>(i) / 10, 0, 0, 1}};
        m.firstColorSchemes.push_back(s);
    }
    for (int i = 0; i < 4; ++i) {
        LevelColorScheme s;
        s.paintedColors = {{0, static_cast<float>(i) / 10, 0, 1}};
        m.loopColorSchemes.push_back(s);
    }
    EXPECT_FLOAT_EQ(m.GetColorScheme(1).paintedColors[0].r, 0.1f);
    // Levels 10 and 11 take loop entries 3 and 1, so the loop is not walked one entry per level.
    // The exact picks are checked because a level has to keep its colours.
    EXPECT_FLOAT_EQ(m.GetColorScheme(10).paintedColors[0].g, 0.3f);
    EXPECT_FLOAT_EQ(m.GetColorScheme(11).paintedColors[0].g, 0.1f);
    ColorSchemeManager empty;
    // Compares addresses: empty lists give a reference to the one shared default scheme, not a
    // copy of it.
    EXPECT_EQ(&empty.GetColorScheme(0), &LevelColorScheme::Default());
    EXPECT_EQ(&empty.GetColorScheme(7), &LevelColorScheme::Default());
}

TEST(RateSchedule, StartThenEveryStepAndAZeroStepOnlyAtTheStart) {
    // A level is due when index - start is a multiple of the step: 40 - 10 = 30 is, 30 - 10 = 20
    // is not. Indexes before the start follow the same rule, so -20 is due with a difference of
    // -30. A step of zero cannot be divided by and matches the start alone.
    struct Case {
        int index, start, step;
        bool rate;
    } cases[] = {{10, 10, 30, true},  {40, 10, 30, true}, {70, 10, 30, true}, {9, 10, 30, false},
                 {11, 10, 30, false}, {30, 10, 30, false}, {-20, 10, 30, true}, {-5, 10, 30, false},
                 {10, 10, 0, true},   {11, 10, 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(GameConfig::IsRatePopupLevel(c.index, c.start, c.step), c.rate) << c.index << " " << c.step;
}

TEST(ThemeData, TheShippedThemesLoadWithTheirTemplatesAndSchemes) {
    engine::testing::Harness h;
    ThemeDataPtr classic = LoadThemeData("maze/themes/classic");
    ThemeDataPtr candy = LoadThemeData("maze/themes/candy");
    ASSERT_TRUE(classic && candy);
    EXPECT_EQ(classic, LoadThemeData("maze/themes/classic"));  // shared, never copied
    EXPECT_EQ(classic->id, "classic");
    EXPECT_TRUE(classic->tileTemplate && classic->playerViewTemplate && classic->themeMaterialsTemplate);
    EXPECT_EQ(classic->colorSchemeManager.firstColorSchemes.size(), 3u);
    EXPECT_EQ(classic->colorSchemeManager.loopColorSchemes.size(), 5u);
    EXPECT_FALSE(classic->MultipleFloorColors);
    EXPECT_TRUE(candy->MultipleFloorColors);
    EXPECT_EQ(candy->colorSchemeManager.firstColorSchemes[0].paintedColors.size(), 3u);
    // An unknown path gives null, so a caller has to check the result before using it.
    EXPECT_EQ(LoadThemeData("maze/themes/no_such_theme"), nullptr);
}

}  // namespace
}  // namespace maze
