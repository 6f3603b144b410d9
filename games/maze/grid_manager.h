#pragma once
// Builds the level's grid once the world exists, counts its free tiles and
// wins the level when the last one is painted.
#include "engine/core/object.h"

namespace maze {

class GridBuilder;
class TavrilGrid;
class WorldManager;

class GridManager : public engine::Component {
    PA_TYPE(GridManager, engine::Component)
  public:
    engine::Handle<GridBuilder> gridBuilder;
    int totalFreeTiles = 0;
    int paintedFreeTiles = 0;

    virtual void Init();
    virtual void CreateGrid();
    void OnTilePainted();
    void Victory();

    void Awake() override;

  private:
    engine::Handle<TavrilGrid> _grid;
    engine::Handle<WorldManager> _worldManager;
};

}  // namespace maze
