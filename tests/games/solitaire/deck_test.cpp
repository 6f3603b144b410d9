/*
 * Checks the deck from single card values up to a dealt table. A deal shuffles the 52 values,
 * shapes the result, then cuts it into seven columns followed by the stock, and the tests take
 * these stages in that order. Randomness comes in through a range function passed by the caller,
 * so a seeded or constant source makes a deal repeatable. Restarting a table shuffles the order
 * left by the previous deal instead of a fresh deck.
 */
#include "games/solitaire/deck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "games/solitaire/card.h"
#include "games/solitaire/klondike_table.h"
#include "solitaire_fixtures.h"

namespace solitaire {
namespace {

using testing::TestLayout;

// Sorts a copy and expects entry i to hold i, so a duplicate or a lost card shows up: with two 7s
// and no 8, entry 8 holds 7.
bool IsPermutation(const CardArray& cards) {
    CardArray sorted = cards;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 52; ++i)
        if (sorted[static_cast<size_t>(i)] != i) return false;
    return true;
}

// Four consecutive values share a rank and the remainder by 4 is the suit: 22 is rank 5, suit 2,
// and 51 is rank 12.
TEST(CardModel, RankSuitColourAndTests) {
    EXPECT_EQ(Rank(0), 0);
    EXPECT_EQ(Rank(51), 12);
    EXPECT_EQ(Suit(22), 2);
    EXPECT_FALSE(DifferentColour(0, 1));
    EXPECT_TRUE(DifferentColour(1, 2));
    for (int v = 0; v < 52; ++v) {
        EXPECT_EQ(IsAce(v), v <= 3) << v;
        EXPECT_EQ(IsKing(v), v >= 48) << v;
    }
}

TEST(Deck, InitIsOrderedAndShuffleKeepsEveryCardOnce) {
    CardArray cards{};
    // Init needs no random source, so a null one is accepted here.
    CardControl(cards, eCardControl::Init, nullptr);
    for (int i = 0; i < 52; ++i) EXPECT_EQ(cards[static_cast<size_t>(i)], i);
    CardControl(cards, eCardControl::Shuffer, SeededRange(7));
    EXPECT_TRUE(IsPermutation(cards));
}

TEST(Deck, SeededShuffleIsReproducible) {
    CardArray a{}, b{}, c{};
    InitCardValue(a);
    InitCardValue(b);
    InitCardValue(c);
    ShufferCards(a, SeededRange(42));
    ShufferCards(b, SeededRange(42));
    ShufferCards(c, SeededRange(43));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

// The shuffle swaps each entry with a later one and reaches the last entry
// only in its final swap: from 0..51 card 51 always ends at position 50, while
// the other positions vary.
TEST(Deck, ShuffleSwapsForwardAndPinsTheLastCardOfAFreshDeck) {
    std::set<int> atFifty, atLast, atZero;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        CardArray cards{};
        InitCardValue(cards);
        ShufferCards(cards, SeededRange(seed));
        atFifty.insert(cards[50]);
        atLast.insert(cards[51]);
        atZero.insert(cards[0]);
        // Position 0 is swapped with a strictly later one, so card 0 can never stay there.
        EXPECT_NE(cards[0], 0);
    }
    EXPECT_EQ(atFifty, std::set<int>{51});
    // Card 51 is pinned at position 50, which leaves 51 possible values here; more than 30 of them
    // over 200 seeds shows real spread.
    EXPECT_GT(atLast.size(), 30u);
    EXPECT_GT(atZero.size(), 30u);
}

TEST(Deck, SumNumberIsTheBottomPositionOfAColumn) {
    // Column n starts after 1 + 2 + ... + n cards, so column 6 starts at 21, and 28 is the first
    // position of the stock.
    const int expected[] = {0, 1, 3, 6, 10, 15, 21, 28};
    for (int n = 0; n < 8; ++n) EXPECT_EQ(SumNumber(n), expected[n]);
}

TEST(Deck, ShapingOrdersDeepColumnsAndLiftsLowCards) {
    CardArray cards{};
    InitCardValue(cards);
    ShapeDeal(cards);
    // Columns 2 and 3 start on a 2 (values 3 and 6): lifted to the third card.
    EXPECT_EQ(cards[3], 5);
    // Column 2 occupies positions 3 to 5, so the lift is a swap of its first and third cards.
    // Column 3 does the same with positions 6 and 8.
    EXPECT_EQ(cards[5], 3);
    EXPECT_EQ(cards[6], 8);
    EXPECT_EQ(cards[8], 6);
    EXPECT_EQ(cards[10], 10);  // column 4 starts on a 3: stays
    // Face-down cards of columns 5 and 6 descend from the bottom; tops stay.
    const CardArray::value_type col5[] = {19, 18, 17, 16, 15, 20};
    const CardArray::value_type col6[] = {26, 25, 24, 23, 22, 21, 27};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(cards[static_cast<size_t>(15 + k)], col5[k]);
    for (int k = 0; k < 7; ++k) EXPECT_EQ(cards[static_cast<size_t>(21 + k)], col6[k]);
}

TEST(Deck, ShapedDealsKeepLowCardsOffTheBottomOfColumnsTwoToFour) {
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        CardArray cards{};
        InitCardValue(cards);
        ShufferCards(cards, SeededRange(seed));
        const CardArray before = cards;
        ShapeDeal(cards);
        ASSERT_TRUE(IsPermutation(cards));
        for (int c : {2, 3, 4}) {
            const size_t s = static_cast<size_t>(SumNumber(c));
            // Values below 8 are the two lowest ranks. One may remain at the bottom only when the
            // third card was low as well, so that the swap exchanged one low card for another.
            if (cards[s] < 8) {
                EXPECT_LT(before[s + 2], 8) << "seed " << seed << " column " << c;
            }
        }
    }
}

