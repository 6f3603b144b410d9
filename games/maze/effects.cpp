/*
 * Plays the level-end effects, frames the camera on the field and runs the gems from spawning to
 * collection. The victory and vignette components subscribe to WorldManager's level-end event in
 * Start, while the camera controller and the gem spawner subscribe to TavrilGrid's initEvent,
 * because both read the field size when it fires. A component whose manager or grid does not exist
 * when its Start runs stays unsubscribed. Gems are cloned onto marked tiles; the collector then
 * measures its distance to them on each fixed step and hands a near one to CollectGem, which plays
 * the sound, raises the gem's event and destroys it.
 */
#include "games/maze/effects.h"

#include <algorithm>

#include "engine/audio/audio_fields.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_library.h"
#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/tween/tweens.h"
#include "games/maze/data_manager.h"
#include "games/maze/game_config.h"
#include "games/maze/haptics.h"
#include "games/maze/player_view.h"
#include "games/maze/tavril_grid.h"
#include "games/maze/theme_materials.h"
#include "games/maze/world_manager.h"
#include "toolkit/audio_player.h"
#include "toolkit/device_helper.h"

namespace maze {

PA_DEFINE_TYPE(VictoryParticles, "VictoryParticles", "maze.VictoryParticles") {
    b.Field("victorySound", &VictoryParticles::victorySound);
    b.Field("endColor", &VictoryParticles::endColor);
    b.Field("fadeTime", &VictoryParticles::fadeTime);
    b.Field("defaultVictoryParticles", &VictoryParticles::defaultVictoryParticles);
}
PA_DEFINE_TYPE(VignetteCanvas, "VignetteCanvas", "maze.VignetteCanvas") {
    b.Field("EndAlpha", &VignetteCanvas::EndAlpha);
    b.Field("fadeTime", &VignetteCanvas::fadeTime);
    b.Field("alpha", &VignetteCanvas::alpha);
}
PA_DEFINE_TYPE(CinemachineCameraController, "CinemachineCameraController", "maze.CinemachineCameraController") {
    b.Field("cameraTarget", &CinemachineCameraController::cameraTarget);
    b.Field("minDistance", &CinemachineCameraController::minDistance);
    b.Field("xCoef", &CinemachineCameraController::xCoef);
    b.Field("yCoef", &CinemachineCameraController::yCoef);
}
PA_DEFINE_TYPE(Gem, "Gem", "maze.Gem") {
    b.Field("gemTakenVolume", &Gem::gemTakenVolume);
    b.Field("gemPitchStep", &Gem::gemPitchStep);
    b.Field("gemTakenSound", &Gem::gemTakenSound);
}
PA_DEFINE_TYPE(GemView, "GemView", "maze.GemView") { b.Field("gem", &GemView::gem); }
PA_DEFINE_TYPE(GemSpawner, "GemSpawner", "maze.GemSpawner") { b.Field("gemTemplate", &GemSpawner::gemTemplate); }
PA_DEFINE_TYPE(GemCollector, "GemCollector", "maze.GemCollector") {}

namespace {
// Null when there is no DataManager, so callers test the result before reading the theme.
ThemeDataPtr Theme() { return DataManager::HasInstance() ? DataManager::GetInstance()->CurrentTheme() : nullptr; }
// The callbacks passed in capture a raw `this`, and the listener is not removed here. The handle
// to the component is therefore tested on each event, before fn can touch a destroyed object.
void ListenToLevelEnd(engine::Component* who, std::function<void(bool)> fn) {
    if (!WorldManager::HasInstance()) return;
    engine::AnyHandle owner(who);
    WorldManager::GetInstance()->OnLevelEndEvent.AddListener([owner, fn](bool victory) {
        if (owner) fn(victory);
    });
}
}  // namespace

void VictoryParticles::Start() {
    ListenToLevelEnd(this, [this](bool v) { OnLevelEnd(v); });
}

// Sound and haptics come before the theme lookup, so a victory without a theme still has both. A
// defeat does nothing.
void VictoryParticles::OnLevelEnd(bool victory) {
    if (!victory) return;
    if (victorySound) AudioPlayerHelper::Play(victorySound);
    HapticFeedbackHelper::DoHeavy();
    ThemeDataPtr theme = Theme();
    if (!theme) return;
    if (theme->UseDefaultVictoryParticles)
        for (auto& p : defaultVictoryParticles)
            if (p) p->SetActive(true);
    engine::World& world = engine::World::Current();
    // Empty template entries are skipped. Each clone is switched on explicitly, so a template may
    // be kept inactive.
    for (const auto& effect : theme->victoryEffectTemplates)
        if (engine::GameObject* t = effect.Get()) world.Instantiate(t)->SetActive(true);
    // The tween recolours the material that ThemeMaterials holds, not a copy made here, so
    // whatever draws with that material changes along with it. InCirc starts slowly and does most
    // of its change near the end of fadeTime.
    if (theme->VictoryColorAnimation && ThemeMaterials::HasInstance()) {
        engine::MaterialPtr wall = ThemeMaterials::GetInstance()->BlockTileMaterialLight;
        if (!wall) return;
        engine::Color target = ThemeMaterials::GetInstance()->ColorScheme().backgroundColor;
        engine::Tweens::To([wall] { return wall->GetColor("_Color"); }, [wall](engine::Color c) { wall->SetColor("_Color", c); },
                           target, fadeTime)
            ->SetEase(engine::Ease::InCirc)
            ->SetTarget(this);
    }
}

void VignetteCanvas::Start() {
    ListenToLevelEnd(this, [this](bool v) { OnLevelEnd(v); });
}

// Follows the same VictoryColorAnimation switch as the wall fade, so a theme turns both on or off
// together. The member `alpha` is the handle to the canvas group; the number being animated is the
// group's own alpha.
void VignetteCanvas::OnLevelEnd(bool victory) {
    ThemeDataPtr theme = Theme();
    if (!victory || !theme || !theme->VictoryColorAnimation || !alpha) return;
    engine::Handle<engine::CanvasGroup> group = alpha;
    // Getter and setter test the handle on each call, because the canvas can be destroyed while
    // the tween is still running. The fade starts from the group's current alpha, not from a fixed
    // value.
    engine::Tweens::To([group] { return group ? group->alpha : 0.0f; }, [group](float a) { if (group) group->alpha = a; },
                       EndAlpha, fadeTime)
        ->SetEase(engine::Ease::InCirc)
        ->SetTarget(this);
}

// The largest of the three distances wins, so the field fits in both directions and the camera
// never comes nearer than minDistance. With the defaults and a ratio of 1, a 20 x 15 field gives
// max(35, 70, 45) = 70, while an 8 x 8 field gives max(35, 28, 24) = 35.
float CinemachineCameraController::FramingDistance(float minDistance, float xCoef, float yCoef, float ratio, int sizeX,
                                                   int sizeY) {
    return std::max({minDistance, xCoef * ratio * static_cast<float>(sizeX), yCoef * static_cast<float>(sizeY)});
}

void CinemachineCameraController::Start() {
    if (!TavrilGrid::HasInstance()) return;
    _grid = TavrilGrid::GetInstance();
    // Framing waits for initEvent because Frame reads fieldSizeX and fieldSizeY from the grid.
    _grid->initEvent.AddListener(this, &CinemachineCameraController::Frame);
}

void CinemachineCameraController::Frame() {
    if (!_grid || !cameraTarget) return;
    cameraTarget->body.cameraDistance = FramingDistance(minDistance, xCoef, yCoef, toolkit::DeviceHelper::GetActualRatioToIPhoneX(),
                                                        _grid->fieldSizeX, _grid->fieldSizeY);
}

// `count` is the number of gems taken before this one and sets the pitch: with a step of 0.05,
// count 0 plays at 1.0 and count 4 at 1.2. The gem is gone after this call, so callers must not
// keep using it.
void Gem::CollectGem(int count) {
    // An empty list has no valid index to draw, so the gem is then collected silently.
    if (!gemTakenSound.empty()) {
        const auto& clip = gemTakenSound[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(gemTakenSound.size())))];
        if (engine::AudioSource* source = toolkit::AudioPlayer::GetOrCreateInstance()->Play(clip, gameObject(), gemTakenVolume, PitchFor(count))) {
            // Heard to its end although the gem goes.
            source->transform()->SetParent(nullptr, true);
        }
    }
    // Raised before Destroy so that listeners still find the gem in place.
    onCollectedEvent.Raise();
    engine::World::Current().Destroy(gameObject());
}

