/*
 * Answers move questions from a TableColumns without changing it. CheckAllCollum lists the legal
 * targets of a dragged run, while the hint methods narrow these to moves that gain something, with
 * CheckHintAllCollum giving a yes or no and ComputeHintDes collecting the places. Those two apply
 * the same conditions and have to be changed together, or a hint could be announced with no
 * destination. Waste cards are treated as a drag of one card.
 */
#include "games/solitaire/rule.h"

#include "games/solitaire/card.h"

namespace solitaire {

bool Rule::CheckInCollum(const TableColumns& table, int index, int collum) {
    // Has to come before the range check, which would refuse any column number past the
    // foundations.
    if (collum > kStockCollum) return true;
    if (collum < 0 || collum >= SoliteGameData::TOTAL_COLLUM || index < 0) return false;
    const auto& column = table.Collums[static_cast<size_t>(collum)];
    const int n = static_cast<int>(column.size());
    if (index >= n) return false;
    if (n < 2 || index >= n - 1) return true;
    // Tests each neighbouring pair from the picked card to the top: index 3 in a column of 6
    // checks cards 3 and 4, then 4 and 5.
    for (int k = index; k + 1 < n; ++k) {
        if (!FitsOnTableau(column[static_cast<size_t>(k)], column[static_cast<size_t>(k + 1)]))
            return false;
    }
    return true;
}

void Rule::AppendTargetsOfSingle(const TableColumns& table, int value, std::vector<int>& result) {
    // The one-element drag is what opens the foundations to a card other than an Ace in
    // CheckAllCollum.
    const std::vector<int> single{value};
    CheckAllCollum(table, value, result, single);
}

void Rule::CheckAllCollum(const TableColumns& table, int value, std::vector<int>& result,
                          const std::vector<int>& currentdrag) {
    // An Ace goes to an empty foundation, and every empty one is listed. Other cards need a
    // foundation that already has a top card, and must travel alone because a foundation takes one
    // card at a time.
    if (IsAce(value)) {
        for (int c = kFirstFoundation; c < SoliteGameData::TOTAL_COLLUM; ++c) {
            if (table.Length(c) == 0) result.push_back(c);
        }
    } else if (currentdrag.size() == 1) {
        for (int c = kFirstFoundation; c < SoliteGameData::TOTAL_COLLUM; ++c) {
            if (table.Length(c) > 0 && FitsOnFoundation(table.Top(c), value)) result.push_back(c);
        }
    }
    for (int c = 0; c < SoliteGameData::NUMBER_COLLUM; ++c) {
        if (table.Length(c) == 0) {
            if (IsKing(value)) result.push_back(c);
        } else if (FitsOnTableau(table.Top(c), value)) {
            result.push_back(c);
        }
    }
}

bool Rule::CheckHintAllCollum(const TableColumns& table, int value, int collum, int index) {
    const bool isTop = index == table.Length(collum) - 1;
    for (int c = kFirstFoundation; c < SoliteGameData::TOTAL_COLLUM; ++c) {
        if (IsAce(value)) {
            if (table.Length(c) == 0) return true;
        } else if (isTop && table.Length(c) > 0 && FitsOnFoundation(table.Top(c), value)) {
            return true;
        }
    }
    // Whether leaving the source is useful does not depend on the target column, so the first
    // column that fits settles the answer.
    for (int c = 0; c < SoliteGameData::NUMBER_COLLUM; ++c) {
        if (table.Length(c) == 0) {
            // A King at index 0 already stands at the bottom of its column, so moving it to an
            // empty one changes nothing.
            if (IsKing(value) && index != 0) return true;
        } else if (FitsOnTableau(table.Top(c), value)) {
            // Moving a run between two equal parents gains nothing, unless the
            // parent it leaves can then go to its foundation.
            return index == 0 || table.IsFaceDown(collum, index - 1) ||
                   ParentGoesToFoundation(table, collum, index);
        }
    }
    return false;
}

Point3 Rule::DestinationPlace(const TableColumns& table, int des, int sourceLength,
                              const TableLayout& pos) {
    const Point2 anchor = pos.PosCollums[static_cast<size_t>(des)];
    // Depth grows with the source column's length: a source of 5 cards gives z = -5.
    Point3 place{anchor.x, anchor.y, -static_cast<float>(sourceLength)};
    // In the tableau the place is one step lower for each card already there, so 3 cards put it 3
    // * CARD_RATIO below the anchor. Foundation cards all lie on the anchor itself.
    if (IsTableau(des)) place.y -= pos.CARD_RATIO * static_cast<float>(table.Length(des));
    return place;
}

// Appends without clearing, so the hint's lists should arrive empty. ListDes and ListPos grow
// together, and entry k of one belongs to entry k of the other.
void Rule::ComputeHintDes(const TableColumns& table, int value, int collum, int index,
                          const TableLayout& pos, Hint& hintdes) {
    hintdes.Index = index;
    hintdes.Collum = collum;
    const bool isTop = index == table.Length(collum) - 1;
    const int sourceLength = table.Length(collum);
    auto add = [&](int des) {
        hintdes.ListDes.push_back(des);
        hintdes.ListPos.push_back(DestinationPlace(table, des, sourceLength, pos));
    };
    for (int c = kFirstFoundation; c < SoliteGameData::TOTAL_COLLUM; ++c) {
        if (IsAce(value)) {
            if (table.Length(c) == 0) add(c);
        } else if (isTop && table.Length(c) > 0 && FitsOnFoundation(table.Top(c), value)) {
            add(c);
        }
    }
    for (int c = 0; c < SoliteGameData::NUMBER_COLLUM; ++c) {
        if (table.Length(c) == 0) {
            if (IsKing(value) && index != 0) add(c);
        } else if (FitsOnTableau(table.Top(c), value) &&
                   (index == 0 || table.IsFaceDown(collum, index - 1) ||
                    ParentGoesToFoundation(table, collum, index))) {
            add(c);
        }
    }
}

bool Rule::ParentGoesToFoundation(const TableColumns& table, int collum, int index) {
    // Index 0 has no parent, and a face-down parent can't be played directly, so both are refused
    // before the parent is read.
    if (!IsTableau(collum) || index <= 0 || index >= table.Length(collum) ||
        table.IsFaceDown(collum, index - 1))
        return false;
    const int parent = table.Collums[static_cast<size_t>(collum)][static_cast<size_t>(index - 1)];
    for (int c = kFirstFoundation; c < SoliteGameData::TOTAL_COLLUM; ++c) {
        if (IsAce(parent) ? table.Length(c) == 0
                          : table.Length(c) > 0 && FitsOnFoundation(table.Top(c), parent))
            return true;
    }
    return false;
}

// Works in two steps: the foundation's top must be able to carry the card, and some column must be
// able to take that top. A red 6 makes room for a black 5 if a black 7 is on top of a column.
bool Rule::FoundationCardMakesRoomFor(const TableColumns& table, int foundation, int card) {
    if (foundation < kFirstFoundation || foundation >= SoliteGameData::TOTAL_COLLUM) return false;
    const int top = table.Top(foundation);
    if (top < 0 || !IsCardValue(card) || !FitsOnTableau(top, card)) return false;
    for (int c = 0; c < SoliteGameData::NUMBER_COLLUM; ++c) {
        // Only a King may come down to an empty column; the length test also keeps Top from being
        // asked about one.
        if (table.Length(c) == 0 ? IsKing(top) : FitsOnTableau(table.Top(c), top)) return true;
    }
    return false;
}

bool Rule::CheckHintDrawCard(const std::vector<int>& listcarddraw, const TableColumns& table) {
    // An empty list gives index -1, which the other overload refuses.
    return CheckHintDrawCard(listcarddraw, table, static_cast<int>(listcarddraw.size()) - 1);
}

bool Rule::CheckHintDrawCard(const std::vector<int>& listcarddraw, const TableColumns& table,
                             int index) {
    if (index < 0 || index >= static_cast<int>(listcarddraw.size())) return false;
    std::vector<int> targets;
    AppendTargetsOfSingle(table, listcarddraw[static_cast<size_t>(index)], targets);
    return !targets.empty();
}

void Rule::ComputeHintDrawCard(const std::vector<int>& listcarddraw, const TableColumns& table,
                               const TableLayout& pos, Hint& hint) {
    if (listcarddraw.empty()) return;
    const int value = listcarddraw.back();
    // The card is recorded before its targets are known, so a hint with no destinations still
    // names it.
    hint.ListCard.push_back(value);
    std::vector<int> targets;
    AppendTargetsOfSingle(table, value, targets);
    for (int des : targets) {
        hint.ListDes.push_back(des);
        // A source length of 0 puts waste hints at depth 0.
        hint.ListPos.push_back(DestinationPlace(table, des, 0, pos));
    }
}

}  // namespace solitaire
