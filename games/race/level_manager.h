#pragma once
// Builds the track of a level from the stage templates: an initial stage,
// the level's stages, sometimes a fun stage, and the final stage, each
// turned and placed where the previous one ended, the whole lifted so that
// no path point lies below height 0.
#include <vector>

#include "engine/core/field_traits_math.h"
#include "engine/core/transform.h"
#include "engine/core/task.h"
#include "engine/math/quaternion.h"
#include "engine/core/events.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "games/race/level.h"

namespace race {

class StageScript;
class LevelEndParticleScript;

class LevelManager : public engine::Component {
    PA_TYPE(LevelManager, engine::Component)
public:
    static engine::Handle<LevelManager> Instance;
    std::vector<engine::Handle<StageScript>> stages;
    engine::Handle<LevelEndParticleScript> LevelEndParticle;
    engine::Event<> onLevelCreated;
    Level CurrentLevel;
    bool hasLevel = false;
    int stageCount = 0;
    float TotalLevelLength = 0;

    void CreateLevel(const Level& levelData, bool isBonusLevel);
    StageScript* GetStage(int index) const;
    std::vector<engine::Handle<StageScript>> GetAllStages() const { return stages; }
    float LengthOfStage(int index) const;
    int StageCount() const { return static_cast<int>(stages.size()); }

    void Awake() override;
    void OnDestroy() override;

private:
    StageScript* Place(StageScript* templ, const std::string& name, engine::Vector3& position,
                       engine::Vector3& direction);
    Level CreateCurrentLevel(const Level& levelData);
    Level CreateTestLevel();
    Level CreateBonusLevel();
};

}  // namespace race
