/*
 * Builds the tile field from a laid-out map and answers position queries on it. Create sizes the
 * lookup table, instantiates a tile per layout entry under the root, centres the root, adds the
 * light south border if enabled, and only then fires initEvent, which ThemeMaterials uses to make
 * its materials. GridHelper holds no tiles itself and reads them from the grid it points to. On
 * victory the grid covers the free tiles that are still unpainted.
 */
#include "games/maze/tavril_grid.h"

#include <string>

#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "games/maze/field_layout.h"
#include "games/maze/game_config.h"
#include "games/maze/player_account.h"
#include "games/maze/world_manager.h"

namespace maze {

PA_DEFINE_TYPE(TavrilGrid, "TavrilGrid", "maze.TavrilGrid") {
    b.Field("root", &TavrilGrid::root);
    b.Field("southBorderLocalPosition", &TavrilGrid::southBorderLocalPosition);
    b.Field("defaultBorderDark", &TavrilGrid::defaultBorderDark);
    b.Field("southBorderTemplateDark", &TavrilGrid::southBorderTemplateDark);
    b.Field("southBorderTemplateLight", &TavrilGrid::southBorderTemplateLight);
    b.Field("distanceOffsetModif", &TavrilGrid::distanceOffsetModif);
}

PA_DEFINE_TYPE(GridHelper, "GridHelper", "maze.GridHelper") { b.Field("grid", &GridHelper::grid); }

// Checks x and y separately because a flat index alone would hide a bad column. In a field 5 wide
// and 7 deep, (2, 3) is slot 2 * 7 + 3 = 17, while (0, 7) would land on slot 7, which belongs to
// (1, 0). Outside the field or in an empty slot the result is null.
Tile* TavrilGrid::TileAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= fieldSizeX || y >= fieldSizeY) return nullptr;
    size_t i = static_cast<size_t>(x) * fieldSizeY + y;
    return i < _tiles.size() ? _tiles[i].Get() : nullptr;
}

void TavrilGrid::Create(const TileDataArray& tileDatas, EFieldRotation rotation) {
    // Subscribes on the first call only, so building another field with the same grid does not
    // make each handler run twice.
    if (!_playerAccount) {
        _playerAccount = PlayerAccount::GetOrCreateInstance();
        darkModeToken_ = _playerAccount->IsDarkModeOn->OnValueChangedEvent.AddListener(this, &TavrilGrid::UpdateBorderState);
        if (WorldManager::HasInstance())
            WorldManager::GetInstance()->OnLevelEndEvent.AddListener(this, &TavrilGrid::OnLevelEnd);
    }
    FieldLayout layout = LayOutField(tileDatas, rotation);
    // The sizes and the table must be set before the first CreateTile call, which uses them to
    // find the tile's slot.
    fieldSizeX = layout.fieldSizeX;
    fieldSizeY = layout.fieldSizeY;
    _tiles.assign(static_cast<size_t>(fieldSizeX) * fieldSizeY, nullptr);
    for (const PlacedTile& t : layout.tiles) CreateTile(t.x, t.y, t.isFree, t.spawnWithGem);
    // Shifts the root so that the field is centred on its parent, given tiles about one unit
    // apart. For 5 columns the shift is -2.5 + 0.5 = -2, which puts column 2 near zero.
    if (root)
        root->set_localPosition({-static_cast<float>(fieldSizeX) / 2.0f + 0.5f, 0,
                                 -static_cast<float>(fieldSizeY) / 2.0f + 0.5f});
    GameConfig* config = GameConfig::HasInstance() ? GameConfig::GetInstance() : nullptr;
    if (config && config->BlockTilesEnabled && southBorderTemplateLight && root) {
        engine::GameObject* border = engine::World::Current().Instantiate(southBorderTemplateLight.Get(), root->gameObject());
        border->transform()->set_localPosition(southBorderLocalPosition);
        // Stored before UpdateBorderState, which returns at once while this handle is empty.
        southBorderLight = border;
        UpdateBorderState();
    }
    // Fired last because listeners measure the finished field: the worm theme reads the tiles'
    // lowest and highest z.
    initEvent.Invoke();
}

