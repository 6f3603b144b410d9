/*
 * Moves card values between the stock and waste vectors, both with their top at the back. Draw
 * changes the lists and appends a record to the caller's history; CanUndo tests such a record
 * against the current lists and Undo then applies it backwards. m_Index is looked up by card value
 * and is not touched by draws or recycles, so a card keeps its number while it changes lists.
 */
#include "games/solitaire/stock_waste.h"

#include <algorithm>

#include "games/solitaire/card.h"

namespace solitaire {

void StockWaste::Clear() {
    ListCardResult.clear();
    ListCardDrawed.clear();
    m_Index.fill(0);
}

void StockWaste::InitCardDraw(const std::vector<int>& list) {
    ListCardDrawed.clear();
    InitListCardResult(list);
}

void StockWaste::InitListCardResult(const std::vector<int>& result) {
    ListCardResult = result;
    // Values that fail IsCardValue stay in the list but get no index.
    for (size_t i = 0; i < result.size(); ++i) {
        if (IsCardValue(result[i])) m_Index[static_cast<size_t>(result[i])] = static_cast<int>(i);
    }
}

void StockWaste::InitListCardDrawed(const std::vector<int>& drawed) {
    ListCardDrawed = drawed;
    for (size_t i = 0; i < drawed.size(); ++i) {
        if (IsCardValue(drawed[i])) m_Index[static_cast<size_t>(drawed[i])] = static_cast<int>(i);
    }
}

// The stock must not be empty here; Draw sees to that with its n == 0 branch.
void StockWaste::DrawOne(std::vector<int>& drawn) {
    const int v = ListCardResult.back();
    ListCardResult.pop_back();
    ListCardDrawed.push_back(v);
    drawn.push_back(v);
}

DrawResult StockWaste::Draw(eModeDraw mode, std::vector<SoluteUndo>& history) {
    DrawResult r;
    const int n = static_cast<int>(ListCardResult.size());
    if (n == 0) {
        history.push_back({kRecycleIndex, kStockCollum, kStockCollum, {kRecycleIndex}, false});
        // Reversed, so the first card drawn is on top again.
        ListCardResult.assign(ListCardDrawed.rbegin(), ListCardDrawed.rend());
        ListCardDrawed.clear();
        r.recycled = true;
        return r;
    }
    // In three-card mode the last one or two stock cards come one per tap.
    const int count = (mode == eModeDraw::ThreeCard && n >= 3) ? 3 : 1;
    for (int k = 0; k < count; ++k) DrawOne(r.drawn);
    // With five stock cards in three-card mode, positions 4, 3 and 2 are drawn and Index is 4; the
    // two left then come singly, with Index 1 and 0.
    history.push_back({n - 1, kStockCollum, kStockCollum, r.drawn, false});
    r.countsAsMove = true;
    return r;
}

bool StockWaste::CanUndo(const SoluteUndo& undo) const {
    if (undo.Collum == kStockCollum) {
        if (undo.CollumDes != kStockCollum) return false;
        if (undo.Index == kRecycleIndex) {
            // The recycle emptied the waste; anything there now would be lost.
            return undo.ListCard == std::vector<int>{kRecycleIndex} && ListCardDrawed.empty();
        }
        const size_t count = undo.ListCard.size();
        // The size test comes first, since the iterator below would otherwise step back past the
        // start of the waste.
        if (undo.Index < 0 || count < 1 || count > 3 || ListCardDrawed.size() < count) return false;
        return std::equal(undo.ListCard.begin(), undo.ListCard.end(),
                          ListCardDrawed.end() - static_cast<std::ptrdiff_t>(count));
    }
    // A played card must be in neither list, or Undo would put a second copy of it on the waste.
    if (undo.Collum == kWasteCollum) {
        return undo.Index >= 0 && undo.ListCard.size() == 1 && IsCardValue(undo.ListCard[0]) &&
               std::find(ListCardDrawed.begin(), ListCardDrawed.end(), undo.ListCard[0]) ==
                   ListCardDrawed.end() &&
               std::find(ListCardResult.begin(), ListCardResult.end(), undo.ListCard[0]) ==
                   ListCardResult.end();
    }
    return false;
}

void StockWaste::Undo(const SoluteUndo& undo) {
    // Tested first, because a recycle record also has the stock as destination and would match the
    // next branch.
    if (undo.Index == kRecycleIndex && undo.Collum == kStockCollum) {
        ListCardDrawed.assign(ListCardResult.rbegin(), ListCardResult.rend());
        ListCardResult.clear();
    } else if (undo.CollumDes == kStockCollum) {
        // One at a time from the waste top, so the first card drawn ends on top.
        for (size_t k = 0; k < undo.ListCard.size() && !ListCardDrawed.empty(); ++k) {
            // After drawing 7, 8, 9 the waste ends in 9; pushing 9, 8, 7 leaves 7 on top of the
            // stock.
            ListCardResult.push_back(ListCardDrawed.back());
            ListCardDrawed.pop_back();
        }
    } else if (!undo.ListCard.empty() && IsCardValue(undo.ListCard[0])) {
        const int v = undo.ListCard[0];
        m_Index[static_cast<size_t>(v)] = undo.Index;
        ListCardDrawed.push_back(v);
    }
}

// A value that is not in the waste changes nothing.
void StockWaste::RemoveCard(int value) {
    const auto it = std::find(ListCardDrawed.begin(), ListCardDrawed.end(), value);
    if (it != ListCardDrawed.end()) ListCardDrawed.erase(it);
}

std::vector<int> StockWaste::GetListCardDraw() const {
    std::vector<int> all = ListCardDrawed;
    all.insert(all.end(), ListCardResult.begin(), ListCardResult.end());
    return all;
}

int StockWaste::GetLastCardDrawed() const {
    return ListCardDrawed.empty() ? -1 : ListCardDrawed.back();
}

int StockWaste::GetCardIndex(int value) const {
    return IsCardValue(value) ? m_Index[static_cast<size_t>(value)] : -1;
}

}  // namespace solitaire
