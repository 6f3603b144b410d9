#pragma once
// Every legality decision of the table: what may be picked up, where it may
// go and in which order, and which moves are worth hinting. Stateless; every
// test checks a column's length before it reads the column's top.
#include <vector>

#include "games/solitaire/hint.h"
#include "games/solitaire/layout.h"
#include "games/solitaire/table_columns.h"

namespace solitaire {

class Rule {
  public:
    // May the card at `index` of `collum`, with everything on it, be picked up.
    // Stock and waste cards (column 12) always may; the caller makes sure only
    // the top waste card is offered.
    static bool CheckInCollum(const TableColumns& table, int index, int collum);

    // Appends every legal target of `value`, the bottom card of `currentdrag`:
    // foundations 7..10 first (single cards only), then tableau 0..6.
    static void CheckAllCollum(const TableColumns& table, int value, std::vector<int>& result,
                               const std::vector<int>& currentdrag);

    // Is moving the card at `index` of tableau `collum` a useful move.
    static bool CheckHintAllCollum(const TableColumns& table, int value, int collum, int index);

    // Fills the hint's source and its useful destinations with their places.
    static void ComputeHintDes(const TableColumns& table, int value, int collum, int index,
                               const TableLayout& pos, Hint& hintdes);

    // Does the waste card at list position `index` (the top when omitted) have a
    // legal target.
    static bool CheckHintDrawCard(const std::vector<int>& listcarddraw, const TableColumns& table);
    static bool CheckHintDrawCard(const std::vector<int>& listcarddraw, const TableColumns& table,
                                  int index);

    // May the face-up card under the run that starts at `index` of tableau
    // `collum` go to a foundation once the run is moved off it.
    static bool ParentGoesToFoundation(const TableColumns& table, int collum, int index);

    // May the top card of foundation `foundation` come down onto the tableau
    // so that `card` can then go onto it.
    static bool FoundationCardMakesRoomFor(const TableColumns& table, int foundation, int card);

    // The top waste card's hint.
    static void ComputeHintDrawCard(const std::vector<int>& listcarddraw, const TableColumns& table,
                                    const TableLayout& pos, Hint& hint);

  private:
    static void AppendTargetsOfSingle(const TableColumns& table, int value,
                                      std::vector<int>& result);
    static Point3 DestinationPlace(const TableColumns& table, int des, int sourceLength,
                                   const TableLayout& pos);
};

}  // namespace solitaire
