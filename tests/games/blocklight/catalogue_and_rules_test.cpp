// The catalogue's order and clamping, the win rule, the completion figure and
// the colour lookups.
#include <gtest/gtest.h>

#include <cmath>

#include "games/blocklight/arpeggio.h"
#include "games/blocklight/level_catalogue.h"
#include "games/blocklight/sprite_assets.h"
#include "games/blocklight/win_rules.h"

namespace blocklight {
namespace {

LevelText T(const char* name) { return LevelText{name, std::string("text of ") + name}; }

TEST(Catalogue, AuthoredOrderFirstMissingDroppedNewAppended) {
    GameLevelAssets c;
    c.allLevels = {T("b"), T("gone"), T("a"), T("b"), {"", ""}};
    c.UpdateAllLevels({T("a"), T("b"), T("c"), T("d")});
    ASSERT_EQ(c.Count(), 4);
    EXPECT_EQ(c.allLevels[0].name, "b");
    EXPECT_EQ(c.allLevels[1].name, "a");
    EXPECT_EQ(c.allLevels[2].name, "c");
    EXPECT_EQ(c.allLevels[3].name, "d");
    EXPECT_EQ(c.ByNumber(1)->name, "b");
    EXPECT_EQ(c.ByNumber(4)->name, "d");
    EXPECT_EQ(c.ByNumber(0), nullptr);
    EXPECT_EQ(c.ByNumber(5), nullptr);
}

TEST(Catalogue, StoredIndexIsClamped) {
    GameLevelAssets c;
    for (const char* n : {"1", "2", "3", "4", "5"}) c.allLevels.push_back(T(n));
    struct Case {
        int stored, want;
    };
    for (Case k : {Case{7, 4}, Case{-2, 0}, Case{2, 2}, Case{4, 4}}) EXPECT_EQ(c.ClampIndex(k.stored), k.want);
    GameLevelAssets empty;
    EXPECT_EQ(empty.ClampIndex(3), 0);
}

TEST(WinRule, Table) {
    struct Case {
        const char* what;
        std::vector<LitState> blocks;
        bool won;
    };
    const std::vector<Case> cases = {
        {"all lit", {{true, true}, {true, true}}, true},
        {"one dark", {{true, true}, {false, true}}, false},
        {"dark but optional", {{true, true}, {false, false}}, true},
        {"no blocks", {}, true},
        {"exploded part dark", {{true, true}, {true, true}, {false, true}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(AllRequiredLit(c.blocks), c.won) << c.what;
}

TEST(WinRule, CompletionHasNoDivisionByZero) {
    EXPECT_EQ(CompletionPercent(0, 0), 0);
    EXPECT_EQ(CompletionPercent(1, 3), 34);
    EXPECT_EQ(CompletionPercent(3, 3), 100);
    EXPECT_FLOAT_EQ(ProgressFraction(0, 0), 0);
    EXPECT_FLOAT_EQ(ProgressFraction(1, 4), 0.25f);
}

TEST(Colours, WrapNonNegativeAndFallBack) {
    SpriteAssets a;
    a.colorSchemes = {ColorScheme{"s0", {engine::Color(1, 0, 0), engine::Color(0, 1, 0), engine::Color(0, 0, 1),
                                        engine::Color(1, 1, 0), engine::Color(0, 1, 1)}},
                      ColorScheme{"s1", {engine::Color(0.5f, 0.5f, 0.5f)}}};
    EXPECT_EQ(a.GetColorFromScheme(0, 7).g, 0);  // 7 mod 5 = 2: blue
    EXPECT_EQ(a.GetColorFromScheme(0, 7).b, 1);
    EXPECT_EQ(a.GetColorFromScheme(0, -1).r, 0);  // -1 wraps to 4: cyan
    EXPECT_EQ(a.GetColorFromScheme(0, -1).b, 1);
    EXPECT_EQ(a.GetColorFromScheme(3, 0).r, 0.5f);  // scheme 3 of 2 is scheme 1
    SpriteAssets none;  // built with scheme 0: empty it
    none.colorSchemes.clear();
    EXPECT_EQ(none.GetColorFromScheme(0, 2).r, SpriteAssets::kDefaultColor.r);
    SpriteAssets emptyScheme;
    emptyScheme.colorSchemes = {ColorScheme{"empty", {}}};
    EXPECT_EQ(emptyScheme.GetColorFromScheme(0, -4).g, SpriteAssets::kDefaultColor.g);
    EXPECT_GE(SpriteAssets::Instance().colorSchemes.at(0).colors.size(), 5u);
}

TEST(Arpeggio, ChordFollowsTheMusicAndCopesWithout) {
    ArpeggioTable t = ArpeggioTable::Default();
    ASSERT_EQ(t.chords.size(), 3u);
    EXPECT_EQ(t.ChordAt(0), 0);
    EXPECT_EQ(t.ChordAt(t.musicLength * 0.5f), 1);
    EXPECT_EQ(t.ChordAt(t.musicLength * 0.9f), 2);
    ArpeggioTable noMusic = t;
    noMusic.musicLength = 0;
    EXPECT_EQ(noMusic.ChordAt(5), 0);  // no clip: the first chord, no division by zero
    ArpeggioCursor cursor;
    float first = cursor.Next(noMusic, 5), second = cursor.Next(noMusic, 5);
    EXPECT_EQ(first, t.chords[0][0]);
    EXPECT_EQ(second, t.chords[0][1]);
    ArpeggioTable empty;
    EXPECT_EQ(cursor.Next(empty, 0), 0);
    ArpeggioTable silentChord;
    silentChord.chords = {{}};
    EXPECT_EQ(cursor.Next(silentChord, 0), 0);
}

}  // namespace
}  // namespace blocklight
