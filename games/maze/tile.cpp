/*
 * Holds one cell's state and finds its neighbours through the grid helper. Covering a free tile
 * raises the cover event each time it is accepted and the painted event only the first time. The
 * direction methods step or compare in grid coordinates, where up means a larger y.
 */
#include "games/maze/tile.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "games/maze/field_layout.h"
#include "games/maze/tavril_grid.h"

namespace maze {

PA_DEFINE_TYPE(Tile, "Tile", "maze.Tile") { b.Field("IsFirstTile", &Tile::IsFirstTile); }

void Tile::Init(TavrilGrid*, const TileData& tileData, GridHelper* gridHelper) {
    _tileData = tileData;
    _gridHelper = gridHelper;
}

Tile* Tile::Cell(int x, int y) const {
    // Prefers the helper given in Init and falls back to the singleton, so a lookup yields null
    // only when neither exists or the cell has no tile.
    GridHelper* helper = _gridHelper ? _gridHelper.Get() : (GridHelper::HasInstance() ? GridHelper::GetInstance() : nullptr);
    return helper ? helper->TryGetCell(x, y) : nullptr;
}

bool Tile::CoverByPlayer(bool force) {
    if (!IsFree()) {
        engine::Log::Error("A blocked tile cannot be covered: " + name());
        return false;
    }
    double now = engine::World::Current().time().unscaledTime;
    // A refused cover leaves _prevTime alone. After a cover at 10.0 s, one at 10.2 is refused and
    // one at 10.35 is accepted, as it is measured from 10.0.
    if (!force && now - _prevTime < kCoverGuardSeconds) return false;
    _prevTime = now;
    // Raised before IsPainted changes, so on the first cover its listeners still see the tile as
    // unpainted.
    OnCoveredByPlayerEvent.Raise();
    if (!IsPainted) {
        IsPainted = true;
        OnPaintedEvent.Invoke();
    }
    return true;
}

Tile* Tile::GetTileByDirection(toolkit::EDirection direction) const {
    int dx, dy;
    StepOf(direction, dx, dy);
    if (dx == 0 && dy == 0) return nullptr;
    return Cell(X() + dx, Y() + dy);
}

Tile* Tile::GetLastFreeTile(toolkit::EDirection direction) {
    Tile* current = this;
    int dx, dy;
    StepOf(direction, dx, dy);
    // Needed because a zero step would find this same tile again and again, and the loop would
    // never end on a free one.
    if (dx == 0 && dy == 0) return current;
    for (;;) {
        Tile* next = current->Cell(current->X() + dx, current->Y() + dy);
        if (!next || !next->IsFree()) return current;
        current = next;
    }
}

// True for exactly one step along one axis: (2, 3) and (2, 4) are neighbours, (2, 3) and (3, 4)
// are not.
bool Tile::IsNeigbourh(const Tile* other) const {
    if (!other) return false;
    return (other->X() == X() && std::abs(other->Y() - Y()) == 1) ||
           (other->Y() == Y() && std::abs(other->X() - X()) == 1);
}

toolkit::EDirection Tile::GetDirection(const Tile* other) const {
    if (!other) {
        engine::Log::Error("This must be ERROR!");
        return toolkit::EDirection::None;
    }
    if (other == this) {
        engine::Log::Error("Victim cell same as current cell");
        throw std::invalid_argument("Victim cell same as current cell");
    }
    // The order decides diagonals: left wins first, then up, then right. From (2, 3), the tile at
    // (1, 5) is Left and the one at (3, 4) is Up.
    if (other->X() < X()) return toolkit::EDirection::Left;
    if (Y() < other->Y()) return toolkit::EDirection::Up;
    if (X() < other->X()) return toolkit::EDirection::Right;
    if (other->Y() < Y()) return toolkit::EDirection::Down;
    return toolkit::EDirection::None;
}

// Puts grid y in the vector's y, whereas the tiles themselves are laid out along world z.
engine::Vector3 Tile::GetDirectionVector(toolkit::EDirection direction) {
    switch (direction) {
        case toolkit::EDirection::Up: return {0, 1, 0};
        case toolkit::EDirection::Down: return {0, -1, 0};
        case toolkit::EDirection::Right: return {1, 0, 0};
        case toolkit::EDirection::Left: return {-1, 0, 0};
        default: return {0, 0, 0};
    }
}

}  // namespace maze