TEST(Deal, LayoutOfANewGame) {
    KlondikeTable table(TestLayout(), SeededRange(5));
    const GameState& s = table.State();
    std::set<int> seen;
    for (int c = 0; c < 7; ++c) {
        ASSERT_EQ(s.GetLenghtCollum(c), c + 1);
        // The flip value is the number of face-down cards: c of the c + 1 cards, leaving just the
        // last one face up.
        EXPECT_EQ(s.GetCardFlip(c), c);
        const auto& column = s.Table().Collums[static_cast<size_t>(c)];
        for (int k = 0; k <= c; ++k) {
            EXPECT_EQ(column[static_cast<size_t>(k)],
                      table.CardValues()[static_cast<size_t>(SumNumber(c) + k)]);
            EXPECT_EQ(s.IsFaceUp(column[static_cast<size_t>(k)]), k == c);
        }
        seen.insert(column.begin(), column.end());
    }
    for (int c = 7; c < 11; ++c) EXPECT_EQ(s.GetLenghtCollum(c), 0);
    const auto& stock = s.CardDraw().GetListCardResult();
    // The columns take 1 + 2 + ... + 7 = 28 cards, which leaves 24.
    ASSERT_EQ(stock.size(), 24u);
    EXPECT_EQ(stock.back(), table.CardValues()[51]);
    EXPECT_TRUE(s.CardDraw().GetListCardDrawed().empty());
    seen.insert(stock.begin(), stock.end());
    // 28 + 24 values went into the set, so a size of 52 means that none was dealt twice.
    EXPECT_EQ(seen.size(), 52u);
}

TEST(Deal, ASecondDealShufflesThePreviousOrder) {
    // A source that always answers its lower bound makes the shuffle one fixed
    // permutation, so starting again from 0..51 would repeat the first deal.
    auto lowest = [](int a, int) { return a; };
    KlondikeTable table(TestLayout(), lowest);
    const CardArray first = table.CardValues();
    table.Restart();
    EXPECT_NE(table.CardValues(), first);

    // Repeats the steps of the second deal by hand, starting from the first deal's shaped order
    // with no Init in between.
    CardArray expected = first;
    ShufferCards(expected, lowest);
    ShapeDeal(expected);
    EXPECT_EQ(table.CardValues(), expected);
}

}  // namespace
}  // namespace solitaire
