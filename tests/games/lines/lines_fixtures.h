#pragma once
// Small boards drawn as text, a scripted random source, a log capture and a
// view that records what the board shows.
//
// Board text: one string per row, the first string is y = 0, one character per
// cell x = 0, 1, ... '.' is empty; R G B Y N T V are resting balls (red,
// green, blue, yellow, brown, biruza, violet); lower case is a preview ball of
// that colour; '#' is a resting violet ball used as a wall.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "games/lines/grid_types.h"
#include "games/lines/lines_grid_model.h"

namespace lines::testing {

inline std::optional<LinesBallType> TypeOfLetter(char c) {
    switch (c) {
        case 'r':
            return LinesBallType::red;
        case 'g':
            return LinesBallType::green;
        case 'b':
            return LinesBallType::blue;
        case 'y':
            return LinesBallType::yellow;
        case 'n':
            return LinesBallType::brown;
        case 't':
            return LinesBallType::biruza;
        case 'v':
            return LinesBallType::violet;
        default:
            return std::nullopt;
    }
}

inline char LetterOf(const std::optional<LinesBallData>& ball) {
    if (!ball) return '.';
    static constexpr char kLetters[] = "rgbyntv";
    const char letter = kLetters[ToInt(ball->type)];
    return ball->IsPreview() ? letter : static_cast<char>(letter - 'a' + 'A');
}

inline LinesCells Board(const std::vector<std::string>& rows) {
    const int sizeY = static_cast<int>(rows.size());
    const int sizeX = sizeY == 0 ? 0 : static_cast<int>(rows[0].size());
    LinesCells cells(sizeX, sizeY);
    for (int y = 0; y < sizeY; ++y) {
        const std::string& row = rows[static_cast<size_t>(y)];
        EXPECT_EQ(static_cast<int>(row.size()), sizeX) << "row " << y;
        for (int x = 0; x < sizeX && x < static_cast<int>(row.size()); ++x) {
            const char c = row[static_cast<size_t>(x)];
            if (c == '.') continue;
            if (c == '#') {
                cells.At(x, y) = LinesBallData{LinesBallType::violet, LinesBallState::Normal};
                continue;
            }
            const bool preview = c >= 'a' && c <= 'z';
            const auto type = TypeOfLetter(preview ? c : static_cast<char>(c - 'A' + 'a'));
            EXPECT_TRUE(type.has_value()) << "unknown cell '" << c << "'";
            if (!type) continue;
            cells.At(x, y) =
                LinesBallData{*type, preview ? LinesBallState::Origin : LinesBallState::Normal};
        }
    }
    return cells;
}

inline LinesCells EmptyBoard(int sizeX = 9, int sizeY = 9) { return LinesCells(sizeX, sizeY); }

// The board back as text, same layout as `Board`; '#' reads back as 'V'.
inline std::vector<std::string> Rows(const LinesCells& cells) {
    std::vector<std::string> rows;
    for (int y = 0; y < cells.SizeY(); ++y) {
        std::string row;
        for (int x = 0; x < cells.SizeX(); ++x) row += LetterOf(cells.At(x, y));
        rows.push_back(row);
    }
    return rows;
}

// Hands out queued values; a draw outside its range or past the end fails the test.
class ScriptedRandom {
  public:
    explicit ScriptedRandom(std::vector<int> values = {})
        : values_(std::make_shared<std::deque<int>>(values.begin(), values.end())) {}

    void Push(std::vector<int> values) {
        values_->insert(values_->end(), values.begin(), values.end());
    }
    size_t Left() const { return values_->size(); }

    LinesGridModel::RandomRange Source() const {
        auto values = values_;
        return [values](int from, int to) {
            if (values->empty()) {
                ADD_FAILURE() << "random draw in [" << from << ", " << to << ") not scripted";
                return from;
            }
            const int v = values->front();
            values->pop_front();
            EXPECT_TRUE(v >= from && v < to) << v << " outside [" << from << ", " << to << ")";
            return v;
        };
    }

  private:
    std::shared_ptr<std::deque<int>> values_;
};

// Deterministic draws for tests that need many of them but no particular ones.
inline LinesGridModel::RandomRange SpreadRandom() {
    auto n = std::make_shared<uint32_t>(0);
    return [n](int from, int to) {
        const uint32_t v = ((*n)++) * 2654435761u;
        return from + static_cast<int>((v >> 8) % static_cast<uint32_t>(to - from));
    };
}

class LogCapture {
  public:
    LogCapture()
        : sink_(engine::Log::AddCaptureSink(
              [this](const engine::LogRecord& r) { records_.push_back(r); })) {}
    ~LogCapture() { engine::Log::RemoveCaptureSink(sink_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Has(engine::LogLevel level, const std::string& part) const {
        for (const auto& r : records_) {
            if (r.level == level && r.message.find(part) != std::string::npos) return true;
        }
        return false;
    }
    int Count(engine::LogLevel level) const {
        int n = 0;
        for (const auto& r : records_) n += r.level == level ? 1 : 0;
        return n;
    }

  private:
    std::vector<engine::LogRecord> records_;
    engine::Log::SinkId sink_;
};

struct RecordingView : LinesGridView {
    std::vector<std::pair<int, bool>> sounds;
    std::vector<Path> moves;
    std::vector<std::pair<Line, int64_t>> lines;
    std::vector<GridPos> removed;
    int movingBallDestroyed = 0;
    std::vector<GridPos> markers;
    int markersHidden = 0;
    std::vector<std::pair<GridPos, GridPos>> teleportEffects;

    void PlaySound(int slot, bool solo) override { sounds.emplace_back(slot, solo); }
    void MoveStarted(const Path& trace) override { moves.push_back(trace); }
    void MovingBallDestroyed() override { ++movingBallDestroyed; }
    void LineRemoved(const Line& line, int64_t score) override { lines.emplace_back(line, score); }
    void BallRemoved(GridPos cell, LinesBallData) override { removed.push_back(cell); }
    void ShowTeleportMarker(GridPos cell) override { markers.push_back(cell); }
    void HideTeleportMarker() override { ++markersHidden; }
    void TeleportEffects(GridPos a, GridPos b) override { teleportEffects.emplace_back(a, b); }
};

inline Path PathOf(std::initializer_list<GridPos> cells) { return Path(cells); }

}  // namespace lines::testing
