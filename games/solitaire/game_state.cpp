/*
 * Holds the rules-side state of one table and changes it through touch, drag and release, through
 * draws, and through undo. A touch stores the picked run and its legal targets, drag steps update
 * the column under the pointer, and the release combines both into a move and an undo record. Undo
 * checks a record against the table before reverting it, so each change to the columns must keep
 * the face-down counts and the history in agreement. Hints and the loss check read the same
 * columns, stock and waste.
 */
#include "games/solitaire/game_state.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"
#include "games/solitaire/card.h"
#include "games/solitaire/progress_search.h"
#include "games/solitaire/rule.h"

namespace solitaire {

// With targets {3, 8}, a tap over column 8 gives 8, a tap over column 5 gives 3, and a drop over
// column 5 gives -1. An empty target list gives -1 in both cases.
int ChooseDestination(bool isTap, int currentCollum, const std::vector<int>& result) {
    const bool overTarget = std::find(result.begin(), result.end(), currentCollum) != result.end();
    if (isTap && !overTarget && !result.empty()) return result.front();
    if (overTarget) return currentCollum;
    return -1;
}

GameState::GameState(const TableLayout& layout) : m_Layout(layout) {}

// These three fields describe one pick and must be emptied together. A release that follows finds
// no pick and fails without touching the table.
void GameState::ClearHandled() {
    m_Result.clear();
    CurrentCardDarg.clear();
    m_Pick.reset();
}

void GameState::Reset() {
    m_Table.Clear();
    m_CardDraw.Clear();
    ClearHandled();
    m_Hint.clear();
    m_Undo.clear();
    // No column is under the pointer until a drag step finds one.
    m_CurrentCollum = kNoCollum;
    isDrag = false;
    isFirstTouch = true;
    MoveCount = 0;
    Time = 0;
}

void GameState::Deal(const CardArray& cardValues) {
    Reset();
    for (int c = 0; c < SoliteGameData::NUMBER_COLLUM; ++c) {
        // CardFlip counts the face-down cards at the bottom of a column. Column 3 takes deck
        // positions 6 to 9 and gets a count of 3, so only its last card starts face up.
        m_Table.CardFlip[static_cast<size_t>(c)] = c;
        m_Table.InitDataCollum(cardValues, c, SumNumber(c), c + 1);
    }
    m_Table.UpdateAllCollum();
    m_CardDraw.InitCardDraw(std::vector<int>(
        cardValues.begin() + SoliteGameData::TOTALCARD_INCOLLUM, cardValues.end()));
}

void GameState::Restore(const TableColumns& table, const std::vector<int>& stock,
                        const std::vector<int>& waste, std::vector<SoluteUndo> history, int time,
                        int moveCount) {
    // Reset must come first, because it zeroes the time and move count that are set below. It also
    // makes the next touch start the clock again.
    Reset();
    m_Table = table;
    m_Table.UpdateAllCollum();
    m_CardDraw.InitListCardResult(stock);
    m_CardDraw.InitListCardDrawed(waste);
    m_Undo = std::move(history);
    Time = time;
    MoveCount = moveCount;
}

// The value must match as well as the place, so a touch from a view that is out of step with the
// state is refused. For the waste the index is ignored, since only its last card can be taken.
bool GameState::IsTouchable(int collum, int index, int value) const {
    if (collum == kWasteCollum) return m_CardDraw.GetLastCardDrawed() == value && value >= 0;
    if (collum < 0 || collum >= SoliteGameData::TOTAL_COLLUM) return false;
    const auto& column = m_Table.Collums[static_cast<size_t>(collum)];
    if (index < 0 || index >= static_cast<int>(column.size())) return false;
    return column[static_cast<size_t>(index)] == value && !m_Table.IsFaceDown(collum, index);
}

TouchResult GameState::HandleOnTouch(int collum, int index, int value, Point2 position) {
    TouchResult r;
    // The clock starts even when this touch ends up picking nothing.
    if (isFirstTouch) {
        r.startClock = true;
        isFirstTouch = false;
    }
    // A second touch during a drag must not replace the pick that is under way.
    if (isDrag) return r;
    CardOriginPosition = position;
    m_Hint.clear();
    ClearHandled();
    // The view only forwards face-up cards and the top waste card; anything
    // else (a stale or damaged touch) picks nothing.
    if (!IsTouchable(collum, index, value) || !Rule::CheckInCollum(m_Table, index, collum))
        return r;
    if (collum < kStockCollum) {
        // The touched card takes along everything that lies on top of it.
        const auto& column = m_Table.Collums[static_cast<size_t>(collum)];
        CurrentCardDarg.assign(column.begin() + index, column.end());
    } else {
        CurrentCardDarg = {value};
    }
    // The order of the targets matters, because a tap goes to the first one.
    Rule::CheckAllCollum(m_Table, value, m_Result, CurrentCardDarg);
    // A card already on a foundation only comes down; it never changes foundation.
    if (IsFoundation(collum))
        m_Result.erase(std::remove_if(m_Result.begin(), m_Result.end(), IsFoundation),
                       m_Result.end());
    // The index of a waste card is looked up from its value, as the index sent with the touch was
    // never checked.
    m_Pick = Pick{collum, collum == kWasteCollum ? m_CardDraw.GetCardIndex(value) : index, value};
    r.picked = true;
    r.cards = CurrentCardDarg;
    return r;
}

// Each step overwrites the column found by the one before, so the release acts on the last step.
// The drag flag stays set until the release clears it.
int GameState::HandleOnDrag(Point2 position, int collum, int /*index*/) {
    isDrag = true;
    m_CurrentCollum = m_Layout.ComputeCurrentIndex(position, collum);
    return m_CurrentCollum;
}

// A column longer than its face-down count still shows a card and is passed over, as is an empty
// one. With 3 cards and a count of 3, the count drops to 2 and the card at index 2 is returned.
// The first such column ends the search, which is enough because a move takes cards from one
// column only. The auto-finish flag is only ever raised here, when the last face-down card turns
// up.
int GameState::IsFlipCard(bool& offerAutoFinish) {
    for (int c = 0; c < SoliteGameData::NUMBER_COLLUM; ++c) {
        const int length = m_Table.Length(c);
        int& flip = m_Table.CardFlip[static_cast<size_t>(c)];
        if (length > flip) continue;
        if (flip > 0) {
            --flip;
            if (ChecAutokWin()) offerAutoFinish = true;
        }
        if (length > 0) return m_Table.Top(c);
    }
    return -1;
}

MoveResult GameState::HandleEndDrag(int collum, int index, int value, Point2 position) {
    MoveResult out;
    // Only horizontal travel is measured. With a card width of 1.2, a release up to 0.6 to either
    // side of the touch point counts as a tap, however far it moved vertically.
    const bool isTap = !m_Result.empty() &&
                       std::abs(position.x - CardOriginPosition.x) <= m_Layout.CARD_WIDTH * 0.5f;
    const int des = ChooseDestination(isTap, m_CurrentCollum, m_Result);
    // The release must name the card that the touch picked. The waste index is left out, since the
    // pick holds the looked-up one.
    const bool samePick = m_Pick && m_Pick->collum == collum && m_Pick->value == value &&
                          (collum == kWasteCollum || m_Pick->index == index);
    // Copied before the pick is cleared, so the view gets the cards whether the move succeeds or
    // fails.
    out.cards = CurrentCardDarg;
    if (des < 0 || !samePick) {
        ClearHandled();
        isDrag = false;
        m_CurrentCollum = kNoCollum;
        return out;
    }
    out.isDrop = des == m_CurrentCollum;

    // The record is built before any card moves, because the flip test needs the column as it was.
    // If a run leaves from index 3 and the card at index 2 is face down, that card will be turned
    // up and IsFlip is true.
    SoluteUndo record{m_Pick->index, collum, des, CurrentCardDarg, false};
    if (record.Index > 0 && collum < kStockCollum)
        record.IsFlip = m_Table.IsFaceDown(collum, record.Index - 1);
    m_Undo.push_back(record);

    auto& destination = m_Table.Collums[static_cast<size_t>(des)];
    // The size before the insertion is the index that the first moved card will have.
    out.firstIndex = static_cast<int>(destination.size());
    destination.insert(destination.end(), CurrentCardDarg.begin(), CurrentCardDarg.end());
    if (collum < kStockCollum) {
        auto& source = m_Table.Collums[static_cast<size_t>(collum)];
        source.erase(source.begin() + index, source.end());
    } else {
        // Taken off the waste at once, so the state never holds the card twice.
        m_CardDraw.RemoveCard(value);
        out.wasteValue = value;
    }
    m_Table.UpdateAllCollum();
    ClearHandled();

    out.flipCard = IsFlipCard(out.offerAutoFinish);
    out.moved = true;
    out.destination = des;
    ++MoveCount;
    out.won = CheckWin();
    if (out.isDrop) m_Hint.clear();
    isDrag = false;
    m_CurrentCollum = kNoCollum;
    return out;
}

DrawResult GameState::Draw(eModeDraw mode) {
    m_Hint.clear();
    // The history is passed along with the draw; the move count rises only if the result says so.
    DrawResult r = m_CardDraw.Draw(mode, m_Undo);
    if (r.countsAsMove) ++MoveCount;
    return r;
}

// A card move can be reverted only if its cards still end the destination in the same order and
// the source has shrunk back to the recorded index. For two cards taken from index 4 of column 2
// to column 5, column 5 must end with those two and column 2 must hold exactly 4. The size test
// comes before the comparison, which would otherwise start ahead of the column's first card.
bool GameState::CanUndo(const SoluteUndo& r) const {
    if (r.Collum == kStockCollum) return m_CardDraw.CanUndo(r);
    if (r.CollumDes < 0 || r.CollumDes >= SoliteGameData::TOTAL_COLLUM || r.ListCard.empty())
        return false;
    if (!std::all_of(r.ListCard.begin(), r.ListCard.end(), IsCardValue)) return false;
    const auto& destination = m_Table.Collums[static_cast<size_t>(r.CollumDes)];
    if (destination.size() < r.ListCard.size() ||
        !std::equal(r.ListCard.begin(), r.ListCard.end(),
                    destination.end() - static_cast<std::ptrdiff_t>(r.ListCard.size())))
        return false;
    if (r.Collum == kWasteCollum) return m_CardDraw.CanUndo(r);
    if (r.Collum < 0 || r.Collum >= SoliteGameData::TOTAL_COLLUM || r.Collum == r.CollumDes)
        return false;
    // The cards go back exactly where they were taken from.
    return r.Index == m_Table.Length(r.Collum);
}

// Requires that CanUndo has accepted the record, since the column numbers and sizes are used here
// unchecked. The restored cards come from the record, and the destination is simply shortened by
// as many.
void GameState::ApplyUndo(const SoluteUndo& r, int* flipDownCard) {
    if (r.Collum < kStockCollum) {
        auto& source = m_Table.Collums[static_cast<size_t>(r.Collum)];
        source.insert(source.end(), r.ListCard.begin(), r.ListCard.end());
    }
    if (r.CollumDes != kStockCollum) {
        auto& destination = m_Table.Collums[static_cast<size_t>(r.CollumDes)];
        destination.resize(destination.size() - r.ListCard.size());
    }
    m_Table.UpdateAllCollum();
    ClearHandled();
    if (IsTableau(r.Collum) && r.IsFlip) {
        int& flip = m_Table.CardFlip[static_cast<size_t>(r.Collum)];
        // Only while the uncovered card is still the deepest face-up one.
        if (r.Index - flip == 1) {
            // The count doubles as the index of the uncovered card, so the card is read before the
            // increment. With a recorded index of 3 and a count of 2, card 2 is reported and the
            // count becomes 3.
            if (flipDownCard)
                *flipDownCard =
                    m_Table.Collums[static_cast<size_t>(r.Collum)][static_cast<size_t>(flip)];
            ++flip;
        }
    }
    if (r.Collum >= kStockCollum) m_CardDraw.Undo(r);
}

UndoResult GameState::Undo() {
    UndoResult out;
    if (m_Undo.empty()) return out;
    const SoluteUndo r = m_Undo.back();
    // Removed before the check, so a record that does not fit cannot block the older ones. The
    // move count stays unchanged in that case, while a successful undo raises it.
    m_Undo.pop_back();
    if (!CanUndo(r)) {
        engine::Log::Error(
            engine::Concat("Solitaire undo record does not match the table, dropped: column ",
                           r.Collum, " to ", r.CollumDes));
        return out;
    }
    ++MoveCount;
    m_Hint.clear();
    ApplyUndo(r, &out.flipDownCard);
    out.undone = true;
    out.record = r;
    return out;
}

bool GameState::CheckHistory() const {
    // Works on a copy, so the real table and history stay untouched. Each record is tested against
    // the table that reverting the newer ones has produced.
    GameState copy = *this;
    while (!copy.m_Undo.empty()) {
        const SoluteUndo r = copy.m_Undo.back();
        copy.m_Undo.pop_back();
        if (!copy.CanUndo(r)) return false;
        // A move off a tableau column either uncovered the deepest face-down
        // card (which is then the only one turned up since) or left a face-up
        // card behind: the face-down counts must agree with that.
        if (IsTableau(r.Collum) && r.Index > 0) {
            const int flip = copy.m_Table.CardFlip[static_cast<size_t>(r.Collum)];
            // For a recorded index of 3, a flip needs a count of exactly 2, and a move without a
            // flip needs 2 or less.
            if (r.IsFlip ? r.Index - flip != 1 : flip > r.Index - 1) return false;
        }
        copy.ApplyUndo(r, nullptr);
        for (int c = 0; c < SoliteGameData::NUMBER_COLLUM; ++c) {
            const int n = copy.m_Table.Length(c);
            const int flip = copy.m_Table.CardFlip[static_cast<size_t>(c)];
            // Column c is dealt c face-down cards and can never have more. An empty column must
            // have none, and any other must keep at least one card face up.
            if (flip > c || (n == 0 ? flip != 0 : flip >= n)) return false;
        }
    }
    return true;
}

// Hints are collected in a fixed order: runs within the tableau, then the top waste card, then
// foundation cards that can come down.
HintResult GameState::HandleCheckHint(eModeDraw mode) {
    m_Hint.clear();
    for (int c = 0; c < SoliteGameData::NUMBER_COLLUM; ++c) {
        const auto& column = m_Table.Collums[static_cast<size_t>(c)];
        // The count of face-down cards is also the index of the first face-up one.
        for (int i = m_Table.CardFlip[static_cast<size_t>(c)]; i < static_cast<int>(column.size());
             ++i) {
            const int value = column[static_cast<size_t>(i)];
            if (!Rule::CheckInCollum(m_Table, i, c) ||
                !Rule::CheckHintAllCollum(m_Table, value, c, i))
                continue;
            Hint h;
            h.ListCard.assign(column.begin() + i, column.end());
            Rule::ComputeHintDes(m_Table, value, c, i, m_Layout, h);
            m_Hint.push_back(std::move(h));
        }
    }
    const auto& waste = m_CardDraw.GetListCardDrawed();
    if (Rule::CheckHintDrawCard(waste, m_Table)) {
        Hint h;
        Rule::ComputeHintDrawCard(waste, m_Table, m_Layout, h);
        m_Hint.push_back(std::move(h));
    }
    // A foundation card that comes down so that the top waste card can go onto it.
    const int wasteTop = m_CardDraw.GetLastCardDrawed();
    for (int f = kFirstFoundation; f < SoliteGameData::TOTAL_COLLUM && wasteTop >= 0; ++f) {
        if (!Rule::FoundationCardMakesRoomFor(m_Table, f, wasteTop)) continue;
        Hint h;
        h.Collum = f;
        h.Index = m_Table.Length(f) - 1;
        h.ListCard = {m_Table.Top(f)};
        std::vector<int> targets;
        for (int c = 0; c < SoliteGameData::NUMBER_COLLUM; ++c) {
            // The top is read only when the column has cards; an empty column is a target for a
            // King alone.
            if (m_Table.Length(c) == 0 ? IsKing(h.ListCard[0])
                                       : FitsOnTableau(m_Table.Top(c), h.ListCard[0]))
                targets.push_back(c);
        }
        for (int des : targets) {
            h.ListDes.push_back(des);
            const Point2 a = m_Layout.PosCollums[static_cast<size_t>(des)];
            // The place is one step below the column's last card. With a column at y 2, a ratio of
            // 0.3 and 4 cards, y becomes 0.8.
            h.ListPos.push_back({a.x, a.y - m_Layout.CARD_RATIO * static_cast<float>(m_Table.Length(des)),
                                 -static_cast<float>(m_Table.Length(f))});
        }
        m_Hint.push_back(std::move(h));
    }
    HintResult out;
    out.hints = m_Hint;
    if (m_Hint.empty()) {
        out.highlightStock = true;
        out.lost = CheckLose(mode);
    }
    return out;
}

bool GameState::CheckLose(eModeDraw mode) const {
    // Cards left in the stock rule out a loss at once, so the search runs only on an empty stock.
    if (!m_CardDraw.GetListCardResult().empty()) return false;
    return !CanStillProgress(m_Table, m_CardDraw.GetListCardDrawed(), mode);
}

// Stock and waste do not count here, because the auto finish collects those cards too.
bool GameState::ChecAutokWin() const {
    int faceDown = 0;
    for (int f : m_Table.CardFlip) faceDown += f;
    return faceDown == 0;
}

bool GameState::CheckWin() const {
    return m_Table.FoundationCount() == SoliteGameData::NUMBER_CARD;
}

// The cards must be gathered and the plan made before the tableau and stock are cleared. The plan
// is then replayed in its own order, which fixes how each foundation is stacked.
std::vector<AutoFinishMove> GameState::RunAutoWin() {
    std::vector<int> remaining = m_CardDraw.GetListCardDraw();
    const std::vector<int> tableau = GetListCardAutoWin();
    remaining.insert(remaining.end(), tableau.begin(), tableau.end());
    std::vector<AutoFinishMove> moves = PlanAutoFinish(m_Table, remaining);
    ClearNumberCollums();
    m_CardDraw.Clear();
    for (const AutoFinishMove& m : moves)
        m_Table.Collums[static_cast<size_t>(m.foundation)].push_back(m.value);
    m_Table.UpdateAllCollum();
    m_Undo.clear();
    m_Hint.clear();
    ClearHandled();
    return moves;
}

int GameState::GetCardFlip(int collum) const {
    return IsTableau(collum) ? m_Table.CardFlip[static_cast<size_t>(collum)] : 0;
}

Point2 GameState::GetPositionCollum(int collum) const {
    // Any number outside the columns, the waste included, gets the draw position.
    if (collum < 0 || collum >= SoliteGameData::TOTAL_COLLUM) return m_Layout.PositionDraw;
    return m_Layout.PosCollums[static_cast<size_t>(collum)];
}

// The columns are searched first, then the waste, whose cards all count as face up. A card found
// in neither place, such as one still in the stock, gives false.
bool GameState::IsFaceUp(int value) const {
    for (int c = 0; c < SoliteGameData::TOTAL_COLLUM; ++c) {
        const auto& column = m_Table.Collums[static_cast<size_t>(c)];
        const auto it = std::find(column.begin(), column.end(), value);
        if (it != column.end())
            return !m_Table.IsFaceDown(c, static_cast<int>(it - column.begin()));
    }
    const auto& waste = m_CardDraw.GetListCardDrawed();
    return std::find(waste.begin(), waste.end(), value) != waste.end();
}

std::vector<int> GameState::GetListCardAutoWin() const {
    std::vector<int> cards;
    for (int c = 0; c < SoliteGameData::NUMBER_COLLUM; ++c) {
        const auto& column = m_Table.Collums[static_cast<size_t>(c)];
        cards.insert(cards.end(), column.begin(), column.end());
    }
    return cards;
}

std::vector<int> GameState::GetListAttributeDesCollum() const {
    std::vector<int> suits;
    for (int c = kFirstFoundation; c < SoliteGameData::TOTAL_COLLUM; ++c) {
        const auto& f = m_Table.Collums[static_cast<size_t>(c)];
        suits.push_back(f.empty() ? -1 : Suit(f.front()));
    }
    return suits;
}

void GameState::ClearNumberCollums() {
    for (int c = 0; c < SoliteGameData::NUMBER_COLLUM; ++c) {
        m_Table.Collums[static_cast<size_t>(c)].clear();
        // The count must go with the cards, or a later flip check would lower it on an empty
        // column. Foundations are left alone.
        m_Table.CardFlip[static_cast<size_t>(c)] = 0;
    }
}

}  // namespace solitaire
