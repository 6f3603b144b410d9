/*
 * Tests the text form of a saved solitaire game: writing it, reading it back and turning down
 * values that do not hold together. The text has nine sections joined by '*': arcade level, deck,
 * columns, undo records, face-down counts, clock, move count, stock and waste. The tests take a
 * text from SaveGame, sometimes edit a section, then store it under kDataGameKey for
 * ResumeFromPrefs or hand it straight to LoadDataGame. The prefs are reached through static calls
 * and outlive a single test, so the fixture clears them before and after each one.
 */
#include "games/solitaire/saved_game.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/prefs.h"
#include "games/solitaire/klondike_table.h"
#include "solitaire_fixtures.h"

namespace solitaire {
namespace {

using testing::LogCapture;
using testing::Tap;
using testing::TestLayout;

class SavedGameTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Prefs::DeleteAll(); }
    void TearDown() override { engine::Prefs::DeleteAll(); }
};

// Empty sections are kept: n separators give n + 1 parts, so "a**b" gives a, an empty part and b.
// The tests address sections by position, and dropping an empty one would shift those after it.
std::vector<std::string> SplitSections(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t at; (at = text.find('*', start)) != std::string::npos; start = at + 1)
        out.push_back(text.substr(start, at - start));
    out.push_back(text.substr(start));
    return out;
}

// Compares the shape, not the card values: column c must hold c + 1 cards with c of them face
// down, which takes 28 cards and leaves 24 in the stock.
bool IsNewDeal(const GameState& s) {
    for (int c = 0; c < 7; ++c)
        if (s.GetLenghtCollum(c) != c + 1 || s.GetCardFlip(c) != c) return false;
    return s.History().empty() && s.CardDraw().GetListCardResult().size() == 24 &&
           s.CardDraw().GetListCardDrawed().empty();
}

// Pins the exact text, so a change of field order or separator shows up here. The ordered deal
// puts cards 0 to 27 on the tableau and 28 to 51 in the stock, which lets the expected text be
// worked out by hand.
TEST_F(SavedGameTest, GoldenText) {
    KlondikeTable table(TestLayout(), SeededRange(1));
    CardArray ordered{};
    InitCardValue(ordered);
    table.DealFrom(ordered);
    GameState& s = table.State();
    s.Draw(eModeDraw::OneCard);                 // 51 onto the waste
    ASSERT_EQ(Tap(s, 0, 0, 0).destination, 7);  // Ace of suit 0 home
    ASSERT_EQ(Tap(s, 1, 1, 2).destination, 8);  // Ace of suit 2 uncovers card 1
    s.Time = 42;

    // In a deck item the card value comes first, and the second number is 1 for face-up cards,
    // such as 1 after the tap on 2 uncovered it. In the columns section '-' separates columns and
    // '_' cards, so the leading '-' means that column 0 is empty. The draw is recorded with column
    // 11 at both ends and index 23, the place of card 51 in the 24-card stock. The move count of 3
    // covers the draw and both taps.
    const std::string expected =
        "-1*"
        "0_1_1-1_1_1-2_1_1-3_0_1-4_0_1-5_1_1-6_0_1-7_0_1-8_0_1-9_1_1-10_0_1-11_0_1-12_0_1-"
        "13_0_1-14_1_1-15_0_1-16_0_1-17_0_1-18_0_1-19_0_1-20_1_1-21_0_1-22_0_1-23_0_1-24_0_1-"
        "25_0_1-26_0_1-27_1_1-28_0_1-29_0_1-30_0_1-31_0_1-32_0_1-33_0_1-34_0_1-35_0_1-36_0_1-"
        "37_0_1-38_0_1-39_0_1-40_0_1-41_0_1-42_0_1-43_0_1-44_0_1-45_0_1-46_0_1-47_0_1-48_0_1-"
        "49_0_1-50_0_1-51_1_1*"
        "-1-3_4_5-6_7_8_9-10_11_12_13_14-15_16_17_18_19_20-21_22_23_24_25_26_27-0-2--*"
        "{\"Index\":23,\"Collum\":11,\"CollumDes\":11,\"ListCard\":[51],\"IsFlip\":false}-"
        "{\"Index\":0,\"Collum\":0,\"CollumDes\":7,\"ListCard\":[0],\"IsFlip\":false}-"
        "{\"Index\":1,\"Collum\":1,\"CollumDes\":8,\"ListCard\":[2],\"IsFlip\":true}*"
        "0_0_2_3_4_5_6*42*3*"
        "28_29_30_31_32_33_34_35_36_37_38_39_40_41_42_43_44_45_46_47_48_49_50*"
        "51";
    EXPECT_EQ(table.SaveGame(-1), expected);
    EXPECT_EQ(table.SaveGame(7).substr(0, 2), "7*");
}

