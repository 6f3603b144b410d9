#pragma once
// The rules of `LinesGrid`: the board's cells and balls, taps, moves, teleports,
// the end-of-move rule, the end of the game and the board part of the saved
// game. The scene component owns one of these, mirrors its cells as objects and
// forwards the cells' taps and the move clip's end to it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "games/lines/board_snapshot.h"
#include "games/lines/grid_state.h"
#include "games/lines/grid_types.h"

namespace lines {

// What the board needs of the game controller (`LinesGame`) and of the teleport
// button (`TeleportButton`).
class LinesGridGame {
  public:
    virtual ~LinesGridGame() = default;
    // Adds the points for `ballsCount` removed balls; returns the points gained.
    virtual int64_t IncScore(int ballsCount) = 0;
    virtual void SaveGame() = 0;
    virtual void GameOver() = 0;
    // `TeleportButton.Deactivate`: the teleport is cancelled.
    virtual void TeleportDeactivate() = 0;
    // `TeleportButton.SpawnTeleportRecicle`: a teleport was made and is spent.
    virtual void TeleportSpend(GridPos target, GridPos chosen) = 0;
};

// What the board shows through the scene; every call may be ignored.
class LinesGridView {
  public:
    virtual ~LinesGridView() = default;
    // Board sound slots: 1 tap on a ball, 2 tap on an empty cell, 3 and 4 a line.
    virtual void PlaySound(int /*slot*/, bool /*solo*/) {}
    // `Move`: the ball has left its cell and travels these cells.
    virtual void MoveStarted(const Path& /*trace*/) {}
    // The ball in flight was taken by the line it completed.
    virtual void MovingBallDestroyed() {}
    // `RemoveLine`, before its balls leave: lightning, flying score, sound.
    virtual void LineRemoved(const Line& /*line*/, int64_t /*score*/) {}
    // A ball leaves its cell for its destroy animation.
    virtual void BallRemoved(GridPos /*cell*/, LinesBallData /*ball*/) {}
    // `TeleportSpawner`: the marker on the ball chosen for a teleport.
    virtual void ShowTeleportMarker(GridPos /*cell*/) {}
    virtual void HideTeleportMarker() {}
    // `TeleportSpawner.SpawnTeleportOneShot` at both ends of a teleport.
    virtual void TeleportEffects(GridPos /*target*/, GridPos /*chosen*/) {}
};

class LinesGridModel {
  public:
    // A draw in [a, b).
    using RandomRange = std::function<int(int, int)>;

    explicit LinesGridModel(RandomRange random);

    void SetGame(LinesGridGame* game) { game_ = game; }
    void SetView(LinesGridView* view) { view_ = view; }
    LinesGridView* View() const { return view_; }

    // Scene values for the next new game; a loaded game brings its own.
    void Configure(int sizeX, int sizeY, int ballColorsNumber);

    // New game: fresh cells, three balls, three previews, saved.
    void Initialization();
    // A validated snapshot: its sizes and colours, new cells, its balls.
    void LoadGridState(const BoardSnapshot& gridState);
    // The snapshot's balls into the current cells; false (logged, nothing
    // changed) when its sizes are not this board's.
    bool LoadUndoGridState(const BoardSnapshot& gridState);
    // The board part of the saved game; counters are left at their defaults.
    BoardSnapshot SaveGridState() const;
    void Clean();
    void ChangeBallTemplate(std::string_view type);
    const std::string& CurrentBallTemplate() const { return currentBallTemplate_; }

    void OnClickPoint(GridPos point);
    // The move clip reached its last cell.
    void OnMoveEnd();
    void OnClickTeleportButton();

    // Steps of a turn, public for the component and for tests.
    void PutRandomBallsNormal(int count);
    void PutRandomBallsOrigin(int count);
    std::optional<Path> CalcTrace(GridPos pointFrom, GridPos pointTo) const;
    void CheckForLines();
    void RemoveLines(const Lines& pointsInLines, int exceptPosX, int exceptPosY);
    void RemoveLine(const Line& pointsInLines, int64_t score, int exceptPosX, int exceptPosY);
    void CheckGameOver();

    // A board exactly as given (fixtures, tools): cells and sizes replaced, the
    // turn state reset.
    void SetPoints(LinesCells points);

    const LinesCells& Points() const { return points_; }
    int SizeX() const { return sizeX_; }
    int SizeY() const { return sizeY_; }
    int BallColorsNumber() const { return ballColorsNumber_; }
    bool AllowNewAction() const { return allowNewAction_; }
    // The game controller holds taps back while its undo runs.
    void SetAllowNewAction(bool allow) { allowNewAction_ = allow; }
    GridState GridStateCurrent() const { return greedState_; }
    std::optional<GridPos> SelectedPoint() const { return selectedPoint_; }
    std::optional<GridPos> TargetPoint() const { return targetPoint_; }
    std::optional<GridPos> SourcePoint() const { return sourcePoint_; }
    std::optional<GridPos> Teleport1Point() const { return teleport1Point_; }
    std::optional<LinesBallData> CurrentBall() const { return currentBall_; }
    bool MoveInFlight() const { return currentBall_.has_value(); }
    // Cells that are empty or hold a preview ball.
    int FreeCellCount() const;

  private:
    int Draw(int from, int to) const;
    void BuildCells(int sizeX, int sizeY);
    void PutSnapshotBalls(const BoardSnapshot& gridState);
    void ResetTurnState();
    void GrowPreviewsAndPlaceNew();
    Lines FindLines(GridPos overrideCell, LinesBallType overrideType) const;
    void OnClickTeleport2(GridPos point);
    void OnClickTeleport1(GridPos point);
    void OnClickBalls(GridPos point);
    void Move(const Path& trace, GridPos pointFrom, GridPos pointTo);

    RandomRange random_;
    LinesGridGame* game_ = nullptr;
    LinesGridView* view_ = nullptr;

    std::string currentBallTemplate_ = "standard";
    int sizeX_ = 9;
    int sizeY_ = 9;
    int ballColorsNumber_ = 3;
    LinesCells points_;
    bool allowNewAction_ = true;
    std::optional<GridPos> selectedPoint_;
    std::optional<GridPos> targetPoint_;
    std::optional<GridPos> sourcePoint_;
    std::optional<LinesBallData> currentBall_;
    GridState greedState_ = GridState::balls;
    std::optional<GridPos> teleport1Point_;
};

}  // namespace lines