void GemView::Start() {
    if (gem) gem->onCollectedEvent.Add([] {});
}

void GemSpawner::Start() {
    if (!TavrilGrid::HasInstance()) return;
    TavrilGrid::GetInstance()->initEvent.AddListener(this, &GemSpawner::Spawn);
}

// The config is looked up when the grid is ready rather than in Start. With gems disabled or no
// template set, the field simply stays without them.
void GemSpawner::Spawn() {
    GameConfig* config = GameConfig::HasInstance() ? GameConfig::GetInstance() : nullptr;
    if (!config || !config->GemEnabled || !gemTemplate || !TavrilGrid::HasInstance()) return;
    TavrilGrid* grid = TavrilGrid::GetInstance();
    engine::World& world = engine::World::Current();
    for (int x = 0; x < grid->fieldSizeX; ++x)
        for (int y = 0; y < grid->fieldSizeY; ++y) {
            Tile* tile = grid->TileAt(x, y);
            if (!tile || !tile->SpawnWithGem()) continue;
            engine::GameObject* gem = world.Instantiate(gemTemplate.Get(), gameObject());
            // The pose is copied from the tile, so the spawner's own position does not matter
            // although it is the parent. Placing comes before activation, so the gem is not active
            // anywhere but on its tile.
            gem->transform()->SetPositionAndRotation(tile->transform()->position(), tile->transform()->rotation());
            gem->SetActive(true);
        }
}

// The total is passed on before it is raised, so the first gem gets count 0 and the unshifted
// pitch. `gem` must not be null.
void GemCollector::Collect(Gem* gem) {
    HapticFeedbackHelper::DoLight();
    gem->CollectGem(totalGemCollectedInLevels);
    ++totalGemCollectedInLevels;
}

void GemCollector::FixedUpdate() {
    engine::World& world = engine::World::Current();
    engine::Vector3 here = transform()->position();
    for (engine::Component* c : world.FindObjectsOfType(Gem::StaticType())) {
        auto* gem = static_cast<Gem*>(c);
        engine::Vector3 d = gem->transform()->position() - here;
        // Height is dropped, so a gem floating above or below the ball's centre is still reached.
        d.y = 0;
        // Compares squared lengths: 0.25 is a radius of 0.5, with the boundary itself excluded.
        // Offsets of 0.3 and 0.3 give 0.18 and collect; 0.4 and 0.4 give 0.32 and do not.
        if (d.sqrMagnitude() < 0.25f) Collect(gem);
    }
}

}  // namespace maze
