/*
 * Plays one-shot coloured effects by cloning a template at a position and scheduling the clone's
 * destruction. Callers reach it through the instance set in Awake, and both public methods differ
 * only in template and lifetime.
 */
#include "games/ludo/effects_manager.h"

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"

namespace ludo {

engine::Handle<EffectsManager> EffectsManager::instance;

PA_DEFINE_TYPE(EffectsManager, "EffectsManager", "ludo.EffectsManager") {
    b.Field("playerStepEffect", &EffectsManager::playerStepEffect);
    b.Field("playerWinEffect", &EffectsManager::playerWinEffect);
}

namespace {

// An unassigned template plays nothing. The colour goes to the first sprite renderer found in the
// clone, leaving the template unchanged, and the clone removes itself after lifetime seconds, so
// callers keep no reference.
void Play(engine::GameObject* effectTemplate, engine::Color color, engine::Vector3 position,
          float lifetime) {
    if (!effectTemplate) return;
    engine::GameObject* effect = engine::Instantiate(effectTemplate);
    if (!effect) return;
    effect->transform()->set_position(position);
    effect->transform()->set_rotation(engine::Quaternion::identity);
    if (auto* sprite = effect->GetComponentInChildren<engine::SpriteRenderer>()) sprite->color = color;
    engine::Destroy(effect, lifetime);
}

}  // namespace

void EffectsManager::Awake() { instance = this; }

void EffectsManager::PlayPlayerStepEffect(engine::Color effectColor, engine::Vector3 effectPosition) {
    Play(playerStepEffect.Get(), effectColor, effectPosition, 0.5f);
}

void EffectsManager::PlayPlayerWinEffect(engine::Color effectColor, engine::Vector3 effectPosition) {
    // The win effect stays for 2 seconds, against half a second for a step.
    Play(playerWinEffect.Get(), effectColor, effectPosition, 2.0f);
}

}  // namespace ludo
