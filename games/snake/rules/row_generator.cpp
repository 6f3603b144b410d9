/*
 * Generates level rows one at a time from counters and an injected random source. Reset sets up
 * the opening, then each SpawnRow call first decides whether the row is an interval row, an
 * ordinary block line or a barrage, then fills its cells, and lastly moves the phase and line
 * number on. The phases run from an opening with predrawn items, through an empty stretch after
 * the first barrage, to the regular mix. A seeded source repeats a level only while the order and
 * number of draws stay the same.
 */
#include "games/snake/rules/row_generator.h"

#include <algorithm>
#include <string>

#include "engine/log/log.h"

namespace snake {

void RowGenerator::Reset() {
    currentLine_ = 0;
    // Zero makes the first block line a barrage, which is what ends the opening.
    blockLineRemainingBeforeNextBarrage_ = 0;
    currentBlockLineCountBetweenBarrage_ = 0;
    startingPhase_ = true;
    secondPhase_ = false;
    currentIntervalHeight_ = s_.startingIntervalHeight;
    lineRemainingBeforeNextBlockLine_ = currentIntervalHeight_ + 1;

    std::vector<std::pair<int, int>> cells;
    for (int i = 0; i < s_.startingIntervalHeight; ++i)
        for (int j = 0; j < s_.column; ++j) cells.emplace_back(i, j);
    startingCells_.clear();
    int count = s_.startingBallCount;
    // The opening draws distinct cells: never more than there are.
    if (count > static_cast<int>(cells.size())) {
        engine::Log::Warning("The opening asks for " + std::to_string(count) + " items in " +
                             std::to_string(cells.size()) + " cells; using " + std::to_string(cells.size()));
        count = static_cast<int>(cells.size());
    }
    for (int n = 0; n < count; ++n) {
        int index = random_.range(0, static_cast<int>(cells.size()));
        startingCells_.insert(cells[static_cast<size_t>(index)]);
        // Removing the drawn cell keeps later draws distinct.
        cells.erase(cells.begin() + index);
    }
}

void RowGenerator::SelectNextIntervalHeight() { SelectNextIntervalHeight(RangeInclusive(s_.intervalHeightMin, s_.intervalHeightMax)); }

void RowGenerator::SelectNextIntervalHeight(int height) {
    currentIntervalHeight_ = height;
    // The extra one is there because SpawnRow decrements before testing: a height of 3 gives three
    // interval rows and then a block line.
    lineRemainingBeforeNextBlockLine_ = height + 1;
}

void RowGenerator::SelectNextBarrage() {
    int p = RangeInclusive(s_.barragePeriodMin, s_.barragePeriodMax);
    // A period of 2 counts down from 3, so two ordinary block lines pass before the third becomes
    // a barrage.
    blockLineRemainingBeforeNextBarrage_ = p + 1;
    currentBlockLineCountBetweenBarrage_ = p;
}

int RowGenerator::BlockValue(bool capped, float factor, int ballCount) {
    int lo = s_.minBlockValue, hi = s_.maxBlockValue;
    if (capped) {
        // The cap lowers both bounds and truncates: factor 0.5 with 11 balls gives 5, so the
        // defaults draw from 1 to 5. One ball gives a cap of 0, and the caller then leaves the
        // cell empty.
        int cap = static_cast<int>(factor * static_cast<float>(ballCount));
        lo = std::min(lo, cap);
        hi = std::min(hi, cap);
    }
    if (hi <= 0) return 0;
    return RangeInclusive(lo, hi);
}

Row RowGenerator::SpawnRow(int ballCount) {
    Row row;
    row.line = currentLine_;
    row.cells.resize(static_cast<size_t>(std::max(0, s_.column)));

    --lineRemainingBeforeNextBlockLine_;
    if (lineRemainingBeforeNextBlockLine_ < 1) {
        row.blockLine = true;
        // Chosen before the cells are filled, so on a block line the current height is already
        // that of the interval that follows, and its bars are sized to that.
        SelectNextIntervalHeight();
        --blockLineRemainingBeforeNextBarrage_;
        if (blockLineRemainingBeforeNextBarrage_ < 1) {
            row.barrage = true;
            SelectNextBarrage();
        }
    }
    bool ordinaryBlockLine = row.blockLine && !row.barrage;

    std::vector<bool> marked(row.cells.size(), false);
    if (ordinaryBlockLine) {
        int n = RangeInclusive(s_.blockLineCountMin, s_.blockLineCountMax);
        std::vector<int> candidates;
        for (int c = 0; c < s_.column; ++c) candidates.push_back(c);
        for (int t = 0; t < n && !candidates.empty(); ++t) {
            int d = candidates[static_cast<size_t>(random_.range(0, static_cast<int>(candidates.size())))];
            marked[static_cast<size_t>(d)] = true;
            // Drops the chosen column and its neighbours so that marked blocks never touch:
            // picking 2 of five columns leaves 0 and 4. The line may therefore hold fewer blocks
            // than were drawn for.
            std::erase_if(candidates, [d](int c) { return c == d || c == d - 1 || c == d + 1; });
        }
    }

    int weakColumn = -1;
    float factor = 0;
    bool lineCapped = false;
    if (row.barrage) {
        weakColumn = random_.range(0, s_.column);
        factor = s_.minBarrageBlockValueFactor;
    } else if (ordinaryBlockLine && (blockLineRemainingBeforeNextBarrage_ == 1 ||
                                     blockLineRemainingBeforeNextBarrage_ == currentBlockLineCountBetweenBarrage_)) {
        lineCapped = true;
        factor = s_.minFirstAndLastBlockLineValueFactor;
    }

    auto item = [&](RowCell& cell) {
        cell.kind = RowCell::Kind::Item;
        cell.value = RangeInclusive(s_.minBallValue, s_.maxBallValue);
    };
    auto block = [&](RowCell& cell, bool capped) {
        int v = BlockValue(capped, factor, ballCount);
        if (v > 0) {
            cell.kind = RowCell::Kind::Block;
            cell.value = v;
        }
    };
    for (int i = 0; i < s_.column; ++i) {
        RowCell& cell = row.cells[static_cast<size_t>(i)];
        if (row.barrage) {
            // The opening barrage caps every column; later ones cap a single random column, which
            // keeps one block within reach of the snake's size.
            block(cell, startingPhase_ || i == weakColumn);
        } else if (startingPhase_) {
            if (startingCells_.count({currentLine_, i})) item(cell);
        } else if (secondPhase_) {
            // the empty stretch after the first barrage
        } else if (ordinaryBlockLine) {
            if (marked[static_cast<size_t>(i)]) block(cell, lineCapped);
            else if (random_.value() <= s_.intervalBallProbability) item(cell);
        } else if (random_.value() <= s_.intervalBallProbability) {
            item(cell);
        }
        // The last column is left out because a bar stands between two columns.
        if (row.blockLine && !startingPhase_ && !secondPhase_ && i < s_.column - 1 &&
            random_.value() <= s_.barProbability)
            row.barsRightOf.push_back(i);
    }
    row.barHeightInRows = currentIntervalHeight_;

    // Phases change only after the cells are filled, so the first barrage still counts as the
    // opening.
    if (startingPhase_) {
        if (row.barrage) {
            startingPhase_ = false;
            secondPhase_ = true;
            SelectNextIntervalHeight(s_.secondIntervalHeight);
        }
    } else if (row.blockLine) {
        secondPhase_ = false;
    }
    ++currentLine_;
    return row;
}

}  // namespace snake
