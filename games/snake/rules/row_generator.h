#pragma once
// The endless level, row by row: interval rows with occasional items, block
// lines, and barrages (a block in every column), with a fixed opening and
// block values capped by the snake's size next to barrages. Plain code over
// an injected random source.
#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace snake {

struct RowSettings {
    int startingIntervalHeight = 5;
    int startingBallCount = 3;
    int secondIntervalHeight = 3;
    int intervalHeightMin = 1, intervalHeightMax = 3;
    float intervalBallProbability = 0.1f;
    int minBallValue = 1, maxBallValue = 5;
    int barragePeriodMin = 2, barragePeriodMax = 4;
    int blockLineCountMin = 1, blockLineCountMax = 3;
    int minBlockValue = 1, maxBlockValue = 20;
    float minBarrageBlockValueFactor = 0.5f;
    float minFirstAndLastBlockLineValueFactor = 0.25f;
    float barProbability = 0.2f;
    int column = 5;
};

// The engine's shared generator in the game; a seeded one in tests. An
// integer range excludes its maximum; Value is in [0, 1].
struct RowRandom {
    std::function<int(int, int)> range;
    std::function<float()> value;
};

struct RowCell {
    enum class Kind { Empty, Block, Item } kind = Kind::Empty;
    int value = 0;
};

struct Row {
    int line = 0;
    bool blockLine = false;
    bool barrage = false;
    std::vector<RowCell> cells;
    // Bars right of these columns; each spans `barHeightInRows` rows.
    std::vector<int> barsRightOf;
    int barHeightInRows = 0;
};

class RowGenerator {
  public:
    RowGenerator(RowSettings settings, RowRandom random) : s_(settings), random_(std::move(random)) {}

    // Starts a play: the opening's counters and its item cells.
    void Reset();
    // Produces row `CurrentLine()` for a snake of `ballCount` balls.
    Row SpawnRow(int ballCount);

    int CurrentLine() const { return currentLine_; }
    int CurrentIntervalHeight() const { return currentIntervalHeight_; }
    bool StartingPhase() const { return startingPhase_; }
    bool SecondPhase() const { return secondPhase_; }
    const std::set<std::pair<int, int>>& StartingPhaseBallCoordinates() const { return startingCells_; }
    void SelectNextIntervalHeight();
    void SelectNextIntervalHeight(int height);
    void SelectNextBarrage();

  private:
    int RangeInclusive(int lo, int hi) { return random_.range(lo, hi + 1); }
    int BlockValue(bool capped, float factor, int ballCount);
    RowSettings s_;
    RowRandom random_;
    int currentLine_ = 0;
    int currentIntervalHeight_ = 0;
    int lineRemainingBeforeNextBlockLine_ = 0;
    int blockLineRemainingBeforeNextBarrage_ = 0;
    int currentBlockLineCountBetweenBarrage_ = 0;
    bool startingPhase_ = true;
    bool secondPhase_ = false;
    std::set<std::pair<int, int>> startingCells_;
};

}  // namespace snake
