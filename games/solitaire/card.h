#pragma once
// A card is an integer 0..51: rank = v / 4 (0 Ace .. 12 King), suit = v % 4,
// and suits 0/1 share one colour, 2/3 the other.

namespace solitaire {

inline bool IsCardValue(int v) { return v >= 0 && v < 52; }
inline int Rank(int v) { return v / 4; }
inline int Suit(int v) { return v % 4; }
inline int Colour(int v) { return (v % 4) / 2; }
inline bool IsAce(int v) { return v >= 0 && v <= 3; }
inline bool IsKing(int v) { return (v & ~3) == 48; }
inline bool DifferentColour(int a, int b) { return Colour(a) != Colour(b); }

// `upper` may carry `lower` on the tableau: other colour, one rank lower.
inline bool FitsOnTableau(int lower, int upper) {
    return DifferentColour(lower, upper) && Rank(upper) == Rank(lower) - 1;
}
// `card` may go onto a foundation whose top is `top`: same suit, one rank higher.
inline bool FitsOnFoundation(int top, int card) {
    return Suit(top) == Suit(card) && Rank(card) == Rank(top) + 1;
}

}  // namespace solitaire
