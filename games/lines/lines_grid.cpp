/*
 * Shows the board held by a LinesGridModel and passes taps on cells to it. A tap or a finished
 * move changes the model first, and Sync then makes the ball objects match. The model reports
 * sounds, effects and the start of a move through the view methods. A moving ball leaves its cell
 * and is held in currentBall_ until OnMoveEnd, which comes from the last event of the clip or from
 * an Invoke when no clip can play. Awake creates the model, so it must run before the board is set
 * up, loaded or saved.
 */
#include "games/lines/lines_grid.h"

#include <cmath>
#include <cstdlib>

#include "engine/anim/animation.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "games/lines/animation_audio.h"
#include "games/lines/board_snapshot.h"
#include "games/lines/line_effects.h"
#include "games/lines/line_lightning.h"
#include "games/lines/lines_ball_component.h"
#include "games/lines/lines_grid_point.h"
#include "games/lines/power_buttons.h"
#include "games/lines/teleport_spawner.h"

namespace lines {

engine::Handle<LinesGrid> LinesGrid::instance;

PA_DEFINE_TYPE(LinesGrid, "LinesGrid", "lines.LinesGrid") {
    b.Field("pointTemplate", &LinesGrid::pointTemplate);
    b.Field("currentBallTemplate", &LinesGrid::currentBallTemplate);
    b.Field("ballStandardTemplate", &LinesGrid::ballStandardTemplate);
    b.Field("ballSlickTemplate", &LinesGrid::ballSlickTemplate);
    b.Field("ballGemTemplate", &LinesGrid::ballGemTemplate);
    b.Field("pointsRoot", &LinesGrid::pointsRoot);
    b.Field("animationAudio", &LinesGrid::animationAudio);
    b.Field("sizeX", &LinesGrid::sizeX);
    b.Field("sizeY", &LinesGrid::sizeY);
    b.Field("ballColorsNumber", &LinesGrid::ballColorsNumber);
    b.Field("scoreSpawner", &LinesGrid::scoreSpawner);
    b.Field("teleportButton", &LinesGrid::teleportButton);
    b.Field("pointSize", &LinesGrid::pointSize);
    // The move clip and the Invoke calls find this method by its name as a string, so the name
    // here and in MoveStarted must change together.
    b.Method("OnMoveEnd", &LinesGrid::OnMoveEnd);
    b.Method("OnClickTeleportButton", &LinesGrid::OnClickTeleportButton);
}

namespace {
// Flight time of the moving ball for one cell; a stretch of 5 cells takes 0.15 s.
constexpr float kSecondsPerCell = 0.03f;
}

void LinesGrid::Awake() {
    // The first board stays the shared instance. A second one destroys its own object and returns
    // before it has a model, which is why OnDestroy checks for one.
    if (instance && instance.Get() != this) {
        engine::Log::Info("One LinesGrid Destroyed");
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    model_ = std::make_shared<LinesGridModel>(
        [](int from, int to) { return engine::Random::Range(from, to); });
    model_->SetView(this);
    Configure();
}

void LinesGrid::OnDestroy() {
    // The model is shared and may outlive this component, so its pointer back to the view is
    // cleared.
    if (model_) model_->SetView(nullptr);
    // The comparison keeps a destroyed duplicate from clearing the handle to the first board.
    if (instance.Get() == this) instance = nullptr;
}

void LinesGrid::Configure() {
    if (model_) model_->Configure(sizeX, sizeY, ballColorsNumber);
}

// Cells are stored column by column: with 9 rows, cell (2, 3) is at 2 * 9 + 3 = 21. The bounds are
// those of the cells built so far, not of the model, and a position outside them gives null.
LinesGridPoint* LinesGrid::Point(int x, int y) const {
    if (x < 0 || y < 0 || x >= builtX_ || y >= builtY_) return nullptr;
    return points_[static_cast<size_t>(x * builtY_ + y)].Get();
}

void LinesGrid::BuildCells() {
    for (auto& cell : points_) {
        if (!cell) continue;
        // The ball goes first, through its own method, while its cell still exists.
        if (LinesBall* ball = cell->Ball()) ball->DestroyFast();
        engine::Destroy(cell->gameObject());
    }
    points_.clear();
    builtX_ = model_->SizeX();
    builtY_ = model_->SizeY();
    if (!pointTemplate) {
        engine::Log::Error("LinesGrid has no cell template");
        // A size of 0 makes Point return null everywhere and gives the cell loops in Sync nothing
        // to visit.
        builtX_ = builtY_ = 0;
        return;
    }
    engine::GameObject* root = pointsRoot ? pointsRoot->gameObject() : gameObject();
    for (int x = 0; x < builtX_; ++x) {
        for (int y = 0; y < builtY_; ++y) {
            LinesGridPoint* cell = engine::Instantiate(pointTemplate.Get(), root);
            if (!cell) continue;
            // Centres the board on its parent: with 9 columns and a pointSize of 68, column 0 lies
            // at 68 * (0.5 - 4.5) = -272 and column 8 at 272. Depth also depends on the row, from
            // -45 at y = 0 to -5 at y = 8.
            cell->transform()->set_localPosition(
                {pointSize * (static_cast<float>(x) + 0.5f - static_cast<float>(builtX_) / 2),
                 pointSize * (static_cast<float>(y) + 0.5f - static_cast<float>(builtY_) / 2),
                 -5.0f * static_cast<float>(builtY_ - y)});
            cell->SetPosition(x, y);
            points_.emplace_back(cell);
        }
    }
}

LinesBall* LinesGrid::MakeBall() {
    if (!currentBallTemplate) return nullptr;
    LinesBall* ball = engine::Instantiate(currentBallTemplate.Get(),
                                          pointsRoot ? pointsRoot->gameObject() : gameObject());
    // Sync compares this name with the current skin to find balls made from an older template.
    if (ball) ball->skin = model_->CurrentBallTemplate();
    return ball;
}

// Works in passes: balls that already match their cell stay, the others become loose, unfilled
// cells take a fitting loose ball or a new one, and what is left over is destroyed. A ball that
// only changed its cell therefore keeps its object. The model is read here and never changed.
void LinesGrid::Sync(bool fast) {
    if (!model_) return;
    const LinesCells& cells = model_->Points();
    // A rebuild also destroys the balls standing on the old cells, so the passes below start with
    // empty cells.
    if (builtX_ != cells.SizeX() || builtY_ != cells.SizeY() ||
        points_.size() != static_cast<size_t>(builtX_ * builtY_))
        BuildCells();
    const std::string& skin = model_->CurrentBallTemplate();
    std::vector<LinesBall*> loose;
    // Once the move is over, the ball that flew becomes loose and its target cell can take it.
    // While it is still flying it stays out of the list, or the last loop could destroy it in the
    // air.
    if (!model_->MoveInFlight() && currentBall_) {
        loose.push_back(currentBall_.Get());
        currentBall_ = nullptr;
    }
    // Keep what matches; loosen the rest.
    for (int x = 0; x < builtX_; ++x) {
        for (int y = 0; y < builtY_; ++y) {
            LinesGridPoint* cell = Point(x, y);
            if (!cell) continue;
            LinesBall* ball = cell->Ball();
            if (!ball) continue;
            const auto& data = cells.At(x, y);
            if (data && ball->BallType() == data->type && ball->skin == skin) {
                if (ball->State() != data->state) ball->SetState(data->state);
                continue;
            }
            // Cell and ball refer to each other, so both links are cut before the ball may go to
            // another cell.
            cell->SetBall(nullptr);
            ball->SetParent(nullptr);
            loose.push_back(ball);
        }
    }
    // Fill the cells the model holds a ball in: a loose ball of that colour
    // first (same preview-ness preferred), else a new one.
    for (int x = 0; x < builtX_; ++x) {
        for (int y = 0; y < builtY_; ++y) {
            LinesGridPoint* cell = Point(x, y);
            const auto& data = cells.At(x, y);
            if (!cell || !data || cell->Ball()) continue;
            auto pick = loose.end();
            // The first ball of the right colour and skin is kept as a fallback, and the search
            // goes on for one whose preview state fits too. If a full ball is wanted and the list
            // holds a preview and then a full ball of that colour, the second is taken.
            for (auto it = loose.begin(); it != loose.end(); ++it) {
                if ((*it)->BallType() != data->type || (*it)->skin != skin) continue;
                if (((*it)->State() == LinesBallState::Origin) == data->IsPreview()) {
                    pick = it;
                    break;
                }
                if (pick == loose.end()) pick = it;
            }
            if (pick != loose.end()) {
                LinesBall* ball = *pick;
                loose.erase(pick);
                cell->SetBall(ball);
                if (ball->State() != data->state) ball->SetState(data->state);
                continue;
            }
            if (LinesBall* ball = MakeBall()) {
                cell->SetBall(ball);
                ball->Init(data->type, data->state);
            }
        }
    }
    for (LinesBall* ball : loose) {
        if (fast) ball->DestroyFast();
        else ball->DestroyDelay(0);
    }
}

void LinesGrid::Initialization() {
    // The fields are passed to the model again because they may have changed since Awake, for
    // example in LoadGridState.
    Configure();
    model_->Initialization();
    Sync(true);
}

void LinesGrid::LoadGridState(const engine::json::Value& gridState) {
    std::string error;
    const auto snapshot = ReadBoardSnapshot(gridState, &error);
    // A refused state leaves the model and the objects as they were.
    if (!snapshot) {
        engine::Log::Warning(engine::Concat("Lines board state refused (", error, ")"));
        return;
    }
    model_->LoadGridState(*snapshot);
    // The loaded board brings its own size and colour count. Without copying them back, the next
    // Configure would give the model the old values.
    sizeX = model_->SizeX();
    sizeY = model_->SizeY();
    ballColorsNumber = model_->BallColorsNumber();
    Sync(true);
}

void LinesGrid::LoadUndoGridState(const engine::json::Value& gridState) {
    std::string error;
    const auto snapshot = ReadBoardSnapshot(gridState, &error);
    if (!snapshot) {
        engine::Log::Warning(engine::Concat("Lines board state refused (", error, ")"));
        return;
    }
    // The size and colour fields are left alone here, unlike in LoadGridState.
    model_->LoadUndoGridState(*snapshot);
    Sync(true);
}

engine::json::Value LinesGrid::SaveGridState() const {
    return WriteGridState(model_->SaveGridState());
}

void LinesGrid::Clean() {
    model_->Clean();
    // Destroyed and forgotten before Sync runs, which could otherwise hand the ball to a cell as a
    // loose one.
    if (currentBall_) currentBall_->DestroyFast();
    currentBall_ = nullptr;
    Sync(true);
}

void LinesGrid::ChangeBallTemplate(const std::string& type) {
    model_->ChangeBallTemplate(type);
    // The skin is read back from the model, not taken from the argument. If its template is not
    // set, the previous template stays in use. Balls already on the board are replaced by the next
    // Sync, since their skin name no longer matches.
    const std::string& skin = model_->CurrentBallTemplate();
    if (skin == "standard" && ballStandardTemplate) currentBallTemplate = ballStandardTemplate;
    else if (skin == "slick" && ballSlickTemplate) currentBallTemplate = ballSlickTemplate;
    else if (skin == "gem" && ballGemTemplate) currentBallTemplate = ballGemTemplate;
}

void LinesGrid::OnClickTeleportButton() { model_->OnClickTeleportButton(); }

void LinesGrid::OnClickPoint(LinesGridPoint* point) {
    if (!point || !model_) return;
    model_->OnClickPoint({point->PosX(), point->PosY()});
    Sync(false);
}

void LinesGrid::OnDownPoint(LinesGridPoint* point) {
    if (point) RadianceOnDown(point->PosX(), point->PosY());
}

void LinesGrid::OnUpPoint(LinesGridPoint* point) {
    if (point) RadianceOnUp(point->PosX(), point->PosY());
}

// Lights the row and the column through the pressed cell and gives each cell its distance from the
// centre: for a press at (4, 4), cell (1, 4) gets 3. The column loop leaves out the centre, which
// the row loop has already played.
void LinesGrid::RadianceOnDown(int centerX, int centerY) {
    for (int x = 0; x < builtX_; ++x)
        if (LinesGridPoint* cell = Point(x, centerY))
            cell->PlayAnimationRadianceDown(static_cast<float>(std::abs(centerX - x)));
    for (int y = 0; y < builtY_; ++y)
        if (y != centerY)
            if (LinesGridPoint* cell = Point(centerX, y))
                cell->PlayAnimationRadianceDown(static_cast<float>(std::abs(centerY - y)));
}

// Visits the same cells with the same distances as RadianceOnDown, so for one centre each down
// animation gets its up animation. Change the two together.
void LinesGrid::RadianceOnUp(int centerX, int centerY) {
    for (int x = 0; x < builtX_; ++x)
        if (LinesGridPoint* cell = Point(x, centerY))
            cell->PlayAnimationRadianceUp(static_cast<float>(std::abs(centerX - x)));
    for (int y = 0; y < builtY_; ++y)
        if (y != centerY)
            if (LinesGridPoint* cell = Point(centerX, y))
                cell->PlayAnimationRadianceUp(static_cast<float>(std::abs(centerY - y)));
}

void LinesGrid::OnMoveEnd() {
    // The call can come from the clip or from an Invoke; one that arrives when no move is running
    // is ignored.
    if (!model_ || !model_->MoveInFlight()) return;
    model_->OnMoveEnd();
    Sync(false);
}

// The offset moves the result in depth only, so effects can sit apart from the cell. A position
// outside the board gives the origin plus the offset.
engine::Vector3 LinesGrid::CellWorld(GridPos cell, float dz) const {
    LinesGridPoint* point = Point(cell[0], cell[1]);
    engine::Vector3 p = point ? point->transform()->position() : engine::Vector3{0, 0, 0};
    p.z += dz;
    return p;
}

void LinesGrid::PlaySound(int slot, bool solo) {
    if (!animationAudio) return;
    switch (slot) {
        case 1: animationAudio->PlaySound1(solo); break;
        case 2: animationAudio->PlaySound2(solo); break;
        case 3: animationAudio->PlaySound3(solo); break;
        // Takes every slot other than 1 to 3, not just 4.
        default: animationAudio->PlaySound4(solo); break;
    }
}

// Builds a clip from the trace and plays it on the ball object. Past the empty check, each way out
// leads to OnMoveEnd, because the model counts the move as running until that call.
void LinesGrid::MoveStarted(const Path& trace) {
    if (trace.empty()) return;
    LinesGridPoint* from = Point(trace.front()[0], trace.front()[1]);
    LinesBall* ball = from ? from->Ball() : nullptr;
    if (!ball) {
        // No object to fly: the move ends on the next frame.
        engine::World::Current().Invoke(this, "OnMoveEnd", 0);
        return;
    }
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Move";
    clip->wrapMode = engine::WrapMode::Once;
    engine::AnimationCurve cx, cy, cz;
    float t = 0;
    GridPos previous = trace.front();
    for (const GridPos& entry : trace) {
        // The longer side counts, so a diagonal step costs as much as a straight one. The first
        // entry is compared with itself and gets time 0; a trace (0, 0), (0, 4), (3, 4) has its
        // keys at 0, 0.12 and 0.21 s.
        const int steps = std::max(std::abs(entry[0] - previous[0]), std::abs(entry[1] - previous[1]));
        t += static_cast<float>(steps) * kSecondsPerCell;
        previous = entry;
        LinesGridPoint* cell = Point(entry[0], entry[1]);
        const engine::Vector3 p = cell ? cell->transform()->localPosition() : engine::Vector3{};
        cx.AddKey(engine::Keyframe{t, p.x, 0, 0});
        cy.AddKey(engine::Keyframe{t, p.y, 0, 0});
        // Rows lie 5 apart in depth, so 12.5 puts the flying ball two and a half rows away from
        // the cell it passes.
        cz.AddKey(engine::Keyframe{t, p.z - 12.5f, 0, 0});
        clip->AddEvent(engine::AnimationEvent{t, "PlaySoundJump", {}});
    }
    clip->SetCurve("", "Transform", "localPosition.x", std::move(cx));
    clip->SetCurve("", "Transform", "localPosition.y", std::move(cy));
    clip->SetCurve("", "Transform", "localPosition.z", std::move(cz));
    // Added after the loop, when t is the length of the whole flight, so the move ends at the last
    // key.
    clip->AddEvent(engine::AnimationEvent{t, "OnMoveEnd", {}});

    // The keys are local positions of the cells, so the ball needs the same parent as the cells;
    // under its old parent the same numbers would mean other places.
    ball->transform()->SetParent(pointsRoot ? pointsRoot.Get() : transform(), true);
    // From here the board refers to the ball only through this handle, and Sync picks it up from
    // there when the move is over.
    currentBall_ = ball;
    ball->SetParent(nullptr);
    from->SetBall(nullptr);
    auto* animation = ball->GetComponent<engine::Animation>();
    if (!animation) {
        engine::World::Current().Invoke(this, "OnMoveEnd", 0);
        return;
    }
    animation->AddClip(clip, "Move");
    if (!animation->Play("Move")) engine::World::Current().Invoke(this, "OnMoveEnd", 0);
}

void LinesGrid::MovingBallDestroyed() {
    if (currentBall_) currentBall_->DestroyDelay(0);
    currentBall_ = nullptr;
}

void LinesGrid::LineRemoved(const Line& line, int64_t score) {
    // The objects first follow the board as it stands before the line goes.
    Sync(false);
    std::vector<engine::Vector3> positions;
    positions.reserve(line.size());
    for (const GridPos& cell : line) positions.push_back(CellWorld(cell, -5));
    // One search gives both the bolts and the sound slot, so they belong to the same pattern.
    // Without a spawner the bolts are left out, but the score and the sound still follow.
    const LineLightnings bolts = FindLineLightnings(positions);
    if (LightningSpawner* spawner = LightningSpawner::instance.Get())
        for (const auto& [from, to] : bolts.bolts) spawner->Spawn(from, to);
    if (scoreSpawner) scoreSpawner->SpawnScore(positions, score);
    PlaySound(bolts.soundSlot, true);
}

void LinesGrid::BallRemoved(GridPos cell, LinesBallData data) {
    LinesGridPoint* point = Point(cell[0], cell[1]);
    LinesBall* ball = point ? point->Ball() : nullptr;
    // Only an object of the reported colour is destroyed; one of another colour is left for the
    // next Sync to sort out.
    if (ball && ball->BallType() == data.type) ball->DestroyDelay(0);
}

void LinesGrid::ShowTeleportMarker(GridPos cell) {
    if (TeleportSpawner* spawner = TeleportSpawner::instance.Get())
        spawner->SpawnTeleportRecicle(CellWorld(cell, -3));
}

void LinesGrid::HideTeleportMarker() {
    if (TeleportSpawner* spawner = TeleportSpawner::instance.Get()) spawner->DelTeleportRecicle();
}

// Both ends of the teleport get the same one-shot effect. Without a spawner in the scene nothing
// is shown, and the model's state does not depend on it.
void LinesGrid::TeleportEffects(GridPos target, GridPos chosen) {
    if (TeleportSpawner* spawner = TeleportSpawner::instance.Get()) {
        spawner->SpawnTeleportOneShot(CellWorld(target, -3));
        spawner->SpawnTeleportOneShot(CellWorld(chosen, -3));
    }
}

}  // namespace lines
