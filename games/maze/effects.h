#pragma once
// The level's effects: victory particles and wall fade, the vignette, the
// camera pulled back to frame the field, and the optional gems.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/camera_rig/virtual_camera.h"
#include "engine/core/events.h"
#include "engine/math/color.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas_group.h"

namespace maze {

class TavrilGrid;

class VictoryParticles : public engine::Component {
    PA_TYPE(VictoryParticles, engine::Component)
  public:
    engine::AudioClipPtr victorySound;
    engine::Color endColor;
    float fadeTime = 1;
    std::vector<engine::Handle<engine::GameObject>> defaultVictoryParticles;
    void Start() override;
    void OnLevelEnd(bool victory);
};

class VignetteCanvas : public engine::Component {
    PA_TYPE(VignetteCanvas, engine::Component)
  public:
    float EndAlpha = 0.5f;
    float fadeTime = 1;
    engine::Handle<engine::CanvasGroup> alpha;
    void Start() override;
    void OnLevelEnd(bool victory);
};

class CinemachineCameraController : public engine::Component {
    PA_TYPE(CinemachineCameraController, engine::Component)
  public:
    engine::Handle<engine::VirtualCamera> cameraTarget;
    float minDistance = 35;
    float xCoef = 3.5f;
    float yCoef = 3;
    // max(minDistance, xCoef x ratio x sizeX, yCoef x sizeY).
    static float FramingDistance(float minDistance, float xCoef, float yCoef, float ratio, int sizeX, int sizeY);
    void Start() override;

  private:
    void Frame();
    engine::Handle<TavrilGrid> _grid;
};

class Gem : public engine::Component {
    PA_TYPE(Gem, engine::Component)
  public:
    float gemTakenVolume = 1;
    float gemPitchStep = 0.05f;
    std::vector<engine::AudioClipPtr> gemTakenSound;
    engine::Event<> onCollectedEvent;
    // The pitch of the count-th gem of a level (from 0).
    float PitchFor(int count) const { return 1 + gemPitchStep * static_cast<float>(count); }
    void CollectGem(int count);
};

class GemView : public engine::Component {
    PA_TYPE(GemView, engine::Component)
  public:
    engine::Handle<Gem> gem;
    void Start() override;
};

class GemSpawner : public engine::Component {
    PA_TYPE(GemSpawner, engine::Component)
  public:
    engine::Handle<engine::GameObject> gemTemplate;
    void Start() override;

  private:
    void Spawn();
};

// On the ball: collects gems it passes (the ball's moves end on corridor
// ends, so a gem is taken when the ball enters its tile).
class GemCollector : public engine::Component {
    PA_TYPE(GemCollector, engine::Component)
  public:
    int totalGemCollectedInLevels = 0;
    void Collect(Gem* gem);
    void FixedUpdate() override;
};

}  // namespace maze
