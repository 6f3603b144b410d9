#pragma once
// `LinesGridHelper`: the two questions the board asks of its cells, answered on
// a working map of integers. One instance serves one query; the fields only
// carry that query's working state.
//
// Path map: 0 free (empty or preview), -2 blocked, 1 start, -1 target, 2.. wave
// numbers. Line map: 0 empty or preview, otherwise ball type + 1.
#include <optional>
#include <vector>

#include "games/lines/grid_types.h"

namespace lines {

// Indexed [x][y].
using IntMap = std::vector<std::vector<int>>;

class LinesGridHelper {
  public:
    // Wave from (startX, startY) until it touches (targetX, targetY); the path
    // runs from the target to the start, both included. None when unreachable.
    std::optional<Path> FindWay(const LinesCells& map, int mapSizeX, int mapSizeY, int startX,
                                int startY, int targetX, int targetY);
    std::optional<Path> FindWay(IntMap map, int mapSizeX, int mapSizeY, int startX, int startY,
                                int targetX, int targetY);

    // One step of the wave over the whole map: every cell holding the current
    // wave number marks its free neighbours with the next. True when one of
    // them touches the target.
    bool DoWave();
    bool ArroundWave(int x, int y);
    Path FindTrace();
    GridPos FindMinBorder(GridPos currentPoint) const;

    // Every straight run of five or more same-coloured balls: columns, rows,
    // anti-diagonals, diagonals. The override cell is read as holding a ball of
    // `currentBallType`; -1, -1 reads the board as it is.
    Lines FindLines(const LinesCells& map, int mapSizeX, int mapSizeY, int posXTargetOrigin,
                    int posYTargetOrigin, LinesBallType currentBallType);

    void SetLineToMapVertical(int yFrom, int yTo, int x);
    void SetLineToMapHorizontal(int xFrom, int xTo, int y);
    void SetLineToMapBackDiagonal(int xFrom, int xTo, int s);
    void SetLineToMapForvardDiagonal(int xFrom, int xTo, int d);

    // Development aids: the working map to the debug log.
    void PrintMap() const;
    void PrintMapMask() const {}

    // The working map of the last query, [x][y].
    IntMap Map() const;

  private:
    // The working map is one array with a frame of blocked cells around the
    // board, so that a neighbour is always an element and never a free one.
    static constexpr int kFrame = -2;
    void ResetMap(int sizeX, int sizeY);
    int Index(int x, int y) const { return (x + 1) * _stride + (y + 1); }
    bool InMap(int x, int y) const { return x >= 0 && y >= 0 && x < _mapSizeX && y < _mapSizeY; }
    int MapValue(int x, int y) const { return _map[static_cast<size_t>(Index(x, y))]; }
    int& MapValue(int x, int y) { return _map[static_cast<size_t>(Index(x, y))]; }
    // The wave grown breadth first from the cells holding 1 (the start's
    // alone when `onlyTheStart`, the only one a board gives): only the cells
    // the last step reached are visited again, and the steps end when one
    // adds nothing. The same numbers as DoWave steps on a map that holds no
    // number above 1, and the same answer.
    bool GrowBreadthFirst(bool onlyTheStart);
    // One sequence of the line search; `cells` in scan order.
    template <typename Record>
    void ScanRun(const std::vector<GridPos>& cells, Record record);

    std::vector<int> _map;
    int _stride = 0;  // elements per column of _map: mapSizeY plus the frame
    int _mapSizeX = -1;
    int _mapSizeY = -1;
    int _waveNumber = 1;
    bool _grew = false;  // the current wave step marked a cell
    int _startX = -1;
    int _startY = -1;
    int _targetX = -1;
    int _targetY = -1;
    Lines _linesForRemove;
};

}  // namespace lines
