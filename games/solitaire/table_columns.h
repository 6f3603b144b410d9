#pragma once
// The eleven column lists of the table with their bookkeeping: element 0 of a
// column is its bottom card, the last element its top card.
#include <array>
#include <vector>

#include "games/solitaire/deck.h"
#include "games/solitaire/solite_game_data.h"

namespace solitaire {

struct TableColumns {
    std::array<std::vector<int>, SoliteGameData::TOTAL_COLLUM> Collums;
    // Last card of each column, refreshed for non-empty columns only.
    std::array<int, SoliteGameData::TOTAL_COLLUM> LastCardCollums{};
    // Face-down cards at the bottom of each tableau column.
    std::array<int, SoliteGameData::NUMBER_COLLUM> CardFlip{};

    void Clear();
    // Appends cards[index] .. cards[index + range - 1] to column `collum`.
    void InitDataCollum(const CardArray& cards, int collum, int index, int range);
    void UpdateAllCollum();

    int Length(int collum) const;
    // Top card of a column, or -1 when the column is empty or not a column.
    int Top(int collum) const;
    bool IsFaceDown(int collum, int index) const;
    // Number of cards on the four foundations.
    int FoundationCount() const;

    bool operator==(const TableColumns&) const = default;
};

}  // namespace solitaire
