/*
 * Holds the columns as plain vectors and answers questions about them by column number. Length
 * checks the range, and Top and FoundationCount go through it, so a number outside the table reads
 * as an empty column.
 */
#include "games/solitaire/table_columns.h"

namespace solitaire {

void TableColumns::Clear() {
    for (auto& c : Collums) c.clear();
    LastCardCollums.fill(0);
    CardFlip.fill(0);
}

// The caller must keep collum and index .. index + range - 1 within bounds.
void TableColumns::InitDataCollum(const CardArray& cards, int collum, int index, int range) {
    auto& column = Collums[static_cast<size_t>(collum)];
    for (int k = 0; k < range; ++k) column.push_back(cards[static_cast<size_t>(index + k)]);
    if (!column.empty()) LastCardCollums[static_cast<size_t>(collum)] = column.back();
}

void TableColumns::UpdateAllCollum() {
    for (size_t c = 0; c < Collums.size(); ++c) {
        if (!Collums[c].empty()) LastCardCollums[c] = Collums[c].back();
    }
}

int TableColumns::Length(int collum) const {
    if (collum < 0 || collum >= SoliteGameData::TOTAL_COLLUM) return 0;
    return static_cast<int>(Collums[static_cast<size_t>(collum)].size());
}

int TableColumns::Top(int collum) const {
    if (Length(collum) == 0) return -1;
    return Collums[static_cast<size_t>(collum)].back();
}

bool TableColumns::IsFaceDown(int collum, int index) const {
    // IsTableau is tested first because CardFlip has entries for the tableau columns only.
    return IsTableau(collum) && index >= 0 && index < CardFlip[static_cast<size_t>(collum)];
}

int TableColumns::FoundationCount() const {
    int n = 0;
    for (int c = kFirstFoundation; c < SoliteGameData::TOTAL_COLLUM; ++c) n += Length(c);
    return n;
}

}  // namespace solitaire
