// The game rules the frame calls into: Klondike's hint search and lose test
// on a fresh deal and on a stuck table, and the colour-lines path search on a 9x9 board.
#include <benchmark/benchmark.h>

#include "games/lines/lines_grid_helper.h"
#include "games/solitaire/deck.h"
#include "tests/games/solitaire/solitaire_fixtures.h"

namespace {

solitaire::GameState FreshDeal() {
    solitaire::CardArray cards;
    solitaire::InitCardValue(cards);
    solitaire::ShapeDeal(cards);
    solitaire::GameState s(solitaire::testing::TestLayout());
    s.Deal(cards);
    return s;
}

void BM_KlondikeHint(benchmark::State& state) {
    solitaire::GameState s = FreshDeal();
    for (auto _ : state) benchmark::DoNotOptimize(s.HandleCheckHint(solitaire::eModeDraw::OneCard));
}
BENCHMARK(BM_KlondikeHint);

void BM_KlondikeLoseTest(benchmark::State& state) {
    solitaire::GameState s = FreshDeal();
    for (auto _ : state) benchmark::DoNotOptimize(s.CheckLose(solitaire::eModeDraw::OneCard));
}
BENCHMARK(BM_KlondikeLoseTest);

// A stuck table the lose test must search through: an empty stock, a waste
// that fits nowhere, runs that shuttle between twin parents and a foundation
// card that can come down and go back; no sequence of moves gains anything.
solitaire::GameState StuckTable() {
    using solitaire::testing::Card;
    solitaire::testing::TableSetup setup;
    setup.cols[0] = {Card(13, 2), Card(8, 0), Card(7, 3), Card(6, 1)};
    setup.cols[1] = {Card(12, 2), Card(8, 1)};
    setup.cols[2] = {Card(11, 3), Card(10, 2), Card(9, 0)};
    setup.cols[3] = {Card(13, 3), Card(10, 3)};
    setup.cols[4] = {Card(12, 3), Card(5, 1)};
    setup.cols[7] = {Card(1, 2), Card(2, 2), Card(3, 2), Card(4, 2)};
    setup.flips = {1, 1, 1, 1, 1};
    setup.waste = {Card(4, 1), Card(11, 0), Card(12, 0), Card(2, 0)};
    return solitaire::testing::MakeState(setup);
}

void BM_KlondikeHintAndLoseOnAStuckTable(benchmark::State& state) {
    solitaire::GameState s = StuckTable();
    if (!s.HandleCheckHint(solitaire::eModeDraw::OneCard).lost) state.SkipWithError("not stuck");
    for (auto _ : state) benchmark::DoNotOptimize(s.HandleCheckHint(solitaire::eModeDraw::OneCard));
}
BENCHMARK(BM_KlondikeHintAndLoseOnAStuckTable);

// Any letter is a resting ball, '.' an empty cell; one string per row.
lines::LinesCells Board(const std::vector<std::string>& rows) {
    lines::LinesCells cells(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] != '.')
                cells.At(static_cast<int>(x), static_cast<int>(y)) =
                    lines::LinesBallData{lines::LinesBallType::red, lines::LinesBallState::Normal};
    return cells;
}

// A half-full board: a path that winds from corner to corner, and a ball
// walled into the bottom-right pocket ('#'), whose wave fills the board.
const std::vector<std::string> kBoard = {
    ".........",
    "RRRRRRRR.",
    ".........",
    ".GGGGGGGG",
    ".........",
    ".BBBBBBBB",
    ".......##",
    ".YYYYYY#.",
    ".......#.",
};

void LinesPath(benchmark::State& state, lines::GridPos from, lines::GridPos to, bool reachable) {
    const lines::LinesCells cells = Board(kBoard);
    for (auto _ : state) {
        lines::LinesGridHelper helper;
        auto path = helper.FindWay(cells, 9, 9, to[0], to[1], from[0], from[1]);
        if (path.has_value() != reachable) state.SkipWithError("unexpected answer");
        benchmark::DoNotOptimize(path);
    }
}
void BM_LinesPathReachable(benchmark::State& state) { LinesPath(state, {0, 0}, {0, 8}, true); }
BENCHMARK(BM_LinesPathReachable);
void BM_LinesPathUnreachable(benchmark::State& state) { LinesPath(state, {8, 8}, {0, 0}, false); }
BENCHMARK(BM_LinesPathUnreachable);

}  // namespace
