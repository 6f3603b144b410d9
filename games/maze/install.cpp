/*
 * Registers the component types of the toolkit and then those of the maze with the engine, one
 * call for each maze type. The calls share no data beyond the engine's own registry.
 */
#include "games/maze/install.h"

#include "engine/core/type_builder.h"
#include "games/maze/ball_views.h"
#include "games/maze/data_manager.h"
#include "games/maze/dev_tools.h"
#include "games/maze/points.h"
#include "games/maze/effects.h"
#include "games/maze/player_view.h"
#include "games/maze/popups.h"
#include "games/maze/screens.h"
#include "games/maze/theme_materials.h"
#include "games/maze/tile_view.h"
#include "games/maze/game_config.h"
#include "games/maze/grid_builder.h"
#include "games/maze/grid_manager.h"
#include "games/maze/haptics.h"
#include "games/maze/player.h"
#include "games/maze/player_account.h"
#include "games/maze/tavril_grid.h"
#include "games/maze/tile.h"
#include "games/maze/world_manager.h"
#include "toolkit/install.h"

namespace maze {

// A new maze component needs two edits in this file: its header among the includes, because
// RegisterType takes the class as a template argument, and its own line below.
void Install() {
    toolkit::Install();
    engine::RegisterType<WorldManager>();
    engine::RegisterType<DataManager>();
    engine::RegisterType<GameConfig>();
    // Haptics obtains this type through GetOrCreateInstance, so it can come into being without a
    // scene placing it. Its template base BasePlayerAccount has no line here, as PA_TYPE names
    // engine::Component as the parent.
    engine::RegisterType<PlayerAccount>();
    engine::RegisterType<Tile>();
    engine::RegisterType<TavrilGrid>();
    engine::RegisterType<GridHelper>();
    engine::RegisterType<GridBuilder>();
    // GridManager exposes a gridBuilder field that refers to the type registered just above. Its
    // Init stops with an error when that field is empty.
    engine::RegisterType<GridManager>();
    // These three work as a set: the controller slides the ball, Player holds its current tile and
    // TilePainter covers the tiles passed. Each exposes a field that points at another of the set,
    // so dropping one breaks those links.
    engine::RegisterType<TavrelPlayerController>();
    engine::RegisterType<Player>();
    engine::RegisterType<TilePainter>();
    engine::RegisterType<TavrilHapticFeedback>();
    engine::RegisterType<ThemeMaterials>();
    engine::RegisterType<DiscoThemeMaterials>();
    engine::RegisterType<WormThemeMaterials>();
    engine::RegisterType<TileView>();
    engine::RegisterType<PaintedTileAnimatorController>();
    engine::RegisterType<TileWave>();
    engine::RegisterType<TileWaveManager>();
    engine::RegisterType<SouthBorder>();
    engine::RegisterType<PlayerView>();
    engine::RegisterType<PlayerSoundController>();
    engine::RegisterType<VictoryParticles>();
    engine::RegisterType<VignetteCanvas>();
    engine::RegisterType<CinemachineCameraController>();
    engine::RegisterType<Gem>();
    engine::RegisterType<GemView>();
    engine::RegisterType<GemSpawner>();
    engine::RegisterType<GemCollector>();
    engine::RegisterType<UAnimatedPopup>();
    engine::RegisterType<USelectThemeButton>();
    engine::RegisterType<UThemesScreen>();
    engine::RegisterType<USettings>();
    engine::RegisterType<UGameScreen>();
    engine::RegisterType<URate>();
    engine::RegisterType<UVictory>();
    engine::RegisterType<UTutorial>();
    engine::RegisterType<UCurrentLevel>();
    engine::RegisterType<UColorizer>();
    engine::RegisterType<UHapticOnClick>();
    engine::RegisterType<UBackButtonHandler>();
    engine::RegisterType<UStartupScreen>();
    engine::RegisterType<StartSceneManager>();
    engine::RegisterType<DiscoBallView>();
    engine::RegisterType<DiscoLightSprite>();
    engine::RegisterType<SquashAndStretch>();
    engine::RegisterType<SquashAndStretchTransform>();
    engine::RegisterType<WormPlayerView>();
    engine::RegisterType<UTestMenu>();
    engine::RegisterType<UTestMenuButton>();
    engine::RegisterType<UDebugNextLevel>();
    engine::RegisterType<GamePointsManager>();
    engine::RegisterType<ComboManager>();
    engine::RegisterType<UGamePoints>();
    engine::RegisterType<UPerfect>();
    engine::RegisterType<UScore>();
    engine::RegisterType<FlashCanvas>();
}

}  // namespace maze
