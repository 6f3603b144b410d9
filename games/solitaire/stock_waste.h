#pragma once
// Pure logic of the DrawCard component: the stock (last element on top), the
// waste (element 0 drawn first, last on top), draws in one-card or three-card
// mode, the recycle of the waste, and the undo of their records. The component
// animates what these calls report.
#include <array>
#include <vector>

#include "games/solitaire/solite_game_data.h"
#include "games/solitaire/solute_undo.h"

namespace solitaire {

struct DrawResult {
    bool recycled = false;      // the waste went back into the stock
    std::vector<int> drawn;     // cards taken from the stock, in draw order
    bool countsAsMove = false;  // a draw counts one move, a recycle none
};

class StockWaste {
  public:
    // A new deal: the stock becomes `list`, each card indexed by its stock
    // position; the waste is emptied.
    void InitCardDraw(const std::vector<int>& list);
    // A resumed game: stock cards take their stock position as index, waste
    // cards their waste position.
    void InitListCardResult(const std::vector<int>& result);
    void InitListCardDrawed(const std::vector<int>& drawed);

    // A tap on the stock. Appends the record to `history`.
    DrawResult Draw(eModeDraw mode, std::vector<SoluteUndo>& history);

    // Can a record of the stock (column 11) or of a played waste card
    // (column 12) be reverted on the current lists.
    bool CanUndo(const SoluteUndo& undo) const;
    // Reverts such a record; the caller checked CanUndo.
    void Undo(const SoluteUndo& undo);

    // A played waste card leaves the waste.
    void RemoveCard(int value);

    const std::vector<int>& GetListCardResult() const { return ListCardResult; }
    const std::vector<int>& GetListCardDrawed() const { return ListCardDrawed; }
    // Waste followed by stock: every card the auto-finish still has to place.
    std::vector<int> GetListCardDraw() const;
    // Top waste card, or -1 when the waste is empty.
    int GetLastCardDrawed() const;
    // The index a stock or waste card carries (record index, depth).
    int GetCardIndex(int value) const;

    void Clear();

    bool operator==(const StockWaste&) const = default;

  private:
    void DrawOne(std::vector<int>& drawn);

    std::vector<int> ListCardResult;
    std::vector<int> ListCardDrawed;
    std::array<int, SoliteGameData::NUMBER_CARD> m_Index{};
};

}  // namespace solitaire