// An untouched deal has no undo records and no waste, yet the separators of those sections remain,
// so the count is still nine.
TEST_F(SavedGameTest, FreshDealForm) {
    KlondikeTable table(TestLayout(), SeededRange(3));
    const std::string text = table.SaveGame(-1);
    const auto sections = SplitSections(text);
    ASSERT_EQ(sections.size(), 9u);
    EXPECT_EQ(sections[0], "-1");
    EXPECT_EQ(sections[3], "");
    EXPECT_EQ(sections[4], "0_1_2_3_4_5_6");
    EXPECT_EQ(sections[5], "0");
    EXPECT_EQ(sections[6], "0");
    EXPECT_EQ(SplitSections(text)[8], "");
    // 23 separators stand between 24 stock cards.
    EXPECT_EQ(std::count(sections[7].begin(), sections[7].end(), '_'), 23);
    // Four empty foundations close the columns section.
    EXPECT_EQ(sections[2].substr(sections[2].size() - 4), "----");
    // Eleven columns need ten '-'. The last four introduce the empty foundations, and the
    // character before them belongs to a card of column 6.
    EXPECT_NE(sections[2][sections[2].size() - 5], '-');
}

// Plays draws and hinted taps so the save holds every kind of record.
void PlaySome(GameState& s, int steps) {
    // Each step makes the first hinted move that the table accepts and draws when there is none,
    // so the game keeps moving even without hints.
    for (int k = 0; k < steps; ++k) {
        const HintResult h = s.HandleCheckHint(eModeDraw::ThreeCard);
        bool moved = false;
        for (const Hint& hint : h.hints) {
            const int top = s.CardDraw().GetLastCardDrawed();
            // A hint for the waste's top card is recognised by its value, which occurs once in the
            // deck. The tap then needs the waste's column number and the card's index there, not
            // the hint's own.
            const bool fromWaste = hint.ListCard.size() == 1 && hint.ListCard[0] == top;
            const int collum = fromWaste ? kWasteCollum : hint.Collum;
            const int index = fromWaste ? s.CardDraw().GetCardIndex(top) : hint.Index;
            if (Tap(s, collum, index, hint.ListCard[0]).moved) {
                moved = true;
                break;
            }
        }
        if (!moved) s.Draw(eModeDraw::ThreeCard);
    }
}

