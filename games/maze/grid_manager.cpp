/*
 * Waits for the world's launch event, has the builder generate the level, then counts the free
 * tiles and listens to each one's painted event. Every such event raises the painted count, and
 * equality with the free count ends the level. Generation has to come before the count, because
 * the loop reads the finished field.
 */
#include "games/maze/grid_manager.h"

#include "engine/core/type_builder.h"
#include "games/maze/grid_builder.h"
#include "games/maze/tavril_grid.h"
#include "games/maze/world_manager.h"

namespace maze {

PA_DEFINE_TYPE(GridManager, "GridManager", "maze.GridManager") { b.Field("gridBuilder", &GridManager::gridBuilder); }

void GridManager::Awake() {
    _worldManager = WorldManager::GetInstance();
    if (_worldManager) _worldManager->FireOnGameLaunch([this] { Init(); }, engine::AnyHandle(this));
}

void GridManager::Init() {
    if (!gridBuilder) {
        engine::Log::Error("GridManager:: no grid builder");
        return;
    }
    _grid = gridBuilder->grid;
    CreateGrid();
    if (!_grid) return;
    for (int x = 0; x < _grid->fieldSizeX; ++x)
        for (int y = 0; y < _grid->fieldSizeY; ++y) {
            Tile* tile = _grid->TileAt(x, y);
            if (!tile || !tile->IsFree()) continue;
            ++totalFreeTiles;
            // Tiles painted before the listener is added are counted here. With 10 free tiles and
            // 1 already painted, nine more events win.
            if (tile->IsPainted) ++paintedFreeTiles;
            tile->OnPaintedEvent.AddListener(this, &GridManager::OnTilePainted);
        }
}

void GridManager::CreateGrid() {
    const TavrelLevelInfo& info = _worldManager->LevelInfo();
    gridBuilder->GenerateGrid(info.TargetTMX, info.fieldRotationParameter);
}

void GridManager::OnTilePainted() {
    ++paintedFreeTiles;
    if (paintedFreeTiles == totalFreeTiles) Victory();
}

void GridManager::Victory() {
    if (_worldManager && !_worldManager->IsGameWin) _worldManager->WinGame();
}

}  // namespace maze
