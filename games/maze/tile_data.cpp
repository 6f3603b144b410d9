/*
 * Creates a field of cells stamped with their coordinates; a negative width or height counts as
 * zero.
 */
#include "games/maze/tile_data.h"

namespace maze {

TileDataArray::TileDataArray(int width, int height)
    : width_(width < 0 ? 0 : width), height_(height < 0 ? 0 : height) {
    cells_.resize(static_cast<size_t>(width_) * height_);
    for (int x = 0; x < width_; ++x)
        for (int y = 0; y < height_; ++y) at(x, y) = TileData(x, y);
}

}  // namespace maze