TEST_F(SavedGameTest, RoundTripResumesTheSameGame) {
    KlondikeTable original(TestLayout(), SeededRange(21));
    PlaySome(original.State(), 60);
    original.State().Time = 135;
    const std::string text = original.SaveGame(12);
    bool hasWasteRecord = false, hasRecycle = false, hasFlip = false;
    for (const SoluteUndo& r : original.State().History()) {
        hasWasteRecord |= r.Collum == kWasteCollum;
        hasRecycle |= r.Index == kRecycleIndex;
        hasFlip |= r.IsFlip;
    }
    // Guards the test itself: unless the 60 steps produced a waste record, a recycle and a flip,
    // the round trip would pass without covering them.
    ASSERT_TRUE(hasWasteRecord && hasRecycle && hasFlip);

    engine::Prefs::SetString(kDataGameKey, text);
    // The other seed gives this table a deal of its own, so a match afterwards comes from the
    // saved text.
    KlondikeTable resumed(TestLayout(), SeededRange(99));
    const ResumeResult r = resumed.ResumeFromPrefs();
    ASSERT_TRUE(r.resumed);
    EXPECT_EQ(r.arcadeLevel, 12);
    EXPECT_EQ(resumed.SaveGame(12), text);
    EXPECT_EQ(resumed.CardValues(), original.CardValues());
    EXPECT_EQ(resumed.State().MoveCount, original.State().MoveCount);
    EXPECT_EQ(resumed.State().Time, 135);

    // Both undo alike, all the way back to the deal.
    GameState& a = original.State();
    GameState& b = resumed.State();
    // Undoing both games in step shows that the restored records reverse the moves, which equal
    // texts alone would not. The loop follows a's history, so the closing IsNewDeal(b) also shows
    // that b has no records left over.
    while (!a.History().empty()) {
        ASSERT_TRUE(a.Undo().undone);
        ASSERT_TRUE(b.Undo().undone);
        ASSERT_EQ(a.Table().Collums, b.Table().Collums);
        ASSERT_EQ(a.Table().CardFlip, b.Table().CardFlip);
        ASSERT_EQ(a.CardDraw().GetListCardDrawed(), b.CardDraw().GetListCardDrawed());
        ASSERT_EQ(a.CardDraw().GetListCardResult(), b.CardDraw().GetListCardResult());
    }
    EXPECT_TRUE(IsNewDeal(b));
}

TEST_F(SavedGameTest, AbsentOrEmptyValueResumesNothing) {
    KlondikeTable table(TestLayout(), SeededRange(4));
    const CardArray deal = table.CardValues();
    EXPECT_FALSE(table.ResumeFromPrefs().resumed);
    EXPECT_TRUE(engine::Prefs::HasKey(kDataGameKey));
    // The fallback "x" would come back if the key were missing. The next resume therefore meets a
    // key that exists but holds nothing.
    EXPECT_EQ(engine::Prefs::GetString(kDataGameKey, "x"), "");
    EXPECT_FALSE(table.ResumeFromPrefs().resumed);
    EXPECT_EQ(table.CardValues(), deal);
}

// Replaces section `index` of a good save.
std::string WithSection(const std::string& good, size_t index, const std::string& value) {
    // The index must be below the number of sections, as it is not checked. A '*' goes before each
    // section but the first, so putting back a section's own text would rebuild the same save.
    auto sections = SplitSections(good);
    sections[index] = value;
    std::string out;
    for (size_t k = 0; k < sections.size(); ++k) out += (k ? "*" : "") + sections[k];
    return out;
}

