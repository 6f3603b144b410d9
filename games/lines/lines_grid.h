#pragma once
// `LinesGrid`: the board of the game scene. The rules live in its
// `LinesGridModel`; this component builds the cell objects, keeps one ball
// object per ball of the model, plays the move clip, the glow and the
// effects of removed lines.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/data/json.h"
#include "games/lines/lines_ball_component.h"
#include "games/lines/lines_grid_model.h"

namespace lines {

class AnimationAudio;
class LinesGridPoint;
class ScoreSpawner;
class TeleportButton;

class LinesGrid : public engine::Component, public LinesGridView {
    PA_TYPE(LinesGrid, engine::Component)
  public:
    using GridState = lines::GridState;
    static engine::Handle<LinesGrid> instance;

    engine::Handle<LinesGridPoint> pointTemplate;
    engine::Handle<LinesBall> currentBallTemplate;
    engine::Handle<LinesBall> ballStandardTemplate;
    engine::Handle<LinesBall> ballSlickTemplate;
    engine::Handle<LinesBall> ballGemTemplate;
    engine::Handle<engine::Transform> pointsRoot;
    engine::Handle<AnimationAudio> animationAudio;
    int sizeX = 9;
    int sizeY = 9;
    int ballColorsNumber = 3;
    engine::Handle<ScoreSpawner> scoreSpawner;
    engine::Handle<TeleportButton> teleportButton;
    float pointSize = 68;

    // Called by the game controller.
    void Initialization();
    void LoadGridState(const engine::json::Value& gridState);
    void LoadUndoGridState(const engine::json::Value& gridState);
    engine::json::Value SaveGridState() const;
    void Clean();
    void ChangeBallTemplate(const std::string& type);
    void OnClickTeleportButton();

    // Called by the cells and the ball in flight.
    void OnClickPoint(LinesGridPoint* point);
    void OnDownPoint(LinesGridPoint* point);
    void OnUpPoint(LinesGridPoint* point);
    void OnMoveEnd();
    void RadianceOnDown(int centerX, int centerY);
    void RadianceOnUp(int centerX, int centerY);
    void OnUpRadiance(int centerX, int centerY) { RadianceOnDown(centerX, centerY); }

    // Makes the ball objects match the model: same-coloured objects are kept
    // or moved, others made or removed (at once when `fast`, else through
    // their destroy animation).
    void Sync(bool fast);

    GridState GridStateCurrent() const { return model_->GridStateCurrent(); }
    bool AllowNewAction() const { return model_->AllowNewAction(); }
    LinesGridPoint* Point(int x, int y) const;
    LinesBall* CurrentBall() const { return currentBall_.Get(); }
    const std::shared_ptr<LinesGridModel>& Model() const { return model_; }

    void Awake() override;
    void OnDestroy() override;

    // LinesGridView
    void PlaySound(int slot, bool solo) override;
    void MoveStarted(const Path& trace) override;
    void MovingBallDestroyed() override;
    void LineRemoved(const Line& line, int64_t score) override;
    void BallRemoved(GridPos cell, LinesBallData ball) override;
    void ShowTeleportMarker(GridPos cell) override;
    void HideTeleportMarker() override;
    void TeleportEffects(GridPos target, GridPos chosen) override;

  private:
    void BuildCells();
    void Configure();
    LinesBall* MakeBall();
    engine::Vector3 CellWorld(GridPos cell, float dz) const;

    std::shared_ptr<LinesGridModel> model_;
    std::vector<engine::Handle<LinesGridPoint>> points_;  // x-major
    int builtX_ = 0;
    int builtY_ = 0;
    engine::Handle<LinesBall> currentBall_;
};

}  // namespace lines