Tile* TavrilGrid::CreateTile(int x, int y, bool isFree, bool spawnWithGem) {
    if (!tileTemplate || !root) {
        engine::Log::Error("TavrilGrid:: no tile template or root");
        return nullptr;
    }
    engine::World& world = engine::World::Current();
    engine::GameObject* object = world.Instantiate(tileTemplate.Get(), root->gameObject());
    object->set_name("Tile x= " + std::to_string(x) + " y= " + std::to_string(y));
    Tile* tile = object->GetComponent<Tile>();
    if (!tile) {
        engine::Log::Error("TavrilGrid:: the tile template carries no Tile");
        // The object is already in the scene at this point, so it is removed rather than left as a
        // tile that no list knows.
        world.Destroy(object);
        return nullptr;
    }
    allTiles.push_back(tile);
    engine::Vector3 s = object->transform()->localScale();
    // Grid y runs along world z, since the field lies flat. With a scale of 1 and the default
    // factor of 0.99, the tile at x = 3 sits at 2.97.
    object->transform()->set_localPosition({distanceOffsetModif * x * s.x, 0, distanceOffsetModif * y * s.z});
    // The helper is looked up on the grid's own object. If there is none, the tile falls back to
    // the GridHelper singleton.
    tile->Init(this, TileData(x, y, isFree, spawnWithGem), GetComponent<GridHelper>());
    if (x >= 0 && y >= 0 && x < fieldSizeX && y < fieldSizeY) _tiles[static_cast<size_t>(x) * fieldSizeY + y] = tile;
    return tile;
}

void TavrilGrid::ClearGrid() {
    allTiles.clear();
    if (!root) return;
    // Walks a local copy of the list, since destroying a child can change the root's own set of
    // children.
    std::vector<engine::GameObject*> children = root->gameObject()->children();
    for (engine::GameObject* child : children)
        if (!child->destroyed()) engine::World::Current().DestroyImmediate(child);
}

void TavrilGrid::OnLevelEnd(bool victory) {
    if (!victory) return;
    for (auto& handle : allTiles)
        if (Tile* tile = handle.Get())
            if (tile->IsFree() && !tile->IsPainted) tile->CoverByPlayer(false);
}

void TavrilGrid::UpdateBorderState() {
    if (!southBorderLight) return;
    // The account's setting wins; defaultBorderDark counts only while there is no account. The
    // light border is then shown in light mode and hidden in dark mode.
    bool dark = _playerAccount ? _playerAccount->IsDarkModeOn->Value() : defaultBorderDark;
    southBorderLight->SetActive(!dark);
}

void TavrilGrid::OnDestroyed() {
    if (_playerAccount && darkModeToken_) _playerAccount->IsDarkModeOn->OnValueChangedEvent.RemoveListener(darkModeToken_);
}

bool GridHelper::PointInsideField(int x, int y) const {
    return grid && x >= 0 && y >= 0 && x < grid->fieldSizeX && y < grid->fieldSizeY;
}

Tile* GridHelper::TryGetCell(int x, int y) const { return grid ? grid->TileAt(x, y) : nullptr; }

// Compares every tile by squared distance, which gives the same order as true distance without a
// square root. On a tie the first tile found stays, meaning the lower x and then the lower y. Null
// means there is no grid or no tile.
Tile* GridHelper::GetClosestTile(engine::Vector3 position) const {
    if (!grid) return nullptr;
    Tile* best = nullptr;
    float bestDistance = 0;
    for (int x = 0; x < grid->fieldSizeX; ++x)
        for (int y = 0; y < grid->fieldSizeY; ++y) {
            Tile* t = grid->TileAt(x, y);
            if (!t) continue;
            float d = (t->transform()->position() - position).sqrMagnitude();
            if (!best || d < bestDistance) {
                best = t;
                bestDistance = d;
            }
        }
    return best;
}

// Returns the starting value of 10000 when there are no tiles, and MaxTileZ returns -10000, so on
// an empty field the minimum is above the maximum.
float GridHelper::MinTileZ() const {
    float z = 10000;
    if (grid)
        for (auto& h : grid->allTiles)
            if (Tile* t = h.Get()) z = std::min(z, t->transform()->position().z);
    return z;
}

float GridHelper::MaxTileZ() const {
    float z = -10000;
    if (grid)
        for (auto& h : grid->allTiles)
            if (Tile* t = h.Get()) z = std::max(z, t->transform()->position().z);
    return z;
}

}  // namespace maze
