/*
 * Shows a tile as wall or floor and plays its painting, victory and wave effects. A cover on the
 * tile makes TileView choose a material and announce it once through onTilePaintedEvent; the
 * animator controller and the wave manager put that material on their renderers. Setup waits for
 * ThemeMaterials to fire its initEvent, because the materials do not exist before then. Effects
 * that depend on the theme or the game config are left out when those are absent.
 */
#include "games/maze/tile_view.h"

#include <cmath>

#include "engine/audio/audio_fields.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/math/random.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "games/maze/ball_views.h"
#include "games/maze/data_manager.h"
#include "games/maze/game_config.h"
#include "games/maze/player.h"
#include "games/maze/player_account.h"
#include "games/maze/theme_materials.h"
#include "games/maze/tile.h"
#include "games/maze/world_manager.h"
#include "toolkit/audio_player.h"
#include "toolkit/extensions.h"

namespace maze {

PA_DEFINE_TYPE(TileView, "TileView", "maze.TileView") {
    b.Field("tile", &TileView::tile);
    b.Field("tileBackground", &TileView::tileBackground);
    b.Field("blockView", &TileView::blockView);
    b.Field("lightBlockView", &TileView::lightBlockView);
    b.Field("normalView", &TileView::normalView);
    b.Field("blockTileLightRenderer", &TileView::blockTileLightRenderer);
    b.Field("paintedTilesParticles", &TileView::paintedTilesParticles);
    b.Field("paintedGridQuad", &TileView::paintedGridQuad);
    b.Field("spriteMask", &TileView::spriteMask);
    b.Field("paintSound", &TileView::paintSound);
}
PA_DEFINE_TYPE(PaintedTileAnimatorController, "PaintedTileAnimatorController", "maze.PaintedTileAnimatorController") {
    b.Field("LaunchDelay", &PaintedTileAnimatorController::LaunchDelay);
    b.Field("ColorLerp", &PaintedTileAnimatorController::ColorLerp);
    b.Field("animator", &PaintedTileAnimatorController::animator);
    b.Field("tileView", &PaintedTileAnimatorController::tileView);
    b.Field("tileBackground", &PaintedTileAnimatorController::tileBackground);
    b.Field("renderer", &PaintedTileAnimatorController::renderer);
    b.Method("Animator_SwapColorMaterial", &PaintedTileAnimatorController::Animator_SwapColorMaterial);
}
PA_DEFINE_TYPE(TileWave, "TileWave", "maze.TileWave") {
    b.Field("animSpeed", &TileWave::animSpeed);
    b.Field("loopCount", &TileWave::loopCount);
    b.Method("OnComplete", &TileWave::OnComplete);
}
PA_DEFINE_TYPE(TileWaveManager, "TileWaveManager", "maze.TileWaveManager") {
    b.Field("tileView", &TileWaveManager::tileView);
    b.Field("waveRenderers", &TileWaveManager::waveRenderers);
}
PA_DEFINE_TYPE(SouthBorder, "SouthBorder", "maze.SouthBorder") {
    b.Field("isLight", &SouthBorder::isLight);
    b.Field("renderers", &SouthBorder::renderers);
}

namespace {
// Null stands for no theme, and callers then treat each optional theme effect as switched off.
ThemeDataPtr CurrentThemeOrNone() {
    if (!DataManager::HasInstance()) return nullptr;
    return DataManager::GetInstance()->CurrentTheme();
}
// Without a GameConfig, walls count as disabled.
bool BlockTiles() { return GameConfig::HasInstance() && GameConfig::GetInstance()->BlockTilesEnabled; }
}  // namespace

// ---- tile view ----

void TileView::Start() {
    _playerAccount = PlayerAccount::GetOrCreateInstance();
    darkModeToken_ = _playerAccount->IsDarkModeOn->OnValueChangedEvent.AddListener(this, &TileView::UpdateMaterials);
    // With theme materials in the scene, Init runs when they are announced; without them there is
    // nothing to wait for and it runs at once.
    if (ThemeMaterials::HasInstance()) {
        _worldColorManager = ThemeMaterials::GetInstance();
        _worldColorManager->initEvent.AddListener(this, &TileView::Init);
    } else {
        Init();
    }
    if (Player::HasInstance()) _playerController = Player::GetInstance()->controller;
    if (WorldManager::HasInstance()) WorldManager::GetInstance()->OnLevelEndEvent.AddListener(this, &TileView::OnLevelEnd);
    if (paintedGridQuad) paintedGridQuad->SetActive(false);
}

void TileView::OnDestroy() {
    if (_playerAccount && darkModeToken_) _playerAccount->IsDarkModeOn->OnValueChangedEvent.RemoveListener(darkModeToken_);
}

void TileView::Init() {
    // The flag keeps a repeated theme event from subscribing this view to its tile twice. It is
    // not set while the tile is missing, so a later call can still do the setup.
    if (_inited || !tile) return;
    _inited = true;
    bool free = tile->IsFree();
    if (blockView) blockView->SetActive(!free);
    if (normalView) normalView->SetActive(free);
    if (tileBackground) tileBackground->SetActive(false);
    if (_worldColorManager) tile->OnCoveredByPlayerEvent.Add(this, &TileView::OnPainted);
    UpdateMaterials();
    // Catches up with a tile painted before this point, whose cover event was raised before the
    // view was listening.
    if (tile->IsPainted) OnPainted();
}

// Concerns walls only, and runs both from Init and on each dark mode change. With walls disabled
// in the config the light wall is hidden and its material is left alone.
void TileView::UpdateMaterials() {
    if (!tile || tile->IsFree() || !_playerAccount) return;
    if (!BlockTiles()) {
        if (lightBlockView) lightBlockView->SetActive(false);
        return;
    }
    if (lightBlockView) lightBlockView->SetActive(true);
    if (blockTileLightRenderer && _worldColorManager) blockTileLightRenderer->sharedMaterial = _worldColorManager->BlockTileMaterialLight;
}

// Runs on each accepted cover, not just the first. Repeats are harmless to the colour because
// Paint ignores them.
void TileView::OnPainted() {
    if (paintedGridQuad) paintedGridQuad->SetActive(true);
    // The check for an empty list matters further on, where a first or random element is taken
    // without another test.
    if (_worldColorManager && !_worldColorManager->paintedTileMaterials.empty())
        PaintColorsFromList(_worldColorManager->paintedTileMaterials);
    if (paintedTilesParticles) paintedTilesParticles->gameObject()->SetActive(true);
}

void TileView::PaintColorsFromList(const std::vector<engine::MaterialPtr>& materials) {
    ThemeDataPtr theme = CurrentThemeOrNone();
    if (theme && theme->MultipleFloorColors)
        Paint(toolkit::Extensions::GetRandomElement(materials));
    else
        Paint(materials.front());
}

void TileView::Paint(const engine::MaterialPtr& material) {
    // The first material is final: later covers bring neither a new colour nor another sound, and
    // the listeners are not called again.
    if (wasPainted) return;
    wasPainted = true;
    if (paintSound) toolkit::AudioPlayer::GetOrCreateInstance()->Play(paintSound);
    onTilePaintedEvent.Invoke(material);
}

void TileView::PaintChessColor(const std::vector<engine::MaterialPtr>& materials) {
    if (materials.empty() || !tile) return;
    int n = static_cast<int>(materials.size());
    // Tiles on the same diagonal share a material. With 3 materials, tile (4, 5) gives (2 + 1) % 3
    // = 0, and so does tile (5, 4).
    Paint(materials[static_cast<size_t>(((tile->Y() % n) + (tile->X() % n)) % n)]);
}

// Ignores the result, so the rotation is reset and the mask shown after a defeat as well as a
// victory.
void TileView::OnLevelEnd(bool) {
    transform()->set_localRotation(engine::Quaternion::identity);
    ThemeDataPtr theme = CurrentThemeOrNone();
    if (theme && theme->UseSpriteMaskOnVictory && spriteMask) {
        spriteMask->gameObject()->SetActive(true);
        spriteMask->set_enabled(true);
    }
}

// ---- paint animation ----

void PaintedTileAnimatorController::Awake() {
    if (WorldManager::HasInstance())
        WorldManager::GetInstance()->OnLevelEndEvent.AddListener(this, &PaintedTileAnimatorController::OnLevelEnd);
    if (tileView) {
        if (tileView->tile) {
            tileView->tile->OnCoveredByPlayerEvent.Add(this, &PaintedTileAnimatorController::PlayPaintAnimation);
        }
        tileView->onTilePaintedEvent.AddListener(this, &PaintedTileAnimatorController::OnTilePainted);
        // Plays the animation for a tile that was painted before this component subscribed.
        if (tileView->tile && tileView->tile->IsPainted) PlayPaintAnimation();
    }
}

bool PaintedTileAnimatorController::BlockTilesEnabled() const { return BlockTiles(); }

// Tied to the cover event, so it runs again when the ball passes over a painted tile. The
// background depends on the wall setting alone and appears even when the theme turns the animation
// off.
void PaintedTileAnimatorController::PlayPaintAnimation() {
    ThemeDataPtr theme = CurrentThemeOrNone();
    if (theme && theme->PlayPaintAnimation && animator) {
        animator->set_enabled(true);
        animator->Play("_anim Tile Paint", -1, 0);
    }
    if (BlockTilesEnabled() && tileBackground) tileBackground->SetActive(true);
}

void PaintedTileAnimatorController::OnTilePainted(engine::MaterialPtr material) {
    transform()->set_localRotation(engine::Quaternion::identity);
    if (renderer) renderer->sharedMaterial = material;
}

float PaintedTileAnimatorController::GetVictoryAnimationDelay() const {
    if (!tileView || !tileView->tile) return 0;
    // The larger coordinate sets the delay, so the front spreads in an L shape. With a LaunchDelay
    // of 0.05, tiles (3, 5) and (5, 2) both start after 0.25 s.
    return LaunchDelay * static_cast<float>(std::max(tileView->tile->X(), tileView->tile->Y()));
}

void PaintedTileAnimatorController::PlayVictoryAnimation() {
    if (animator) {
        animator->set_enabled(true);
        animator->SetBool("Victory", true);
        animator->Play("_anim Tile Victory", -1, 0);
    }
    if (BlockTilesEnabled() && tileBackground) tileBackground->SetActive(true);
}

// Registered by name in the type definition, so the string there has to match whatever refers to
// it. It changes nothing in themes with a single floor colour.
void PaintedTileAnimatorController::Animator_SwapColorMaterial() {
    ThemeDataPtr theme = CurrentThemeOrNone();
    if (theme && theme->MultipleFloorColors) PaintInRandomColor();
}

// Picks from the scheme's colours instead of the prepared materials, and recolours the material
// already on the renderer. An empty colour list returns early, since there is nothing to draw
// from.
void PaintedTileAnimatorController::PaintInRandomColor() {
    if (!renderer || !ThemeMaterials::HasInstance()) return;
    const auto& colors = ThemeMaterials::GetInstance()->ColorScheme().paintedColors;
    if (colors.empty()) return;
    renderer->material()->SetColor("_Color", toolkit::Extensions::GetRandomElement(colors));
}

// The victory wave runs from the field's corner outward, each tile after
// its own delay.
void PaintedTileAnimatorController::OnLevelEnd(bool victory) {
    // Walls take no part in the wave, and a defeat starts none.
    if (!victory || !tileView || !tileView->tile || !tileView->tile->IsFree()) return;
    toolkit::Extensions::Invoke(this, GetVictoryAnimationDelay(), [this] { PlayVictoryAnimation(); });
}

// ---- waves ----

void TileWave::ToggleWave(bool on) { gameObject()->SetActive(on); }

// Ends the first phase of a wave. If the player is on this tile the wave goes on in the slow phase
// driven by Update; otherwise, or with no player or tile, the object is switched off.
void TileWave::OnComplete() {
    Player* player = Player::HasInstance() ? Player::GetInstance() : nullptr;
    Tile* tile = gameObject()->GetComponentInParent<Tile>();
    if (!player || !tile || player->CurrentTile() != tile) {
        gameObject()->SetActive(false);
        return;
    }
    _slowAnimated = true;
}

void TileWave::SetBlendWeight(float value) {
    // Looked up on first use and kept, because Update calls this every frame during the slow
    // phase.
    if (!_renderer) _renderer = GetComponent<engine::SkinnedMeshRenderer>();
    // A renderer of another kind has no blend shapes, so the cast gives null and the value is
    // dropped.
    if (auto* skinned = dynamic_cast<engine::SkinnedMeshRenderer*>(_renderer.Get())) skinned->SetBlendShapeWeight(0, value);
}

void TileWave::Update() {
    if (!_slowAnimated) return;
    float speed = GameConfig::HasInstance() ? GameConfig::GetInstance()->slowWaveSpeed : 0.5f;
    // Folds time into a rise and fall between 0 and 1. At speed 0.5 and time 3 s, t is 1.5,
    // pingPong is 0.5 and the weight is 50; a full cycle takes 4 s. World time drives it, so slow
    // waves move in step with each other.
    float t = static_cast<float>(std::fmod(engine::World::Current().time().time * speed, 2.0));
    float pingPong = t <= 1 ? t : 2 - t;
    SetBlendWeight(100 * pingPong);
}

void TileWaveManager::ToggleWaves(bool on) {
    for (auto& r : waveRenderers)
        if (r) r->gameObject()->SetActive(on);
}

void TileWaveManager::Start() {
    if (tileView)
        tileView->onTilePaintedEvent.AddListener([this](engine::MaterialPtr material) {
            // A manager that is inactive in the scene lets the material pass and keeps what its
            // renderers have.
            if (!gameObject()->activeInHierarchy()) return;
            for (auto& r : waveRenderers)
                if (r) r->sharedMaterial = material;
        });
    // The worm's waves: off while it moves, on at the tile where it stops.
    if (!WormPlayerView::HasInstance()) return;
    WormPlayerView* worm = WormPlayerView::GetInstance();
    // The worm's events may fire after this tile is gone, so the callbacks hold a handle and test
    // it instead of using this.
    engine::Handle<TileWaveManager> self = this;
    worm->handleMovementStartedEvent.AddListener([self] {
        if (self) self->ToggleWaves(false);
    });
    worm->handleMovementEndedEvent.AddListener([self](Tile* end) {
        // Every manager hears the stop, but only the one whose tile matches turns its waves on;
        // the rest stay as they are.
        if (self && self->tileView && self->tileView->tile.Get() == end) self->ToggleWaves(true);
    });
}

void SouthBorder::Start() {
    if (!ThemeMaterials::HasInstance()) return;
    // The border's material is made in InitMaterials just before this event, so it is fetched
    // inside the callback and not in Start.
    ThemeMaterials::GetInstance()->initEvent.AddListener([this] {
        if (!ThemeMaterials::HasInstance()) return;
        for (auto& r : renderers)
            if (r) r->sharedMaterial = ThemeMaterials::GetInstance()->BlockTileMaterialLight;
    }, engine::AnyHandle(this));
}

}  // namespace maze
