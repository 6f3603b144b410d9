// Whole games played headless by a bot that follows the game's own hints and
// draws when there is none, in both draw modes, checking after every step
// that each card is on the table exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "games/solitaire/klondike_table.h"
#include "games/solitaire/random_range.h"
#include "solitaire_fixtures.h"

namespace solitaire {
namespace {

void ExpectEveryCardOnce(const GameState& s, int step) {
    std::array<int, 52> seen{};
    for (const auto& column : s.Table().Collums)
        for (int v : column) ++seen[static_cast<size_t>(v)];
    for (int v : s.CardDraw().GetListCardResult()) ++seen[static_cast<size_t>(v)];
    for (int v : s.CardDraw().GetListCardDrawed()) ++seen[static_cast<size_t>(v)];
    for (int v = 0; v < 52; ++v) ASSERT_EQ(seen[static_cast<size_t>(v)], 1) << "card " << v << " at step " << step;
}

enum class Outcome { Won, Lost, Capped };

// Plays the first hint's first destination; draws when there is no hint.
Outcome PlayOut(KlondikeTable& table, eModeDraw mode, int cap) {
    GameState& s = table.State();
    for (int step = 0; step < cap; ++step) {
        ExpectEveryCardOnce(s, step);
        if (::testing::Test::HasFatalFailure()) return Outcome::Capped;
        if (s.CheckWin()) return Outcome::Won;
        if (s.ChecAutokWin()) {
            s.RunAutoWin();
            ExpectEveryCardOnce(s, step);
            return s.CheckWin() ? Outcome::Won : Outcome::Capped;
        }
        const HintResult h = s.HandleCheckHint(mode);
        if (h.lost) return Outcome::Lost;
        if (h.hints.empty()) {
            s.Draw(mode);
            continue;
        }
        // Alternate between hints so two useful moves cannot ping-pong for ever.
        const Hint& hint = h.hints[static_cast<size_t>(step) % h.hints.size()];
        const bool fromWaste = hint.ListCard.size() == 1 && s.CardDraw().GetLastCardDrawed() == hint.ListCard[0] &&
                               s.Table().Top(hint.Collum) != hint.ListCard[0];
        const int collum = fromWaste ? kWasteCollum : hint.Collum;
        const int index = fromWaste ? 0 : hint.Index;
        const int target = hint.ListDes.front();
        const MoveResult r = testing::DropOn(s, collum, index, hint.ListCard.front(), target);
        if (!r.moved) s.Draw(mode);
    }
    return Outcome::Capped;
}

TEST(BotGames, SeededGamesKeepEveryCardInBothDrawModes) {
    int won = 0, finished = 0;
    for (eModeDraw mode : {eModeDraw::OneCard, eModeDraw::ThreeCard}) {
        for (uint32_t seed = 1; seed <= 25; ++seed) {
            KlondikeTable table(testing::TestLayout(), SeededRange(seed));
            const Outcome o = PlayOut(table, mode, 1500);
            ASSERT_FALSE(::testing::Test::HasFatalFailure()) << "seed " << seed;
            won += o == Outcome::Won;
            finished += o != Outcome::Capped;
            // Undoing the whole history returns to a consistent table.
            if (o != Outcome::Won) {
                GameState& s = table.State();
                while (!s.History().empty()) {
                    ASSERT_TRUE(s.Undo().undone);
                    ExpectEveryCardOnce(s, -1);
                }
                EXPECT_EQ(s.GetCardFlip(6), 6) << "seed " << seed;
            }
        }
    }
    EXPECT_GT(won, 0);
    EXPECT_GT(finished, 10);
}

}  // namespace
}  // namespace solitaire
