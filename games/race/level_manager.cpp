/*
 * Builds the track of a level as a chain of stage copies under this object and keeps the handles
 * to them in order. CreateLevel clears the old track, lets one of three builders place the new
 * stages through Place, then lifts the track, adds up its length and raises onLevelCreated. The
 * builders pass one position and one direction from stage to stage, so the order of the Place
 * calls is the order of the track. The stage templates come from GamePlayManager; without it a
 * builder places nothing.
 */
#include "games/race/level_manager.h"

#include <algorithm>

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "games/race/game_manager.h"
#include "games/race/gameplay_manager.h"
#include "games/race/list_extensions.h"
#include "games/race/stage_script.h"
#include "games/race/tuning.h"

namespace race {

engine::Handle<LevelManager> LevelManager::Instance;

PA_DEFINE_TYPE(LevelManager, "LevelManager", "race.LevelManager") {}

void LevelManager::Awake() {
    // The first manager stays; a second one destroys its own object and leaves Instance as it is.
    if (Instance && Instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void LevelManager::OnDestroy() {
    // The check matters for a duplicate destroyed in Awake: its end must not clear the handle to
    // the manager that stays.
    if (Instance.Get() == this) Instance = nullptr;
}

StageScript* LevelManager::GetStage(int index) const {
    if (stages.empty()) return nullptr;
    // An index out of range is clamped: -1 gives the first stage and a number past the end gives
    // the last. The result can still be null if the handle no longer points to a stage.
    return stages[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(stages.size()) - 1))].Get();
}

float LevelManager::LengthOfStage(int index) const {
    StageScript* s = GetStage(index);
    return s ? s->StageLength() : 0;
}

// The position and direction are references shared by all calls of one build, and
// SetPositionAndRotation carries the chain on through them. A null template returns before they
// are touched, so the next stage takes the place this one would have had.
StageScript* LevelManager::Place(StageScript* templ, const std::string& name, engine::Vector3& position,
                                 engine::Vector3& direction) {
    if (!templ) return nullptr;
    StageScript* stage = engine::Instantiate(templ, gameObject());
    if (!stage) return nullptr;
    stage->gameObject()->set_name(name);
    stage->SetPositionAndRotation(position, direction);
    stages.emplace_back(stage);
    return stage;
}

void LevelManager::CreateLevel(const Level& levelData, bool isBonusLevel) {
    engine::Log::Info(std::string("Is Bonus Level = ") + (isBonusLevel ? "True" : "False"));
    // Asking again for the level that already stands does nothing, and onLevelCreated is not
    // raised. A build that placed no stages does not count, so it can be tried again.
    if (hasLevel && CurrentLevel.levelId == levelData.levelId && !stages.empty()) return;
    engine::Transform* t = transform();
    // The walk goes up by index, which relies on Destroy leaving the child list as it is until the
    // loop ends.
    for (int i = 0; i < t->childCount(); ++i)
        if (engine::Transform* child = t->GetChild(i)) engine::Destroy(child->gameObject());
    // This undoes the lift of the previous level, which would otherwise add to the new one.
    t->set_position(engine::Vector3::zero);
    TotalLevelLength = 0;
    stages.clear();
    LevelEndParticle = nullptr;
    GameManager* root = GameManager::Instance.Get();
    const bool hasLevelData = root && root->levelData;
    if (isBonusLevel)
        CurrentLevel = CreateBonusLevel();
    else if (hasLevelData)
        CurrentLevel = CreateCurrentLevel(levelData);
    else
        CurrentLevel = CreateTestLevel();
    hasLevel = true;

    // Starting from 0 means the track is only ever lifted, never lowered. A lowest point of -3
    // raises the whole object by 3, and the stages get the same offset for their splines.
    float y = 0;
    for (auto& s : stages)
        if (s) y = std::min(y, s->GetMinYPosition());
    if (y < 0) {
        t->set_position(t->position() + engine::Vector3{0, -y, 0});
        for (auto& s : stages)
            if (s) s->SetSplineYPositionOffset(-y);
    }
    engine::Log::Info("current level: " + std::to_string(CurrentLevel.levelId));
    for (auto& s : stages)
        if (s) TotalLevelLength += s->StageLength();
    // Raised last, so listeners find the stages, their height and the total length complete.
    onLevelCreated.Raise();
}

Level LevelManager::CreateCurrentLevel(const Level& requested) {
    Level level = requested;
    level.levelType = LevelType::NormalLevel;
    stageCount = static_cast<int>(level.obstacleIds.size());
    engine::Vector3 position = engine::Vector3::zero, direction = engine::Vector3::forward;
    GamePlayManager* gm = GamePlayManager::Instance.Get();
    if (!gm) return level;
    Place(gm->startStage.Get(), "Initial Stage", position, direction);
    // -1 means no fun stage. The upper bound of Range is exclusive, so the last listed stage is
    // never chosen: with 3 stages the fun stage follows the first or the second, not the third.
    // FunStageFrequency works as a percentage, with 0 for never and 100 for always.
    int fun = -1;
    if (stageCount >= 2 && !gm->funStages.empty() &&
        engine::Random::Range(0, 100) < FirebaseController::FunStageFrequency)
        fun = engine::Random::Range(0, stageCount - 1);
    for (int i = 0; i < stageCount; ++i) {
        const int id = level.obstacleIds[static_cast<size_t>(i)];
        StageScript* templ = nullptr;
        for (auto& s : gm->stages)
            if (s && s->stageId == id) {
                templ = s.Get();
                break;
            }
        if (!templ) {
            // A typed or damaged stage id with no template is left out.
            engine::Log::Warning("No stage template with id " + std::to_string(id) + "; skipped");
        } else {
            Place(templ, "Obstacle" + std::to_string(i + 1), position, direction);
        }
        // This stands outside the template check, so the fun stage is placed even if the stage
        // before it was skipped.
        if (i == fun) Place(RandomItem(gm->funStages).Get(), "FunStage", position, direction);
    }
    if (StageScript* final = Place(gm->finishStage.Get(), "Final Stage", position, direction)) {
        final->finalStage = true;
        LevelEndParticle = final->gameObject()->GetComponentInChildren<LevelEndParticleScript>(true);
        if (!LevelEndParticle) LevelEndParticle = final->gameObject()->GetComponentInChildren<LevelEndParticleScript>();
    }
    return level;
}

Level LevelManager::CreateTestLevel() {
    Level level;
    level.levelId = -1;
    level.levelType = LevelType::TestLevel;
    GamePlayManager* gm = GamePlayManager::Instance.Get();
    if (!gm) return level;
    engine::Vector3 position = engine::Vector3::zero, direction = engine::Vector3::forward;
    Place(gm->startStage.Get(), "Initial Stage", position, direction);
    int n = 0;
    // The test track uses each template that is present once, in list order, and numbers only
    // those placed.
    for (auto& s : gm->stages) {
        if (!s) continue;
        level.obstacleIds.push_back(s->stageId);
        Place(s.Get(), "Obstacle" + std::to_string(++n), position, direction);
    }
    stageCount = n;
    if (StageScript* final = Place(gm->finishStage.Get(), "Final Stage", position, direction)) {
        final->finalStage = true;
        LevelEndParticle = final->gameObject()->GetComponentInChildren<LevelEndParticleScript>();
    }
    return level;
}

Level LevelManager::CreateBonusLevel() {
    Level level;
    // Gives an id from 1000 to 1499, clear of the 0 to 99 that the level generator uses.
    level.levelId = engine::Random::Range(1000, 1500);
    level.levelType = LevelType::BonusLevel;
    GamePlayManager* gm = GamePlayManager::Instance.Get();
    if (!gm || gm->bonusStages.empty()) return level;
    engine::Vector3 position = engine::Vector3::zero, direction = engine::Vector3::forward;
    Place(gm->startStage.Get(), "Initial Stage", position, direction);
    for (int i = 0; i < 2; ++i) {
        // The two draws are independent, so the same bonus stage can come up twice. RandomItem
        // needs a list with at least one item, which the check above ensures.
        StageScript* s = RandomItem(gm->bonusStages).Get();
        if (s) level.obstacleIds.push_back(s->stageId);
        Place(s, "Obstacle" + std::to_string(i + 1), position, direction);
    }
    if (StageScript* final = Place(gm->bonusFinalStage.Get(), "Final Stage", position, direction))
        final->finalStage = true;
    return level;
}

}  // namespace race
