#pragma once
// Small tables for the solitaire tests.
#include <array>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "games/solitaire/game_state.h"
#include "games/solitaire/layout.h"

namespace solitaire::testing {

// Rank 1 (Ace) .. 13 (King); suits 0 and 1 share a colour, 2 and 3 the other.
inline int Card(int rank, int suit) { return (rank - 1) * 4 + suit; }

inline TableLayout TestLayout() { return TableLayout::Portrait(800, 1280, 1.0f, 1.5f, 1.0f); }

struct TableSetup {
    std::array<std::vector<int>, 11> cols;
    std::array<int, 7> flips{};
    std::vector<int> stock;
    std::vector<int> waste;
};

inline GameState MakeState(const TableSetup& setup) {
    GameState s(TestLayout());
    TableColumns t;
    t.Collums = setup.cols;
    t.CardFlip = setup.flips;
    s.Restore(t, setup.stock, setup.waste, {}, 0, 0);
    return s;
}

// Press and release in place.
inline MoveResult Tap(GameState& s, int collum, int index, int value) {
    const Point2 p = s.GetPositionCollum(collum);
    s.HandleOnTouch(collum, index, value, p);
    return s.HandleEndDrag(collum, index, value, p);
}

// Press, drag over the anchor of `target`, release there.
inline MoveResult DropOn(GameState& s, int collum, int index, int value, int target) {
    s.HandleOnTouch(collum, index, value, s.GetPositionCollum(collum));
    const Point2 over = s.GetPositionCollum(target);
    s.HandleOnDrag(over, collum, index);
    return s.HandleEndDrag(collum, index, value, over);
}

// Collects log lines while alive.
class LogCapture {
  public:
    LogCapture() {
        id_ = engine::Log::AddCaptureSink(
            [this](const engine::LogRecord& r) { lines.push_back(r.message); });
    }
    ~LogCapture() { engine::Log::RemoveCaptureSink(id_); }
    std::vector<std::string> lines;

  private:
    engine::Log::SinkId id_;
};

}  // namespace solitaire::testing
