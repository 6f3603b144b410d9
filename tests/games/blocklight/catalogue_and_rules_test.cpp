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

// Derives the text from the name, so entries with the same name are identical.
LevelText T(const char* name) { return LevelText{name, std::string("text of ") + name}; }

TEST(Catalogue, AuthoredOrderFirstMissingDroppedNewAppended) {
    GameLevelAssets c;
    // The authored list holds a repeat of "b", a name that has no file and an empty entry. Only
    // "b" and "a" survive, in that order; "c" and "d" follow in the order of the files, which
    // makes four.
    c.allLevels = {T("b"), T("gone"), T("a"), T("b"), {"", ""}};
    c.UpdateAllLevels({T("a"), T("b"), T("c"), T("d")});
    ASSERT_EQ(c.Count(), 4);
    EXPECT_EQ(c.allLevels[0].name, "b");
    EXPECT_EQ(c.allLevels[1].name, "a");
    EXPECT_EQ(c.allLevels[2].name, "c");
    EXPECT_EQ(c.allLevels[3].name, "d");
    EXPECT_EQ(c.ByNumber(1)->name, "b");
    EXPECT_EQ(c.ByNumber(4)->name, "d");
    // Level numbers start at 1, so 0 and Count() + 1 both lie just outside the range and give
    // null.
    EXPECT_EQ(c.ByNumber(0), nullptr);
    EXPECT_EQ(c.ByNumber(5), nullptr);
}

TEST(Catalogue, StoredIndexIsClamped) {
    GameLevelAssets c;
    for (const char* n : {"1", "2", "3", "4", "5"}) c.allLevels.push_back(T(n));
    struct Case {
        int stored, want;
    };
    // Five levels have indices 0 to 4: 7 comes down to 4, -2 goes up to 0, and values in range are
    // unchanged.
    for (Case k : {Case{7, 4}, Case{-2, 0}, Case{2, 2}, Case{4, 4}}) EXPECT_EQ(c.ClampIndex(k.stored), k.want);
    GameLevelAssets empty;
    // An empty catalogue still gives 0, which is not a usable index, so callers have to cope with
    // finding no level there.
    EXPECT_EQ(empty.ClampIndex(3), 0);
}

TEST(WinRule, Table) {
    struct Case {
        const char* what;
        std::vector<LitState> blocks;
        bool won;
    };
    // Each pair is lit, then required. A dark block prevents the win only if it is required, so a
    // level without blocks counts as won. A part of an exploded block is an entry of its own.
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
    // One of three is 33.3 percent and is rounded up to 34, while a full count stays at exactly
    // 100. Zero of zero is 0, not a division.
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
    // The scheme index wraps like the colour index: 3 mod 2 is 1, the grey scheme with a single
    // colour.
    EXPECT_EQ(a.GetColorFromScheme(3, 0).r, 0.5f);  // scheme 3 of 2 is scheme 1
    SpriteAssets none;  // built with scheme 0: empty it
    none.colorSchemes.clear();
    EXPECT_EQ(none.GetColorFromScheme(0, 2).r, SpriteAssets::kDefaultColor.r);
    SpriteAssets emptyScheme;
    // A scheme that exists but has no colours needs its own check, because wrapping an index by a
    // size of 0 would be a division by zero.
    emptyScheme.colorSchemes = {ColorScheme{"empty", {}}};
    EXPECT_EQ(emptyScheme.GetColorFromScheme(0, -4).g, SpriteAssets::kDefaultColor.g);
    // Checks the shared instance, not a hand-built one: its first scheme must offer at least five
    // colours.
    EXPECT_GE(SpriteAssets::Instance().colorSchemes.at(0).colors.size(), 5u);
}

// Three chords of four notes over a 12-second track: one chord a 4-second stretch.
TEST(Arpeggio, ChordFollowsTheMusicAndTheNoteRunsOn) {
    const std::vector<Chord> chords = {{"C", {"C1", "C2", "C3", "C4"}}, {"A", {"A1", "A2", "A3", "A4"}},
                                       {"G", {"G1", "G2", "G3", "G4"}}};
    ArpeggioCounters c;
    std::vector<std::string> played;
    // The positions run from 1.0 to 3.0 s, all inside the first 4-second stretch, so the chord
    // stays C. The fifth call runs past the four notes and wraps to C1.
    for (int i = 0; i < 5; ++i) played.push_back(NextArpeggioNote(true, chords, {}, 12, 1.0f + 0.5f * i, c));
    EXPECT_EQ(played, (std::vector<std::string>{"C1", "C2", "C3", "C4", "C1"}));

    ArpeggioCounters after3;
    // Three calls leave the counter at the fourth note. At 5 s the music is in the second stretch,
    // so the next call plays the fourth note of A and does not restart the chord.
    for (int i = 0; i < 3; ++i) NextArpeggioNote(true, chords, {}, 12, 1, after3);
    EXPECT_EQ(NextArpeggioNote(true, chords, {}, 12, 5, after3), "A4");  // the position carries over the change
    EXPECT_EQ(after3.chordIndex, 1);

    // A stretch includes its start and not its end: 3.99 is still chord 0 and 4 is chord 1. At 12
    // the division gives 3, one past the last chord, so it is held at 2. A NaN or negative
    // position falls back to the first chord.
    struct Case {
        float length, position;
        int chord;
    } cases[] = {{12, 0, 0}, {12, 3.99f, 0}, {12, 4, 1}, {12, 11.9f, 2}, {12, 12, 2},  // the track's end
                 {0, 7, 0},                                                            // no clip: the first chord
                 {12, std::nanf(""), 0}, {12, -3, 0}};
    for (const Case& k : cases) {
        // Fresh counters for each case, so no index carries over from the case before.
        ArpeggioCounters x;
        NextArpeggioNote(true, chords, {}, k.length, k.position, x);
        EXPECT_EQ(x.chordIndex, k.chord) << k.length << " " << k.position;
    }
}

TEST(Arpeggio, PlainNotesAndEmptyTablesPlayNothingWithoutFailing) {
    ArpeggioCounters c;
    std::vector<std::string> played;
    // Without chords the plain list is cycled by the same counter, and the track length of 0 plays
    // no part.
    for (int i = 0; i < 4; ++i) played.push_back(NextArpeggioNote(false, {}, {"X", "Y", "Z"}, 0, 0, c));
    EXPECT_EQ(played, (std::vector<std::string>{"X", "Y", "Z", "X"}));
    // In chord mode the plain notes are no fallback: "X" is available, yet the result is the empty
    // string. An empty chord and an empty plain list give the same.
    EXPECT_EQ(NextArpeggioNote(true, {}, {"X"}, 12, 1, c), "");
    EXPECT_EQ(NextArpeggioNote(true, {{"empty", {}}}, {}, 12, 1, c), "");
    EXPECT_EQ(NextArpeggioNote(false, {}, {}, 12, 1, c), "");
    c.noteCounter = 99;  // a counter past the chord starts it again
    EXPECT_EQ(NextArpeggioNote(true, {{"C", {"C1", "C2"}}}, {}, 12, 1, c), "C1");
}

}  // namespace
}  // namespace blocklight
