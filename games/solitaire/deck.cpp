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
    const int n = static_cast<int>(cards.size());
    if (n - 1 < 1) return;
    // Each step swaps with a later entry, so the card visited never stays; the
    // last entry takes part only in the final swap. Deals depend on this order.
    for (int i = 0; i < n - 1; ++i) {
        int j = range ? range(i + 1, n - 1) : i + 1;
        if (j <= i || j >= n) j = i + 1;  // a misbehaving source must not index outside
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
