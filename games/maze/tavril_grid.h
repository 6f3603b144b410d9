/*
 * Declares the grid, which keeps its tiles in two lists, and a helper that queries it. The public
 * list holds tiles in creation order for walking over the field, while the private one is a table
 * for lookup by coordinates. Create fills both, and the sizes it sets are what the lookups check
 * against.
 */
#pragma once
// The field of tiles built from a map, optionally mirrored or turned, and
// the query singleton over it.
#include <vector>

#include "engine/math/vector.h"
#include "games/maze/tile.h"
#include "games/maze/tile_data.h"
#include "toolkit/fire_event.h"
#include "toolkit/scene_singleton.h"

namespace maze {

class PlayerAccount;
class WorldManager;

class TavrilGrid : public toolkit::SceneSingleton<TavrilGrid> {
    // Registered with Component as its base, although the C++ base is the singleton template.
    PA_TYPE(TavrilGrid, engine::Component)
  public:
    engine::Handle<engine::Transform> root;
    std::vector<engine::Handle<Tile>> allTiles;
    engine::Handle<engine::GameObject> tileTemplate;  // set from the theme
    engine::Vector3 southBorderLocalPosition{0, -0.5f, 0};
    bool defaultBorderDark = false;
    engine::Handle<engine::GameObject> southBorderTemplateDark;
    engine::Handle<engine::GameObject> southBorderTemplateLight;
    int fieldSizeX = 0;
    int fieldSizeY = 0;
    // Multiplies the tile's scale to give the spacing. Below 1, neighbours sit slightly closer
    // than their scale, by 1 percent at the default.
    float distanceOffsetModif = 0.99f;
    engine::Handle<engine::GameObject> southBorderLight;
    toolkit::FireEvent initEvent;

    Tile* TileAt(int x, int y) const;
    void Create(const TileDataArray& tileDatas, EFieldRotation fieldRotationParameter);
    void ClearGrid();
    void OnLevelEnd(bool victory);
    void UpdateBorderState();

  protected:
    void OnDestroyed() override;

  private:
    Tile* CreateTile(int x, int y, bool isFree, bool spawnWithGem);
    // Sized to the field on each Create; a slot stays null where the layout places no tile.
    std::vector<engine::Handle<Tile>> _tiles;  // [x * fieldSizeY + y]
    engine::Handle<PlayerAccount> _playerAccount;
    int darkModeToken_ = 0;
};

class GridHelper : public toolkit::SceneSingleton<GridHelper> {
    PA_TYPE(GridHelper, engine::Component)
  public:
    engine::Handle<TavrilGrid> grid;

    bool PointInsideField(int x, int y) const;
    Tile* TryGetCell(int x, int y) const;
    Tile* GetClosestTile(engine::Vector3 position) const;
    float MinTileZ() const;
    float MaxTileZ() const;
    // Has an empty body, so the callback is not called.
    void PerformActionOverTiles(Tile*, Tile*, void (*)(Tile*)) {}
};

}  // namespace maze