// Each case names the reason expected in the log, so a text turned down by a different check than
// the intended one fails the test.
TEST_F(SavedGameTest, DamagedValuesAreDiscardedForANewDeal) {
    KlondikeTable source(TestLayout(), SeededRange(8));
    CardArray ordered{};
    InitCardValue(ordered);
    source.DealFrom(ordered);
    source.State().Draw(eModeDraw::OneCard);
    Tap(source.State(), 0, 0, 0);
    const std::string good = source.SaveGame(-1);
    const auto sections = SplitSections(good);
    // The deck edits cut by character. The section starts with 0_1_1, so substr(1) drops the card
    // value, substr(3) the value and the flag, and substr(5) the whole first item.
    const std::string deck = sections[1];

    // This section starts with -1_2. Putting -60 in place of the '-' makes 601 the first card of
    // column 1, and dropping the '-' leaves ten columns.
    const std::string cols = sections[2];
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    const std::string record0 = "{\"Index\":0,\"Collum\":0,\"CollumDes\":";
    // An edit meant for a later check has to pass the earlier ones. In the foundation case cards 0
    // and 4 trade places, so each card still appears once. In the run case column 1's count drops
    // to 0, which turns up cards 1 and 2, two Aces. The huge clock has 20 digits, more than a
    // 64-bit integer can hold.
    const Case cases[] = {
        {"not a save at all", "{\"hello\":1}", "expected 9 sections"},
        {"too few sections", "-1*1*2", "expected 9 sections"},
        {"too many sections", good + "*", "expected 9 sections"},
        {"bad arcade level", WithSection(good, 0, "-7"), "bad arcade level"},
        {"deck card out of range", WithSection(good, 1, "52" + deck.substr(1)), "not a card"},
        {"deck with a repeated card", WithSection(good, 1, "1" + deck.substr(1)), "not a card"},
        {"deck item with two numbers", WithSection(good, 1, "0_1" + deck.substr(5)),
         "not three numbers"},
        {"deck flag not 0 or 1", WithSection(good, 1, "0_2" + deck.substr(3)), "not a card"},
        {"card missing from the table", WithSection(good, 8, ""), "card 51 appears 0 times"},
        {"card twice on the table", WithSection(good, 8, "51_1"), "card 1 appears 2 times"},
        {"column card out of range", WithSection(good, 2, "-60" + cols.substr(1)),
         "column 1 holds a bad card"},
        {"ten columns", WithSection(good, 2, cols.substr(1)), "expected 11 columns"},
        {"non-numeric card", WithSection(good, 7, "x"), "bad clock, move count, stock or waste"},
        {"undo record not JSON", WithSection(good, 3, "{bad"), "bad undo record"},
        {"undo record of the wrong shape",
         WithSection(
             good, 3,
             "{\"Index\":\"0\",\"Collum\":0,\"CollumDes\":7,\"ListCard\":[0],\"IsFlip\":false}"),
         "bad undo record"},
        {"undo record with a missing field", WithSection(good, 3, record0 + "7,\"ListCard\":[0]}"),
         "bad undo record"},
        {"undo record with an impossible column",
         WithSection(
             good, 3,
             "{\"Index\":0,\"Collum\":13,\"CollumDes\":7,\"ListCard\":[0],\"IsFlip\":false}"),
         "bad undo record"},
        {"undo history that does not match the table",
         WithSection(good, 3, record0 + "5,\"ListCard\":[0],\"IsFlip\":false}"),
         "undo history does not match"},
        {"face-down count on an empty column", WithSection(good, 4, "1_1_2_3_4_5_6"),
         "face-down count of column 0 impossible"},
        {"top card face down", WithSection(good, 4, "0_2_2_3_4_5_6"),
         "face-down count of column 1 impossible"},
        {"six face-down counts", WithSection(good, 4, "0_1_2_3_4_5"),
         "expected 7 face-down counts"},
        {"negative move count", WithSection(good, 6, "-3"), "bad clock"},
        {"huge clock", WithSection(good, 5, "99999999999999999999"), "bad clock"},
        {"foundation not from the Ace",
         WithSection(
             good, 2,
             "-1_2-3_0_5-6_7_8_9-10_11_12_13_14-15_16_17_18_19_20-21_22_23_24_25_26_27-4---"),
         "foundation 7 out of order"},
        {"tableau face-up cards not a run", WithSection(good, 4, "0_0_2_3_4_5_6"),
         "column 1 is not a run"},
    };
    // The offsets and the foundation case depend on this exact text. If the format changes, the
    // test stops here instead of running edits that hit something else.
    ASSERT_EQ(cols,
              "-1_2-3_4_5-6_7_8_9-10_11_12_13_14-15_16_17_18_19_20-21_22_23_24_25_26_27-0---");
    for (const Case& c : cases) {
        engine::Prefs::DeleteAll();
        engine::Prefs::SetString(kDataGameKey, c.text);
        KlondikeTable table(TestLayout(), SeededRange(5));
        table.State().Draw(eModeDraw::OneCard);  // so a new deal is visible
        LogCapture log;
        const ResumeResult r = table.ResumeFromPrefs();
        EXPECT_FALSE(r.resumed) << c.name;
        EXPECT_TRUE(IsNewDeal(table.State())) << c.name;
        ASSERT_EQ(log.lines.size(), 1u) << c.name;
        EXPECT_NE(log.lines[0].find("damaged"), std::string::npos) << c.name;
        EXPECT_NE(log.lines[0].find(c.reason), std::string::npos) << c.name << ": " << log.lines[0];
        // The rejected text is emptied in the prefs too, so a later resume does not meet it again.
        EXPECT_EQ(engine::Prefs::GetString(kDataGameKey, "x"), "") << c.name;
    }
}

