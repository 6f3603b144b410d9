/*
 * Answers path and line queries by first turning the board into integers. A path query numbers the
 * free cells outward from the start until a step touches the target, then FindTrace walks from the
 * target down the numbers to 1. A line query writes colours instead and passes each column, row
 * and diagonal through ScanRun, which reports the runs it finds. Both kinds share `_map`, so a new
 * query overwrites the last, and a trace makes sense only after a wave that reached the target.
 */
#include "games/lines/lines_grid_helper.h"

#include <algorithm>
#include <string>

#include "engine/log/log.h"

namespace lines {
namespace {

// The four neighbours in the order both the wave and the trace visit them.
constexpr GridPos kNeighbourSteps[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

bool MapMatches(const IntMap& map, int sizeX, int sizeY) {
    if (sizeX <= 0 || sizeY <= 0 || map.size() != static_cast<size_t>(sizeX)) return false;
    return std::all_of(map.begin(), map.end(), [&](const auto& column) {
        return column.size() == static_cast<size_t>(sizeY);
    });
}

bool CellsMatch(const LinesCells& cells, int sizeX, int sizeY) {
    return sizeX > 0 && sizeY > 0 && cells.SizeX() == sizeX && cells.SizeY() == sizeY;
}

}  // namespace

// Everything starts as frame, and callers then overwrite the board cells alone. A 9 by 9 board
// gets a stride of 11 and 121 elements; cell (0, 0) sits at 12 and (8, 8) at 108, so a step in any
// direction stays inside the array.
void LinesGridHelper::ResetMap(int sizeX, int sizeY) {
    _mapSizeX = sizeX;
    _mapSizeY = sizeY;
    _stride = sizeY + 2;
    _map.assign(static_cast<size_t>(sizeX + 2) * static_cast<size_t>(_stride), kFrame);
}

IntMap LinesGridHelper::Map() const {
    IntMap out;
    if (_map.empty()) return out;
    out.assign(static_cast<size_t>(_mapSizeX), std::vector<int>(static_cast<size_t>(_mapSizeY)));
    for (int x = 0; x < _mapSizeX; ++x)
        for (int y = 0; y < _mapSizeY; ++y)
            out[static_cast<size_t>(x)][static_cast<size_t>(y)] = MapValue(x, y);
    return out;
}

std::optional<Path> LinesGridHelper::FindWay(const LinesCells& map, int mapSizeX, int mapSizeY,
                                             int startX, int startY, int targetX, int targetY) {
    if (!CellsMatch(map, mapSizeX, mapSizeY)) return std::nullopt;
    if (!map.Contains(startX, startY) || !map.Contains(targetX, targetY)) return std::nullopt;
    ResetMap(mapSizeX, mapSizeY);
    for (int x = 0; x < mapSizeX; ++x) {
        for (int y = 0; y < mapSizeY; ++y) {
            const auto& ball = map.At(x, y);
            MapValue(x, y) = (!ball || ball->IsPreview()) ? 0 : -2;
        }
    }
    // Both ends are written after the fill because either may hold a ball: a target left at -2
    // would never be touched. If both are the same cell the -1 wins, the wave has no 1 to grow
    // from, and there is no path.
    MapValue(startX, startY) = 1;
    MapValue(targetX, targetY) = -1;
    _startX = startX;
    _startY = startY;
    _targetX = targetX;
    _targetY = targetY;
    _waveNumber = 1;
    if (!GrowBreadthFirst(true)) return std::nullopt;
    return FindTrace();
}

// Takes the numbers as they stand and writes neither end, so the map itself must hold 1 where the
// wave begins and -1 at the target coordinates, where FindTrace starts.
std::optional<Path> LinesGridHelper::FindWay(IntMap map, int mapSizeX, int mapSizeY, int startX,
                                             int startY, int targetX, int targetY) {
    _startX = startX;
    _startY = startY;
    _targetX = targetX;
    _targetY = targetY;
    _waveNumber = 1;
    if (!MapMatches(map, mapSizeX, mapSizeY)) {
        _map.clear();
        _mapSizeX = mapSizeX;
        _mapSizeY = mapSizeY;
        return std::nullopt;
    }
    ResetMap(mapSizeX, mapSizeY);
    int highestGiven = 0;
    for (int x = 0; x < mapSizeX; ++x) {
        for (int y = 0; y < mapSizeY; ++y) {
            const int value = map[static_cast<size_t>(x)][static_cast<size_t>(y)];
            MapValue(x, y) = value;
            highestGiven = std::max(highestGiven, value);
        }
    }
    if (!InMap(startX, startY) || !InMap(targetX, targetY)) return std::nullopt;
    if (highestGiven <= 1) {
        if (!GrowBreadthFirst(false)) return std::nullopt;
        return FindTrace();
    }

    // A hand-made map may already hold higher numbers, from which later
    // steps go on: step over the whole map until the wave touches the target,
    // or stops growing once past the numbers given.
    const int maxSteps = mapSizeX * mapSizeY;
    bool reached = false;
    for (int step = 0; step < maxSteps; ++step) {
        _grew = false;
        if (DoWave()) {
            reached = true;
            break;
        }
        // An idle step ends the search only from the highest given number on. With 1 and 5 in the
        // map, steps 2 to 4 may mark nothing while the 5 still has neighbours to number.
        if (!_grew && _waveNumber >= highestGiven) break;
        ++_waveNumber;
    }
    // Whether the wave touched the target decides. A bound on the wave number
    // would also refuse real paths on narrow boards (a 1 by 3 strip).
    if (!reached) return std::nullopt;
    return FindTrace();
}

bool LinesGridHelper::GrowBreadthFirst(bool onlyTheStart) {
    // Each step's cells are the slice of `order` the step before appended.
    // At most every board cell joins once, so the list never reallocates.
    static thread_local std::vector<int> order;
    order.clear();
    order.reserve(static_cast<size_t>(_mapSizeX) * static_cast<size_t>(_mapSizeY));
    int* map = _map.data();
    if (onlyTheStart) {
        if (MapValue(_startX, _startY) == 1) order.push_back(Index(_startX, _startY));
    } else {
        for (int x = 0; x < _mapSizeX; ++x)
            for (int y = 0; y < _mapSizeY; ++y)
                if (MapValue(x, y) == 1) order.push_back(Index(x, y));
    }
    // The order of kNeighbourSteps as offsets into the flat array: a stride is one step in x, an
    // element one step in y. The frame replaces a bounds test, since -2 is neither free nor the
    // target.
    const int steps[4] = {-_stride, _stride, -1, 1};
    size_t begin = 0;
    _waveNumber = 1;
    while (begin < order.size()) {
        const size_t end = order.size();
        const int next = _waveNumber + 1;
        bool found = false;
        for (size_t i = begin; i < end; ++i) {
            const int cell = order[i];
            for (int step : steps) {
                int& value = map[cell + step];
                if (value == 0) {
                    // Numbering the cell at once keeps another neighbour from adding it again.
                    value = next;
                    order.push_back(cell + step);
                } else if (value == -1) {
                    found = true;
                }
            }
        }
        // The whole step is done before it counts, as a step over the map does.
        if (found) return true;
        begin = end;
        ++_waveNumber;
    }
    return false;
}

// Leaves `_waveNumber` to the caller. Cells marked here hold the next number, so the rest of the
// scan passes over them.
bool LinesGridHelper::DoWave() {
    bool found = false;
    for (int x = 0; x < _mapSizeX; ++x) {
        for (int y = 0; y < _mapSizeY; ++y) {
            if (MapValue(x, y) == _waveNumber && ArroundWave(x, y)) found = true;
        }
    }
    return found;
}

bool LinesGridHelper::ArroundWave(int x, int y) {
    bool found = false;
    for (const GridPos& step : kNeighbourSteps) {
        const int nx = x + step[0];
        const int ny = y + step[1];
        if (!InMap(nx, ny)) continue;
        int& value = MapValue(nx, ny);
        if (value == 0) {
            value = _waveNumber + 1;
            _grew = true;
        }
        if (value == -1) found = true;
    }
    return found;
}

// On a strip holding 1, 2, -1 the trace is the target, the 2, then the 1. FindMinBorder answers
// -1, -1 when no neighbour qualifies, which ends the walk early.
Path LinesGridHelper::FindTrace() {
    Path trace;
    GridPos current{_targetX, _targetY};
    trace.push_back(current);
    // A trace after a touching wave always descends to 1; the bound only
    // keeps a hand-made map from looping.
    const int maxSteps = _mapSizeX * _mapSizeY;
    for (int step = 0; step < maxSteps; ++step) {
        current = FindMinBorder(current);
        if (!InMap(current[0], current[1])) break;
        trace.push_back(current);
        if (MapValue(current[0], current[1]) == 1) break;
    }
    return trace;
}

// The strict comparison gives a tie to the first neighbour in kNeighbourSteps order, so the same
// map gives the same path. Numbers grown from a board's single 1 stay below the starting bound,
// because the target cell never takes one: a strip of 3 reaches at most 2.
GridPos LinesGridHelper::FindMinBorder(GridPos currentPoint) const {
    GridPos result{-1, -1};
    int bound = _mapSizeX * _mapSizeY;
    for (const GridPos& step : kNeighbourSteps) {
        const int nx = currentPoint[0] + step[0];
        const int ny = currentPoint[1] + step[1];
        if (!InMap(nx, ny)) continue;
        const int value = MapValue(nx, ny);
        if (value > 0 && value < bound) {
            result = {nx, ny};
            bound = value;
        }
    }
    return result;
}

// `previous` starts at -1, which no cell of a line map holds, so the first cell opens a run.
// Values 3 3 3 3 3 0 record end 4 and length 5 when the 0 arrives; without the 0, the last-cell
// test records the same run.
template <typename Record>
void LinesGridHelper::ScanRun(const std::vector<GridPos>& cells, Record record) {
    int previous = -1;
    int length = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        const int value = MapValue(cells[i][0], cells[i][1]);
        if (value == previous) {
            // A stretch of empty cells stays at length 1, so it never makes a line.
            if (value != 0) ++length;
            if (i + 1 == cells.size() && length >= 5) record(i, length);
        } else {
            if (length >= 5) record(i - 1, length);
            previous = value;
            length = 1;
        }
    }
}

// Each direction is searched on its own, so a ball where two runs cross is listed in both lines.
Lines LinesGridHelper::FindLines(const LinesCells& map, int mapSizeX, int mapSizeY,
                                 int posXTargetOrigin, int posYTargetOrigin,
                                 LinesBallType currentBallType) {
    _linesForRemove.clear();
    _mapSizeX = mapSizeX;
    _mapSizeY = mapSizeY;
    if (!CellsMatch(map, mapSizeX, mapSizeY)) {
        _map.clear();
        return _linesForRemove;
    }
    ResetMap(mapSizeX, mapSizeY);
    for (int x = 0; x < mapSizeX; ++x) {
        for (int y = 0; y < mapSizeY; ++y) {
            const auto& ball = map.At(x, y);
            // Tested before the cell is looked at, so the override also counts over a preview,
            // which would otherwise read as 0.
            if (x == posXTargetOrigin && y == posYTargetOrigin) {
                MapValue(x, y) = ToInt(currentBallType) + 1;
            } else {
                MapValue(x, y) = (!ball || ball->IsPreview()) ? 0 : ToInt(ball->type) + 1;
            }
        }
    }

    std::vector<GridPos> cells;
    for (int x = 0; x < mapSizeX; ++x) {
        cells.clear();
        for (int y = 0; y < mapSizeY; ++y) cells.push_back({x, y});
        ScanRun(cells, [&](size_t end, int length) {
            // Half-open: a run of 5 ending at y = 6 gives yTo 7 and covers 2 to 6.
            const int yTo = cells[end][1] + 1;
            SetLineToMapVertical(yTo - length, yTo, x);
        });
    }
    for (int y = 0; y < mapSizeY; ++y) {
        cells.clear();
        for (int x = 0; x < mapSizeX; ++x) cells.push_back({x, y});
        ScanRun(cells, [&](size_t end, int length) {
            const int xTo = cells[end][0] + 1;
            SetLineToMapHorizontal(xTo - length, xTo, y);
        });
    }
    // The far corner (s = sizeX + sizeY - 2) is a single cell and holds no run.
    for (int s = 0; s <= mapSizeX + mapSizeY - 3; ++s) {
        cells.clear();
        // Cells with x + y = s. On 9 by 9 with s = 10, x runs from 2 to 8 while y runs from 8 to
        // 2.
        for (int x = std::max(0, s - mapSizeY + 1); x <= std::min(s, mapSizeX - 1); ++x) {
            cells.push_back({x, s - x});
        }
        ScanRun(cells, [&](size_t end, int length) {
            // The diagonal setters include xTo, so a run of 5 ending at x = 6 starts at 2.
            const int xTo = cells[end][0];
            SetLineToMapBackDiagonal(xTo - length + 1, xTo, s);
        });
    }
    for (int d = 1 - mapSizeX; d <= mapSizeY - 1; ++d) {
        cells.clear();
        // Cells with y - x = d. On 9 by 9 with d = -3, x runs from 3 to 8 and y from 0 to 5.
        for (int x = std::max(0, -d); x <= std::min(mapSizeX - 1, mapSizeY - 1 - d); ++x) {
            cells.push_back({x, x + d});
        }
        ScanRun(cells, [&](size_t end, int length) {
            const int xTo = cells[end][0];
            SetLineToMapForvardDiagonal(xTo - length + 1, xTo, d);
        });
    }
    return _linesForRemove;
}

void LinesGridHelper::SetLineToMapVertical(int yFrom, int yTo, int x) {
    Line line;
    for (int y = yFrom; y < yTo; ++y) line.push_back({x, y});
    _linesForRemove.push_back(std::move(line));
}

void LinesGridHelper::SetLineToMapHorizontal(int xFrom, int xTo, int y) {
    Line line;
    for (int x = xFrom; x < xTo; ++x) line.push_back({x, y});
    _linesForRemove.push_back(std::move(line));
}

void LinesGridHelper::SetLineToMapBackDiagonal(int xFrom, int xTo, int s) {
    Line line;
    for (int x = xFrom; x <= xTo; ++x) line.push_back({x, s - x});
    _linesForRemove.push_back(std::move(line));
}

void LinesGridHelper::SetLineToMapForvardDiagonal(int xFrom, int xTo, int d) {
    Line line;
    for (int x = xFrom; x <= xTo; ++x) line.push_back({x, x + d});
    _linesForRemove.push_back(std::move(line));
}

void LinesGridHelper::PrintMap() const {
    std::string text = "Map: \n";
    for (const auto& column : Map()) {
        for (int value : column) {
            // The space stands where a minus sign would, so single digits line up.
            if (value >= 0) text += ' ';
            text += std::to_string(value);
            text += ", ";
        }
        text += '\n';
    }
    engine::Log::Info(text);
}

}  // namespace lines
