/*
 * Declares two components that work independently of each other but listen to the same kind of
 * controller. Their public fields are the registered settings, and after Start the work happens in
 * private callbacks driven by events. Empty references are tolerated: the effect that needs one is
 * skipped.
 */
#pragma once
// The ball's look and sound: trails and particles that follow its moves,
// its colours from the level's scheme, and the movement and impact sounds.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "toolkit/e_direction.h"

namespace engine {
class AudioSource;
}

namespace maze {

class TavrelPlayerController;
class ThemeMaterials;
class Tile;

struct AudioPlayerHelper {
    static engine::AudioSource* Play(const engine::AudioClipPtr& clip);
};

class PlayerView : public engine::Component {
    PA_TYPE(PlayerView, engine::Component)
  public:
    engine::Handle<engine::GameObject> trailRendererParent;
    engine::Handle<TavrelPlayerController> playerController;
    engine::Handle<engine::Renderer> ballRenderer;
    engine::Handle<engine::ParticleSystem> movementParticles;
    engine::Handle<engine::ParticleSystem> collisionParticles;
    // The two colour switches are read once, in Init, so changing them later does not repaint
    // anything.
    bool SetupParticlesColorEnabled = true;
    bool SetupBallColorEnabled = true;

    void Start() override;

  private:
    void Init();
    void OnMovementStarted(Tile*, Tile*, toolkit::EDirection);
    void OnMovementEnded(Tile*, Tile*);
    // Set in Start and read in Init, which fires from this object's own event.
    engine::Handle<ThemeMaterials> _worldColorManager;
};

class PlayerSoundController : public engine::Component {
    PA_TYPE(PlayerSoundController, engine::Component)
  public:
    engine::AudioClipPtr onMovementStartedClip;
    // A set of alternatives: each collision plays one of them, and an empty list means silence.
    std::vector<engine::AudioClipPtr> collisionClip;
    engine::Handle<TavrelPlayerController> playerController;

    void Start() override;

  private:
    void PlayCollision();
};

}  // namespace maze
