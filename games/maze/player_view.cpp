/*
 * Turns the player controller's movement events into effects: PlayerView runs trails and
 * particles, and PlayerSoundController plays clips. PlayerView hooks up in two steps because its
 * colours come from ThemeMaterials: Start subscribes to initEvent, and Init then adds the movement
 * listeners and paints the ball and particles. The sound component needs no theme and subscribes
 * straight from Start. Both search their parents for the controller when the field is empty, and
 * add no movement listeners if none is found.
 */
#include "games/maze/player_view.h"

#include "engine/audio/audio_fields.h"
#include "engine/core/type_builder.h"
#include "engine/math/random.h"
#include "engine/render/trail_renderer.h"
#include "games/maze/player.h"
#include "games/maze/theme_materials.h"
#include "toolkit/audio_player.h"

namespace maze {

PA_DEFINE_TYPE(PlayerView, "PlayerView", "maze.PlayerView") {
    b.Field("trailRendererParent", &PlayerView::trailRendererParent);
    b.Field("playerController", &PlayerView::playerController);
    b.Field("ballRenderer", &PlayerView::ballRenderer);
    b.Field("movementParticles", &PlayerView::movementParticles);
    b.Field("collisionParticles", &PlayerView::collisionParticles);
    b.Field("SetupParticlesColorEnabled", &PlayerView::SetupParticlesColorEnabled);
    b.Field("SetupBallColorEnabled", &PlayerView::SetupBallColorEnabled);
}
PA_DEFINE_TYPE(PlayerSoundController, "PlayerSoundController", "maze.PlayerSoundController") {
    b.Field("onMovementStartedClip", &PlayerSoundController::onMovementStartedClip);
    b.Field("collisionClip", &PlayerSoundController::collisionClip);
    b.Field("playerController", &PlayerSoundController::playerController);
}

engine::AudioSource* AudioPlayerHelper::Play(const engine::AudioClipPtr& clip) {
    return toolkit::AudioPlayer::GetOrCreateInstance()->Play(clip);
}

// Without a ThemeMaterials instance Init is not hooked up, so this view gets neither its colours
// nor its movement effects.
void PlayerView::Start() {
    if (ThemeMaterials::HasInstance()) {
        _worldColorManager = ThemeMaterials::GetInstance();
        _worldColorManager->initEvent.AddListener(this, &PlayerView::Init);
    }
}

void PlayerView::Init() {
    if (!playerController) playerController = gameObject()->GetComponentInParent<TavrelPlayerController>();
    if (playerController) {
        playerController->onPlayerMovementStartedEvent.AddListener(this, &PlayerView::OnMovementStarted);
        playerController->onPlayerMovementEndedEvent.AddListener(this, &PlayerView::OnMovementEnded);
    }
    // The movement listeners are already added at this point, so a missing colour source costs
    // only the colours.
    if (!_worldColorManager) return;
    if (SetupParticlesColorEnabled) {
        engine::Color c = _worldColorManager->ParticlesColor;
        if (movementParticles) movementParticles->startColor = c;
        // The impact effect can consist of several particle systems, so each one under its object
        // gets the colour; movementParticles is coloured on its own system alone.
        if (collisionParticles)
            for (auto* p : collisionParticles->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
                p->startColor = c;
    }
    if (SetupBallColorEnabled && ballRenderer) ballRenderer->material()->SetColor("_Color", _worldColorManager->ColorScheme().BallColor());
}

void PlayerView::OnMovementStarted(Tile*, Tile*, toolkit::EDirection) {
    if (trailRendererParent)
        for (auto* trail : trailRendererParent->GetComponentsInChildren<engine::TrailRenderer>(true)) {
            trail->gameObject()->SetActive(true);
            trail->set_enabled(true);
            // Clearing drops the points left by an earlier move, which would otherwise show as
            // part of the new trail.
            trail->Clear();
        }
    if (movementParticles) movementParticles->Play();
}

void PlayerView::OnMovementEnded(Tile*, Tile*) {
    if (movementParticles) movementParticles->Stop();
    if (collisionParticles) collisionParticles->Play();
}

void PlayerSoundController::Start() {
    if (!playerController) playerController = gameObject()->GetComponentInParent<TavrelPlayerController>();
    if (!playerController) return;
    playerController->onPlayerMovementStartedEvent.AddListener([this](Tile*, Tile*, toolkit::EDirection) {
        if (onMovementStartedClip) AudioPlayerHelper::Play(onMovementStartedClip);
    });
    // The impact sound hangs on collisionEvent, while PlayerView starts the impact particles when
    // a movement ends, so the two can be timed apart.
    playerController->collisionEvent.Add(this, &PlayerSoundController::PlayCollision);
}

void PlayerSoundController::PlayCollision() {
    if (collisionClip.empty()) return;
    // With four clips the index must be 0 to 3, so this relies on Range leaving out its upper
    // bound.
    AudioPlayerHelper::Play(collisionClip[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(collisionClip.size())))]);
}

}  // namespace maze
