/*
 * Declares the components that draw a maze tile and animate it. TileView holds the tile's objects
 * and the paint calls, and its onTilePaintedEvent hands out the material used.
 * PaintedTileAnimatorController keeps a handle to a TileView and has a handler that takes that
 * same kind of material. Both also have an OnLevelEnd that is told whether the level was won. The
 * waves and the south border work on renderers instead, and TileWaveManager ties its list of them
 * to one TileView.
 */
#pragma once
// What a tile looks like: wall or floor, the painted colour, the paint and
// victory animations, the worm theme's waves and the south border.
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_mask.h"
#include "toolkit/template_event.h"

namespace maze {

// Forward declarations are enough because these types appear below only inside handles; a source
// file that calls into them must include their own headers.
class PlayerAccount;
class TavrelPlayerController;
class ThemeMaterials;
class Tile;

class TileView : public engine::Component {
    PA_TYPE(TileView, engine::Component)
  public:
    engine::Handle<Tile> tile;
    engine::Handle<engine::GameObject> tileBackground;
    engine::Handle<engine::GameObject> blockView;
    engine::Handle<engine::GameObject> lightBlockView;
    engine::Handle<engine::GameObject> normalView;
    engine::Handle<engine::Renderer> blockTileLightRenderer;
    engine::Handle<engine::ParticleSystem> paintedTilesParticles;
    engine::Handle<engine::GameObject> paintedGridQuad;
    engine::Handle<engine::SpriteMask> spriteMask;
    bool wasPainted = false;
    // The event carries the material itself, so a listener need not ask the tile which colour it
    // received.
    toolkit::TemplateEvent<engine::MaterialPtr> onTilePaintedEvent;
    engine::AudioClipPtr paintSound;

    void Init();
    // Runs the same code as Init, so a change to Init also changes what this call does.
    void EDITOR_Init() { Init(); }
    void UpdateMaterials();
    void OnPainted();
    // Takes the list by const reference, as PaintChessColor does, so neither call can reorder or
    // resize the caller's list and both can be given the same one.
    void PaintColorsFromList(const std::vector<engine::MaterialPtr>& materials);
    void Paint(const engine::MaterialPtr& material);
    void PaintChessColor(const std::vector<engine::MaterialPtr>& materials);
    void OnLevelEnd(bool victory);

    void Start() override;
    void OnDestroy() override;

  private:
    engine::Handle<ThemeMaterials> _worldColorManager;
    engine::Handle<PlayerAccount> _playerAccount;
    engine::Handle<TavrelPlayerController> _playerController;
    bool _inited = false;
    int darkModeToken_ = 0;
};

class PaintedTileAnimatorController : public engine::Component {
    PA_TYPE(PaintedTileAnimatorController, engine::Component)
  public:
    float LaunchDelay = 0.2f;
    float ColorLerp = 0.75f;
    engine::Handle<engine::Animator> animator;
    engine::Handle<TileView> tileView;
    engine::Handle<engine::GameObject> tileBackground;
    engine::Handle<engine::Renderer> renderer;

    void PlayPaintAnimation();
    void OnTilePainted(engine::MaterialPtr material);
    float GetVictoryAnimationDelay() const;
    void PlayVictoryAnimation();
    void Animator_SwapColorMaterial();
    void PaintInRandomColor();
    void OnLevelEnd(bool victory);

    void Awake() override;

  private:
    bool BlockTilesEnabled() const;
};

class TileWave : public engine::Component {
    PA_TYPE(TileWave, engine::Component)
  public:
    float animSpeed = 0.2f;
    int loopCount = 2;
    void ToggleWave(bool on);
    void Animate() {}
    void OnComplete();
    void SetBlendWeight(float value);
    void Update() override;

  private:
    engine::Handle<engine::Renderer> _renderer;
    bool _slowAnimated = false;
};

class TileWaveManager : public engine::Component {
    PA_TYPE(TileWaveManager, engine::Component)
  public:
    engine::Handle<TileView> tileView;
    std::vector<engine::Handle<engine::Renderer>> waveRenderers;
    void ToggleWaves(bool on);
    void Start() override;
};

class SouthBorder : public engine::Component {
    PA_TYPE(SouthBorder, engine::Component)
  public:
    bool isLight = true;
    std::vector<engine::Handle<engine::Renderer>> renderers;
    void Start() override;
};

}  // namespace maze
