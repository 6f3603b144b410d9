#pragma once
// Pure logic of the Compute component: the single owner of the table's
// content (columns, face-down counts, stock and waste), the card being
// handled, the hint list and the undo history. It turns a touch, drag and
// release into a move, reverts records, and reports what the view must
// animate; it draws nothing. The move count and the clock seconds that the
// play screen shows are kept here so that a save holds them.
#include <optional>
#include <vector>

#include "games/solitaire/auto_finish.h"
#include "games/solitaire/hint.h"
#include "games/solitaire/layout.h"
#include "games/solitaire/solute_undo.h"
#include "games/solitaire/stock_waste.h"
#include "games/solitaire/table_columns.h"

namespace solitaire {

// No column under the pointer: a release without a drag step over a column.
inline constexpr int kNoCollum = -1;

struct TouchResult {
    bool startClock = false;  // first touch after a reset
    bool picked = false;
    std::vector<int> cards;  // the picked cards, bottom first
};

struct MoveResult {
    bool moved = false;   // false: the picked cards return, wrong-move sound
    bool isDrop = false;  // decided by the column under the pointer
    int destination = -1;
    int firstIndex = -1;  // position of the first moved card in its destination
    std::vector<int> cards;
    int flipCard = -1;    // card to turn face up, or -1
    int wasteValue = -1;  // the waste card played, or -1
    bool offerAutoFinish = false;
    bool won = false;
};

struct UndoResult {
    bool undone = false;
    SoluteUndo record;
    int flipDownCard = -1;  // card turned face down again, or -1
};

struct HintResult {
    std::vector<Hint> hints;
    bool highlightStock = false;  // no hint: the only move left may be to draw
    bool lost = false;
};

// Release target: a tap goes to the first legal target unless the pointer is
// over another legal one; a drop goes to the legal column under the pointer.
// -1 when the move fails.
int ChooseDestination(bool isTap, int currentCollum, const std::vector<int>& result);

class GameState {
  public:
    explicit GameState(const TableLayout& layout);

    // Empties the table, the history, the hints and the card being handled.
    void Reset();
    // A new deal: columns from the deck order, the stock from positions 28..51.
    void Deal(const CardArray& cardValues);
    // A resumed or test table. The caller has validated it.
    void Restore(const TableColumns& table, const std::vector<int>& stock,
                 const std::vector<int>& waste, std::vector<SoluteUndo> history, int time,
                 int moveCount);

    // Card touches, forwarded by the card objects.
    TouchResult HandleOnTouch(int collum, int index, int value, Point2 position);
    // Returns the column under the pointer.
    int HandleOnDrag(Point2 position, int collum, int index);
    MoveResult HandleEndDrag(int collum, int index, int value, Point2 position);

    // A tap on the stock.
    DrawResult Draw(eModeDraw mode);

    bool CanUndo(const SoluteUndo& r) const;
    UndoResult Undo();
    // Can every record be reverted, newest first, back to the oldest.
    bool CheckHistory() const;

    HintResult HandleCheckHint(eModeDraw mode);

    bool CheckLose(eModeDraw mode) const;
    bool ChecAutokWin() const;
    bool CheckWin() const;

    // Sends every remaining card to its foundation and clears the history,
    // whose records no longer describe the table.
    std::vector<AutoFinishMove> RunAutoWin();

    // Queries.
    const TableColumns& Table() const { return m_Table; }
    const StockWaste& CardDraw() const { return m_CardDraw; }
    const std::vector<SoluteUndo>& History() const { return m_Undo; }
    const std::vector<Hint>& Hints() const { return m_Hint; }
    const std::vector<int>& Result() const { return m_Result; }
    const TableLayout& Layout() const { return m_Layout; }
    int GetCardFlip(int collum) const;
    int GetLenghtCollum(int collum) const { return m_Table.Length(collum); }
    Point2 GetPositionCollum(int collum) const;
    int CurrentCollum() const { return m_CurrentCollum; }
    bool IsDrag() const { return isDrag; }
    bool IsFaceUp(int value) const;
    // All tableau cards, column 0 first, each bottom first.
    std::vector<int> GetListCardAutoWin() const;
    // Suit of the bottom card of foundations 7..10 (-1 for an empty one).
    std::vector<int> GetListAttributeDesCollum() const;
    void ClearNumberCollums();

    int MoveCount = 0;
    int Time = 0;

  private:
    struct Pick {
        int collum = 0;
        int index = 0;
        int value = 0;
    };

    bool IsTouchable(int collum, int index, int value) const;
    // Turns up the top of a tableau column whose face-up cards are all gone.
    int IsFlipCard(bool& offerAutoFinish);
    void ApplyUndo(const SoluteUndo& r, int* flipDownCard);
    void ClearHandled();

    TableLayout m_Layout;
    TableColumns m_Table;
    StockWaste m_CardDraw;
    std::vector<int> m_Result;
    std::vector<int> CurrentCardDarg;
    std::optional<Pick> m_Pick;
    int m_CurrentCollum = kNoCollum;
    bool isDrag = false;
    std::vector<Hint> m_Hint;
    Point2 CardOriginPosition;
    std::vector<SoluteUndo> m_Undo;
    bool isFirstTouch = true;
};

}  // namespace solitaire
