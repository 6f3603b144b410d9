/*
 * Turns the level's tile records into placed cells for a given rotation, then answers movement and
 * counting questions on them. LayOutField maps each record to its final coordinates, and
 * FieldModel copies the result into flat free and gem arrays, so it does not depend on the layout
 * afterwards. Bounds are checked inside IsFree and HasGem, which lets the search and rolling code
 * probe cells past the edge.
 */
#include "games/maze/field_layout.h"

namespace maze {

FieldLayout LayOutField(const TileDataArray& tileDatas, EFieldRotation rotation) {
    const int w = tileDatas.width();
    const int h = tileDatas.height();
    const bool transposed = rotation == EFieldRotation::_90 || rotation == EFieldRotation::_270;
    const bool flipped = rotation == EFieldRotation::_180 || rotation == EFieldRotation::_270;
    FieldLayout layout;
    layout.fieldSizeX = transposed ? h : w;
    layout.fieldSizeY = transposed ? w : h;
    layout.tiles.reserve(static_cast<std::size_t>(w) * h);
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < h; ++j) {
            const TileData& d = tileDatas.at(i, j);
            // _90 swaps the axes, _180 flips both, and _270 swaps and then flips. In a 3 x 2 map,
            // cell (2, 0) goes to (0, 2) under _90, to (0, 1) under _180 and to (1, 0) under _270.
            int x = transposed ? j : d.xPos;
            int y = transposed ? i : d.yPos;
            if (flipped) {
                // Mirrors within the laid field's size, which already has width and height swapped
                // when transposed.
                x = layout.fieldSizeX - 1 - x;
                y = layout.fieldSizeY - 1 - y;
            }
            layout.tiles.push_back(PlacedTile{x, y, d.IsFree, d.SpawnWithGem});
        }
    return layout;
}

void StepOf(toolkit::EDirection direction, int& dx, int& dy) {
    // Zeroed first, so an unlisted direction yields no step at all.
    dx = dy = 0;
    switch (direction) {
        case toolkit::EDirection::Up: dy = 1; break;
        case toolkit::EDirection::Down: dy = -1; break;
        case toolkit::EDirection::Right: dx = 1; break;
        case toolkit::EDirection::Left: dx = -1; break;
        default: break;
    }
}

// Cells start as walls without gems, so one that no tile covers stays a wall. Tiles outside the
// field are dropped instead of being written past the arrays.
FieldModel::FieldModel(const FieldLayout& layout)
    : sizeX_(layout.fieldSizeX), sizeY_(layout.fieldSizeY),
      free_(static_cast<std::size_t>(sizeX_) * sizeY_, false), gem_(static_cast<std::size_t>(sizeX_) * sizeY_, false) {
    for (const PlacedTile& t : layout.tiles)
        if (Inside(t.x, t.y)) {
            free_[Index(t.x, t.y)] = t.isFree;
            gem_[Index(t.x, t.y)] = t.spawnWithGem;
        }
}

bool FieldModel::StartTile(int& x, int& y) const {
    for (int i = 0; i < sizeX_; ++i)
        for (int j = 0; j < sizeY_; ++j)
            if (IsFree(i, j) && !HasGem(i, j)) {
                x = i;
                y = j;
                return true;
            }
    return false;
}

void FieldModel::LastFreeTile(int x, int y, toolkit::EDirection direction, int& outX, int& outY) const {
    int dx, dy;
    StepOf(direction, dx, dy);
    outX = x;
    outY = y;
    // Without this exit, a zero step from a free cell would test that same cell forever.
    if (dx == 0 && dy == 0) return;
    // Looks one cell ahead and never tests the starting cell. The edge ends the roll because
    // IsFree is false outside the field.
    while (IsFree(outX + dx, outY + dy)) {
        outX += dx;
        outY += dy;
    }
}

int FieldModel::FreeCount() const {
    int n = 0;
    for (bool f : free_) n += f ? 1 : 0;
    return n;
}

}  // namespace maze
