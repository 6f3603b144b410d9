/*
 * Plays the turns on the board's cells. One tap selects a ball, a second on a free cell finds a
 * path and lifts the ball out of its cell into `currentBall_`, and taps are then held back until
 * OnMoveEnd puts it down. Landing either removes lines or grows the previews and draws new ones,
 * then saves and tests for the end of the game. Teleports take the same taps through `greedState_`
 * but add no balls. Both `game_` and `view_` may be null, so each call through them is guarded.
 */
#include "games/lines/lines_grid_model.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/log/log.h"
#include "games/lines/lines_grid_helper.h"

namespace lines {
namespace {

// Matches no cell, so the colour passed to FindLines along with it has no effect.
constexpr GridPos kNoCell{-1, -1};

bool IsSkin(std::string_view type) {
    return type == "standard" || type == "slick" || type == "gem";
}

bool LineContains(const Line& line, GridPos cell) {
    return std::find(line.begin(), line.end(), cell) != line.end();
}

}  // namespace

LinesGridModel::LinesGridModel(RandomRange random) : random_(std::move(random)) {}

// Only the numbers change here; the cells keep their old size until new ones are built. The lower
// limit of 1 leaves Draw at least one colour to pick.
void LinesGridModel::Configure(int sizeX, int sizeY, int ballColorsNumber) {
    sizeX_ = std::clamp(sizeX, 1, kMaxBoardSide);
    sizeY_ = std::clamp(sizeY, 1, kMaxBoardSide);
    ballColorsNumber_ = std::clamp(ballColorsNumber, 1, kBallTypeCount);
}

// The range is half-open: for [0, 9) a source answering 9 is pulled back to 8. An empty range or a
// missing source gives `from`.
int LinesGridModel::Draw(int from, int to) const {
    if (to <= from) return from;
    const int value = random_ ? random_(from, to) : from;
    // A source that strays outside its range must not index outside the board.
    return std::clamp(value, from, to - 1);
}

void LinesGridModel::BuildCells(int sizeX, int sizeY) {
    sizeX_ = sizeX;
    sizeY_ = sizeY;
    points_ = LinesCells(sizeX, sizeY);
}

// Leaves the ball in flight, its target and `allowNewAction_` alone; callers settle those
// themselves.
void LinesGridModel::ResetTurnState() {
    greedState_ = GridState::balls;
    selectedPoint_.reset();
    teleport1Point_.reset();
}

// Balls go in before previews, which take only cells still empty, and the save comes last so that
// it holds both.
void LinesGridModel::Initialization() {
    BuildCells(sizeX_, sizeY_);
    ResetTurnState();
    allowNewAction_ = true;
    PutRandomBallsNormal(3);
    PutRandomBallsOrigin(3);
    if (game_) game_->SaveGame();
}

// Needs `sizeX_` and `sizeY_` set and both arrays at least that large. The state alone decides
// whether a cell is empty, and the numbers are cast without a check.
void LinesGridModel::PutSnapshotBalls(const BoardSnapshot& gridState) {
    for (int x = 0; x < sizeX_; ++x) {
        for (int y = 0; y < sizeY_; ++y) {
            const auto ux = static_cast<size_t>(x);
            const auto uy = static_cast<size_t>(y);
            const int state = gridState.pointsState[ux][uy];
            auto& cell = points_.At(x, y);
            if (state == kEmptyCell) {
                cell.reset();
                continue;
            }
            // A selection is not restored.
            const auto ballState = state == ToInt(LinesBallState::Selected)
                                       ? LinesBallState::Stay
                                       : static_cast<LinesBallState>(state);
            cell =
                LinesBallData{static_cast<LinesBallType>(gridState.pointsType[ux][uy]), ballState};
        }
    }
}

void LinesGridModel::LoadGridState(const BoardSnapshot& gridState) {
    ResetTurnState();
    ballColorsNumber_ = gridState.ballColorsNumber;
    BuildCells(gridState.sizeX, gridState.sizeY);
    PutSnapshotBalls(gridState);
    // A ball still in flight lands later; taps wait for it.
    allowNewAction_ = !currentBall_.has_value();
}

bool LinesGridModel::LoadUndoGridState(const BoardSnapshot& gridState) {
    if (gridState.sizeX != points_.SizeX() || gridState.sizeY != points_.SizeY()) {
        engine::Log::Warning(engine::Concat("Lines board snapshot of ", gridState.sizeX, " by ",
                                            gridState.sizeY, " does not fit the board of ",
                                            points_.SizeX(), " by ", points_.SizeY()));
        return false;
    }
    ResetTurnState();
    PutSnapshotBalls(gridState);
    // Taps stay as the caller has them: an undo hands them back only when its
    // clip has ended.
    return true;
}

BoardSnapshot LinesGridModel::SaveGridState() const {
    BoardSnapshot s;
    s.sizeX = points_.SizeX();
    s.sizeY = points_.SizeY();
    s.ballColorsNumber = ballColorsNumber_;
    s.pointsState.assign(static_cast<size_t>(s.sizeX), std::vector<int>());
    s.pointsType.assign(static_cast<size_t>(s.sizeX), std::vector<int>());
    for (int x = 0; x < s.sizeX; ++x) {
        for (int y = 0; y < s.sizeY; ++y) {
            const auto& ball = points_.At(x, y);
            s.pointsState[static_cast<size_t>(x)].push_back(ball ? ToInt(ball->state) : kEmptyCell);
            s.pointsType[static_cast<size_t>(x)].push_back(ball ? ToInt(ball->type) : kEmptyCell);
        }
    }
    return s;
}

void LinesGridModel::Clean() {
    ResetTurnState();
    for (int x = 0; x < points_.SizeX(); ++x) {
        for (int y = 0; y < points_.SizeY(); ++y) points_.At(x, y).reset();
    }
}

void LinesGridModel::ChangeBallTemplate(std::string_view type) {
    if (IsSkin(type)) currentBallTemplate_ = std::string(type);
}

// Sizes are read before the argument is moved from. Of several selected balls the first in scan
// order keeps its selection and the rest go back to Stay, so `selectedPoint_` and the cells agree
// on one ball.
void LinesGridModel::SetPoints(LinesCells points) {
    sizeX_ = points.SizeX();
    sizeY_ = points.SizeY();
    points_ = std::move(points);
    ResetTurnState();
    targetPoint_.reset();
    sourcePoint_.reset();
    currentBall_.reset();
    allowNewAction_ = true;
    for (int x = 0; x < sizeX_; ++x) {
        for (int y = 0; y < sizeY_; ++y) {
            auto& ball = points_.At(x, y);
            if (ball && ball->state == LinesBallState::Selected && !selectedPoint_) {
                selectedPoint_ = GridPos{x, y};
            } else if (ball && ball->state == LinesBallState::Selected) {
                ball->state = LinesBallState::Stay;
            }
        }
    }
}

int LinesGridModel::FreeCellCount() const {
    int count = 0;
    for (int x = 0; x < points_.SizeX(); ++x) {
        for (int y = 0; y < points_.SizeY(); ++y) {
            const auto& ball = points_.At(x, y);
            if (!ball || ball->IsPreview()) ++count;
        }
    }
    return count;
}

// Draws cells until one is empty; a preview counts as taken here. The search for an empty cell is
// repeated for each ball, since the one before may have filled the last.
void LinesGridModel::PutRandomBallsNormal(int count) {
    for (int i = 0; i < count; ++i) {
        bool anyEmpty = false;
        for (int x = 0; x < points_.SizeX() && !anyEmpty; ++x) {
            for (int y = 0; y < points_.SizeY() && !anyEmpty; ++y) anyEmpty = !points_.At(x, y);
        }
        // Drawing until an empty cell turns up would never end on a full board.
        if (!anyEmpty) return;
        int x = 0;
        int y = 0;
        do {
            x = Draw(0, points_.SizeX());
            y = Draw(0, points_.SizeY());
        } while (points_.At(x, y).has_value());
        const auto type = static_cast<LinesBallType>(Draw(0, ballColorsNumber_));
        points_.At(x, y) = LinesBallData{type, LinesBallState::Normal};
    }
}

// Draws from a list of empty cells and strikes out each one used, so no cell comes up twice. With
// 2 empty cells and a count of 3, two previews are placed.
void LinesGridModel::PutRandomBallsOrigin(int count) {
    std::vector<GridPos> empty;
    for (int x = 0; x < points_.SizeX(); ++x) {
        for (int y = 0; y < points_.SizeY(); ++y) {
            if (!points_.At(x, y)) empty.push_back({x, y});
        }
    }
    count = std::min(count, static_cast<int>(empty.size()));
    for (int i = 0; i < count; ++i) {
        const int index = Draw(0, static_cast<int>(empty.size()));
        const auto type = static_cast<LinesBallType>(Draw(0, ballColorsNumber_));
        points_.At(empty[static_cast<size_t>(index)]) = LinesBallData{type, LinesBallState::Origin};
        empty.erase(empty.begin() + index);
    }
}

// The ends are passed the other way round: the helper's path runs from its target to its start, so
// giving `pointTo` as the start yields a trace from the ball to its destination.
std::optional<Path> LinesGridModel::CalcTrace(GridPos pointFrom, GridPos pointTo) const {
    LinesGridHelper helper;
    auto trace = helper.FindWay(points_, points_.SizeX(), points_.SizeY(), pointTo[0], pointTo[1],
                                pointFrom[0], pointFrom[1]);
    if (trace && trace->empty()) return std::nullopt;
    return trace;
}

Lines LinesGridModel::FindLines(GridPos overrideCell, LinesBallType overrideType) const {
    LinesGridHelper helper;
    return helper.FindLines(points_, points_.SizeX(), points_.SizeY(), overrideCell[0],
                            overrideCell[1], overrideType);
}

void LinesGridModel::OnClickPoint(GridPos point) {
    if (!allowNewAction_ || !points_.Contains(point)) return;
    if (points_.At(point) && view_) view_->PlaySound(1, false);
    switch (greedState_) {
        case GridState::teleport2:
            OnClickTeleport2(point);
            break;
        case GridState::teleport1:
            OnClickTeleport1(point);
            break;
        case GridState::balls:
            OnClickBalls(point);
            break;
    }
}

void LinesGridModel::OnClickTeleport2(GridPos point) {
    auto& cell = points_.At(point);
    greedState_ = GridState::balls;
    if (!teleport1Point_ || !points_.At(*teleport1Point_)) {
        // Nothing left to send: drop the teleport without spending it.
        teleport1Point_.reset();
        if (view_) view_->HideTeleportMarker();
        if (game_) game_->TeleportDeactivate();
        return;
    }
    const GridPos chosen = *teleport1Point_;
    if (cell && point == chosen) {
        if (view_) view_->HideTeleportMarker();
        if (game_) game_->TeleportDeactivate();
        teleport1Point_.reset();
        return;
    }
    // Called while the cells still stand as they did before the teleport.
    if (game_) game_->TeleportSpend(point, chosen);
    if (cell) {
        // A preview in the tapped cell is swapped too and ends up where the chosen ball was.
        std::swap(cell, points_.At(chosen));
    } else {
        cell = points_.At(chosen);
        points_.At(chosen).reset();
        engine::Log::Info("Variant 3");
    }
    teleport1Point_.reset();
    // A teleport moves balls without adding any, so no previews grow and the end of the game is
    // not tested.
    CheckForLines();
}

void LinesGridModel::OnClickTeleport1(GridPos point) {
    const auto& cell = points_.At(point);
    if (!cell || cell->IsPreview()) {
        greedState_ = GridState::balls;
        if (game_) game_->TeleportDeactivate();
        return;
    }
    greedState_ = GridState::teleport2;
    // The teleport may carry the selected ball away, which would leave `selectedPoint_` naming a
    // cell without it.
    if (selectedPoint_) {
        if (auto& selected = points_.At(*selectedPoint_)) selected->state = LinesBallState::Stay;
        selectedPoint_.reset();
    }
    teleport1Point_ = point;
    if (view_) view_->ShowTeleportMarker(point);
}

void LinesGridModel::OnClickBalls(GridPos point) {
    auto& cell = points_.At(point);
    if (!selectedPoint_) {
        if (!cell) {
            if (view_) view_->PlaySound(2, false);
        } else if (!cell->IsPreview()) {
            cell->state = LinesBallState::Selected;
            selectedPoint_ = point;
        }
        return;
    }
    const GridPos selected = *selectedPoint_;
    auto& selectedCell = points_.At(selected);
    if (!selectedCell) {
        // The selection lost its ball; start over from this tap.
        selectedPoint_.reset();
        // Goes one level deep at most: with the selection gone, the call takes the first branch
        // and returns.
        OnClickBalls(point);
        return;
    }
    if (point == selected) {
        selectedCell->state = LinesBallState::Stay;
        selectedPoint_.reset();
        return;
    }
    if (cell && !cell->IsPreview()) {
        selectedCell->state = LinesBallState::Stay;
        cell->state = LinesBallState::Selected;
        selectedPoint_ = point;
        return;
    }
    const auto trace = CalcTrace(selected, point);
    // Without a path the selection stays, so the next tap can try another cell.
    if (!trace) return;
    allowNewAction_ = false;
    // The ball returns to Stay before Move copies it, and both points are set before Move tells
    // the view, because OnMoveEnd reads them however soon it is called.
    selectedCell->state = LinesBallState::Stay;
    targetPoint_ = point;
    sourcePoint_ = selected;
    Move(*trace, selected, point);
    selectedPoint_.reset();
}

void LinesGridModel::Move(const Path& trace, GridPos pointFrom, GridPos /*pointTo*/) {
    // Copied before the reset; until OnMoveEnd the ball is in no cell and its old cell counts as
    // free.
    currentBall_ = points_.At(pointFrom);
    points_.At(pointFrom).reset();
    if (view_) view_->MoveStarted(trace);
}

// Growing comes first; the other way round, the new previews would grow in the same turn.
void LinesGridModel::GrowPreviewsAndPlaceNew() {
    for (int x = 0; x < points_.SizeX(); ++x) {
        for (int y = 0; y < points_.SizeY(); ++y) {
            auto& ball = points_.At(x, y);
            if (ball && ball->IsPreview()) ball->state = LinesBallState::Normal;
        }
    }
    PutRandomBallsOrigin(3);
}

void LinesGridModel::OnMoveEnd() {
    if (!currentBall_ || !targetPoint_ || !points_.Contains(*targetPoint_)) {
        engine::Log::Warning("Lines move ended without a ball in flight");
        return;
    }
    // Taps reopen before the rules run, so that CheckGameOver at the end can close them again.
    allowNewAction_ = true;
    const GridPos target = *targetPoint_;
    auto& destination = points_.At(target);
    if (destination && destination->IsPreview()) {
        // The moving ball is in no cell yet and a preview reads as empty, so the target is
        // overridden with the ball's colour.
        const Lines lines = FindLines(target, currentBall_->type);
        const bool completes = std::any_of(lines.begin(), lines.end(), [&](const Line& line) {
            return LineContains(line, target);
        });
        if (completes) {
            // The moving ball is taken by its line; the preview stays a preview.
            currentBall_.reset();
            targetPoint_.reset();
            if (view_) view_->MovingBallDestroyed();
            RemoveLines(lines, target[0], target[1]);
        } else {
            if (sourcePoint_ && points_.Contains(*sourcePoint_)) {
                // The preview goes to the cell the ball left, and must be copied before the ball
                // overwrites it. A ball moved from (0, 0) onto a preview at (3, 3) leaves that
                // preview at (0, 0).
                points_.At(*sourcePoint_) = destination;
            }
            destination = LinesBallData{currentBall_->type, LinesBallState::Stay};
            targetPoint_.reset();
            currentBall_.reset();
            if (!lines.empty()) {
                RemoveLines(lines, -1, -1);
            } else {
                GrowPreviewsAndPlaceNew();
            }
        }
    } else {
        destination = LinesBallData{currentBall_->type, LinesBallState::Stay};
        targetPoint_.reset();
        currentBall_.reset();
        const Lines lines = FindLines(kNoCell, LinesBallType::red);
        if (!lines.empty()) {
            RemoveLines(lines, -1, -1);
        } else {
            // Reached only when the move completed no line, so a scoring move brings no new balls.
            GrowPreviewsAndPlaceNew();
        }
    }
    // Lines completed by grown previews.
    RemoveLines(FindLines(kNoCell, LinesBallType::red), -1, -1);
    if (game_) game_->SaveGame();
    CheckGameOver();
}

void LinesGridModel::CheckForLines() {
    const Lines lines = FindLines(kNoCell, LinesBallType::red);
    if (!lines.empty()) RemoveLines(lines, -1, -1);
    if (game_) game_->SaveGame();
}

// A ball shared by two lines counts in both: two crossing lines of five give IncScore 10 though 9
// balls leave. An empty list still calls IncScore, with 0, and returns before the division.
void LinesGridModel::RemoveLines(const Lines& pointsInLines, int exceptPosX, int exceptPosY) {
    int ballsCount = 0;
    for (const Line& line : pointsInLines) ballsCount += static_cast<int>(line.size());
    const int64_t gained = game_ ? game_->IncScore(ballsCount) : 0;
    if (pointsInLines.empty()) return;
    // Rounded down: 25 points over two lines give LineRemoved 12 for each.
    const int64_t share = gained / static_cast<int64_t>(pointsInLines.size());
    for (const Line& line : pointsInLines) RemoveLine(line, share, exceptPosX, exceptPosY);
}

void LinesGridModel::RemoveLine(const Line& pointsInLines, int64_t score, int exceptPosX,
                                int exceptPosY) {
    if (view_) view_->LineRemoved(pointsInLines, score);
    const GridPos except{exceptPosX, exceptPosY};
    for (const GridPos& cell : pointsInLines) {
        if (cell == except || !points_.Contains(cell)) continue;
        auto& ball = points_.At(cell);
        // A crossing line may have emptied this cell already; skipping it keeps BallRemoved to one
        // call per ball.
        if (!ball) continue;
        if (view_) view_->BallRemoved(cell, *ball);
        ball.reset();
    }
}

// Previews count as free, so the game ends when grown balls fill the board, as when the last
// previews grow and leave no empty cell for new ones.
void LinesGridModel::CheckGameOver() {
    if (FreeCellCount() != 0) return;
    allowNewAction_ = false;
    if (game_) game_->GameOver();
}

// A press during either teleport step goes back to plain taps.
void LinesGridModel::OnClickTeleportButton() {
    greedState_ = greedState_ == GridState::balls ? GridState::teleport1 : GridState::balls;
}

}  // namespace lines
