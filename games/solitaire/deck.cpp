#include "games/solitaire/deck.h"

#include <algorithm>
#include <utility>

#include "games/solitaire/card.h"

namespace solitaire {

int SumNumber(int n) { return n * (n + 1) / 2; }

void CardControl(CardArray& cards, eCardControl control, const RandomRange& range) {
    if (control == eCardControl::Init) {
        InitCardValue(cards);
    } else {
        ShufferCards(cards, range);
    }
}

void InitCardValue(CardArray& cards) {
    for (int i = 0; i < static_cast<int>(cards.size()); ++i) cards[static_cast<size_t>(i)] = i;
}

void ShufferCards(CardArray& cards, const RandomRange& range) {
    for (int i = static_cast<int>(cards.size()) - 1; i > 0; --i) {
        int j = range ? range(0, i + 1) : i;
        if (j < 0 || j > i) j = i;  // a misbehaving source must not index outside
        std::swap(cards[static_cast<size_t>(i)], cards[static_cast<size_t>(j)]);
    }
}

void ShapeDeal(CardArray& cards) {
    for (int c : {5, 6}) {
        const auto first = cards.begin() + SumNumber(c);
        std::sort(first, first + c);
        std::reverse(first, first + c);
    }
    for (int c : {2, 3, 4}) {
        // The third card from the bottom is the only place the lift may go.
        const size_t s = static_cast<size_t>(SumNumber(c));
        if (cards[s] < 8) std::swap(cards[s], cards[s + 2]);
    }
}

}  // namespace solitaire
