#pragma once
// Effects of a removed line: a lightning across a long line and the flying
// score of the line's share of the points. The copies remove themselves
// (content of their templates).
#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/text_mesh.h"

namespace lines {

class LinesLightning : public engine::Component {
    PA_TYPE(LinesLightning, engine::Component)
  public:
    engine::Handle<engine::Transform> target;  // the far end
    void Locate(engine::Vector3 source, engine::Vector3 targetPos);
};

class LightningSpawner : public engine::Component {
    PA_TYPE(LightningSpawner, engine::Component)
  public:
    static engine::Handle<LightningSpawner> instance;
    engine::Handle<LinesLightning> lightningTemplate;

    void Spawn(engine::Vector3 source, engine::Vector3 target);
    void Awake() override;
    void OnDestroy() override;
};

class FlyScore : public engine::Component {
    PA_TYPE(FlyScore, engine::Component)
  public:
    engine::Handle<engine::TextMesh> text1;
    void SetScore(int64_t score);
};

class ScoreSpawner : public engine::Component {
    PA_TYPE(ScoreSpawner, engine::Component)
  public:
    engine::Handle<FlyScore> flyScoreTemplate;

    void SpawnScore(const std::vector<engine::Vector3>& pointsPos, int64_t score);
    // The average with z reduced by 10; the origin for no points.
    static engine::Vector3 CulcAveragePos(const std::vector<engine::Vector3>& pointsPos);
};

}  // namespace lines
