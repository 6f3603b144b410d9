#pragma once
// One tile of the field: free floor or wall, painted once by the ball.
#include "engine/core/events.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "games/maze/tile_data.h"
#include "toolkit/e_direction.h"
#include "toolkit/fire_event.h"

namespace maze {

class GridHelper;
class TavrilGrid;

class Tile : public engine::Component {
    PA_TYPE(Tile, engine::Component)
  public:
    bool IsFirstTile = false;
    toolkit::FireEvent OnPaintedEvent;
    engine::Event<> OnCoveredByPlayerEvent;
    bool IsPainted = false;

    int X() const { return _tileData.xPos; }
    int Y() const { return _tileData.yPos; }
    bool IsFree() const { return _tileData.IsFree; }
    bool SpawnWithGem() const { return _tileData.SpawnWithGem; }
    const TileData& tileData() const { return _tileData; }

    Tile* LeftDownCell() const { return Cell(X() - 1, Y() - 1); }
    Tile* LeftCell() const { return Cell(X() - 1, Y()); }
    Tile* LeftUpCell() const { return Cell(X() - 1, Y() + 1); }
    Tile* UpCell() const { return Cell(X(), Y() + 1); }
    Tile* RightUpCell() const { return Cell(X() + 1, Y() + 1); }
    Tile* RightCell() const { return Cell(X() + 1, Y()); }
    Tile* RightDownCell() const { return Cell(X() + 1, Y() - 1); }
    Tile* DownCell() const { return Cell(X(), Y() - 1); }

    void Init(TavrilGrid* grid, const TileData& tileData, GridHelper* gridHelper);
    // False for a blocked tile (logged) and for a cover within 0.3 s of real
    // time of the last one, unless forced.
    bool CoverByPlayer(bool force);
    Tile* GetLastFreeTile(toolkit::EDirection direction);
    Tile* GetTileByDirection(toolkit::EDirection direction) const;
    bool IsNeigbourh(const Tile* otherCell) const;
    // None (logged) for a missing tile; throws for the same tile.
    toolkit::EDirection GetDirection(const Tile* otherCell) const;
    static engine::Vector3 GetDirectionVector(toolkit::EDirection direction);

    static constexpr double kCoverGuardSeconds = 0.3;

  private:
    Tile* Cell(int x, int y) const;
    TileData _tileData;
    engine::Handle<GridHelper> _gridHelper;
    double _prevTime = 0;
};

}  // namespace maze
