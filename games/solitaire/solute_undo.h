#pragma once
// One undo record: every change of the table adds exactly one. It is also the
// unit of the saved game's history.
#include <vector>

namespace solitaire {

struct SoluteUndo {
    // First moved card's position in its source column; a waste card's own
    // index; the stock position of the first card drawn; 100 for a recycle.
    int Index = 0;
    // Source: 0..10, 12 for a waste card, 11 for a draw or a recycle.
    int Collum = 0;
    // Destination: 0..10, 11 for a draw or a recycle.
    int CollumDes = 0;
    // The moved values, bottom first ([100] for a recycle).
    std::vector<int> ListCard;
    // The move uncovered a face-down card in its source column.
    bool IsFlip = false;

    bool operator==(const SoluteUndo&) const = default;
};

}  // namespace solitaire
