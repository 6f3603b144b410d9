/*
 * Both spawners work alike: without a template they do nothing, otherwise they copy it, place the
 * copy and fill it in. LightningSpawner registers itself in a static handle so that other code can
 * reach it, while ScoreSpawner has no such handle.
 */
#include "games/lines/line_effects.h"

#include <string>

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace lines {

engine::Handle<LightningSpawner> LightningSpawner::instance;

PA_DEFINE_TYPE(LinesLightning, "LinesLightning", "lines.LinesLightning") {
    b.Field("target", &LinesLightning::target);
}
PA_DEFINE_TYPE(LightningSpawner, "LightningSpawner", "lines.LightningSpawner") {
    b.Field("lightningTemplate", &LightningSpawner::lightningTemplate);
}
PA_DEFINE_TYPE(FlyScore, "FlyScore", "lines.FlyScore") { b.Field("text1", &FlyScore::text1); }
PA_DEFINE_TYPE(ScoreSpawner, "ScoreSpawner", "lines.ScoreSpawner") {
    b.Field("flyScoreTemplate", &ScoreSpawner::flyScoreTemplate);
}

void LinesLightning::Locate(engine::Vector3 source, engine::Vector3 targetPos) {
    transform()->set_position(source);
    if (target) target->set_position(targetPos);
}

void LightningSpawner::Awake() {
    engine::Log::Info("LightningSpawner");
    // The first spawner to wake keeps the registration; a later one removes its whole game object
    // and leaves the handle alone.
    if (instance && instance.Get() != this) {
        engine::Log::Info("One LightningSpawner Destroyed");
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
}

void LightningSpawner::OnDestroy() {
    // The test matters for a rejected duplicate, whose end must not unregister the spawner still
    // in use.
    if (instance.Get() == this) instance = nullptr;
}

void LightningSpawner::Spawn(engine::Vector3 source, engine::Vector3 target) {
    if (!lightningTemplate) return;
    LinesLightning* copy = engine::Instantiate(lightningTemplate.Get());
    if (!copy) return;
    // Both ends move by the same amount in z, so the bolt keeps its length and direction.
    const engine::Vector3 lift{0, 0, -50};
    copy->Locate(source + lift, target + lift);
    // Activated only once both ends are placed, which also lets the template itself be kept
    // inactive.
    copy->gameObject()->SetActive(true);
}

void FlyScore::SetScore(int64_t score) {
    if (text1) text1->text = std::to_string(score);
}

engine::Vector3 ScoreSpawner::CulcAveragePos(const std::vector<engine::Vector3>& pointsPos) {
    engine::Vector3 sum{0, 0, 0};
    // Returns before the division, which would otherwise be by zero.
    if (pointsPos.empty()) return sum;
    for (const auto& p : pointsPos) sum = sum + p;
    const float n = static_cast<float>(pointsPos.size());
    // Points (0, 0, 0) and (4, 2, 0) give (2, 1, -10).
    return engine::Vector3{sum.x / n, sum.y / n, sum.z / n - 10};
}

void ScoreSpawner::SpawnScore(const std::vector<engine::Vector3>& pointsPos, int64_t score) {
    if (!flyScoreTemplate) return;
    FlyScore* copy = engine::Instantiate(flyScoreTemplate.Get());
    if (!copy) return;
    copy->transform()->set_position(CulcAveragePos(pointsPos));
    copy->SetScore(score);
}

}  // namespace lines