// Control for the damaged cases: the same seed, deal and moves give the same base text, and
// unedited it loads. The level starts at 0, so the -1 must have been written by the load.
TEST_F(SavedGameTest, TheGoodValueOfTheDamagedTableLoads) {
    KlondikeTable source(TestLayout(), SeededRange(8));
    CardArray ordered{};
    InitCardValue(ordered);
    source.DealFrom(ordered);
    source.State().Draw(eModeDraw::OneCard);
    Tap(source.State(), 0, 0, 0);
    int level = 0;
    KlondikeTable table(TestLayout(), SeededRange(5));
    ASSERT_TRUE(table.LoadDataGame(source.SaveGame(-1), &level));
    EXPECT_EQ(level, -1);
    EXPECT_EQ(table.State().Table().Collums[7], (std::vector<int>{0}));
}

// Column 2: a 6 and a 5, from which a 9 went onto the 10 of column 3, turning
// the 5 up. `faceDown` is column 2's stored face-down count.
std::string SaveAfterAFlippingMove(int faceDown, int arcadeLevel) {
    using testing::Card;
    TableColumns t;
    t.Collums[2] = {Card(6, 2), Card(5, 1)};
    t.Collums[3] = {Card(10, 3), Card(9, 0)};
    t.CardFlip[2] = faceDown;
    std::vector<int> stock;
    // The stock takes the other 48 cards, because a save in which a card is missing or repeated is
    // rejected.
    for (int v = 0; v < 52; ++v)
        if (v != Card(6, 2) && v != Card(5, 1) && v != Card(10, 3) && v != Card(9, 0))
            stock.push_back(v);
    KlondikeTable source(TestLayout(), SeededRange(3));
    // The 9 was the third card of column 2, hence index 2 in the record, and the flag says that
    // its leaving turned up the 5.
    source.State().Restore(t, stock, {}, {SoluteUndo{2, 2, 3, {Card(9, 0)}, true}}, 0, 1);
    return source.SaveGame(arcadeLevel);
}

TEST_F(SavedGameTest, FaceDownCountsMustAgreeWithTheHistory) {
    int level = 0;
    KlondikeTable table(TestLayout(), SeededRange(5));
    EXPECT_TRUE(table.LoadDataGame(SaveAfterAFlippingMove(1, -1), &level));
    std::string error;
    // Edited: the 6 face up too, though the record says the 5 was just uncovered.
    EXPECT_FALSE(table.LoadDataGame(SaveAfterAFlippingMove(0, -1), &level, &error));
    EXPECT_NE(error.find("undo history"), std::string::npos) << error;
}

// Both texts differ in the arcade level alone. With 100 passed to ResumeFromPrefs, 999999 is
// refused and leads to a new deal, while 99 is accepted, by the same table that was just dealt
// anew.
TEST_F(SavedGameTest, AnArcadeLevelBeyondTheMapIsDamaged) {
    engine::Prefs::SetString(kDataGameKey, SaveAfterAFlippingMove(1, 999999));
    KlondikeTable table(TestLayout(), SeededRange(5));
    LogCapture log;
    EXPECT_FALSE(table.ResumeFromPrefs(100).resumed);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("beyond the map"), std::string::npos) << log.lines[0];
    EXPECT_TRUE(IsNewDeal(table.State()));

    engine::Prefs::SetString(kDataGameKey, SaveAfterAFlippingMove(1, 99));
    const ResumeResult last = table.ResumeFromPrefs(100);
    EXPECT_TRUE(last.resumed);
    EXPECT_EQ(last.arcadeLevel, 99);
}

}  // namespace
}  // namespace solitaire
