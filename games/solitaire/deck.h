#pragma once
// The deck order of a deal, its shuffle and the shaping that lets low cards
// surface early. Deck positions 0..27 go to the tableau, 28..51 to the stock.
#include <array>

#include "games/solitaire/random_range.h"
#include "games/solitaire/solite_game_data.h"

namespace solitaire {

using CardArray = std::array<int, SoliteGameData::NUMBER_CARD>;

// Deck position of the bottom card of tableau column n: n * (n + 1) / 2.
int SumNumber(int n);

// Init writes 0..51; Shuffer shuffles the array from its current order.
void CardControl(CardArray& cards, eCardControl control, const RandomRange& range);
void InitCardValue(CardArray& cards);
// Swaps each entry 0..50 with a later one drawn from range(i + 1, 51).
void ShufferCards(CardArray& cards, const RandomRange& range);

// Orders the face-down cards of columns 5 and 6 so they turn up lowest first,
// and lifts an Ace or a 2 from the bottom of columns 2, 3 and 4.
void ShapeDeal(CardArray& cards);

}  // namespace solitaire
