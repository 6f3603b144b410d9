#pragma once
// A maze cell as read from a map or grown by the generator, and the
// two-dimensional field of them, indexed [x, y].
#include <cstdint>
#include <cstddef>
#include <vector>

namespace maze {

struct TileData {
    int32_t xPos = 0;
    int32_t yPos = 0;
    bool IsFree = false;
    bool SpawnWithGem = false;

    TileData() = default;
    TileData(int32_t x, int32_t y) : xPos(x), yPos(y) {}
    TileData(int32_t x, int32_t y, bool isFree) : xPos(x), yPos(y), IsFree(isFree) {}
    TileData(int32_t x, int32_t y, bool isFree, bool spawnWithGem)
        : xPos(x), yPos(y), IsFree(isFree), SpawnWithGem(spawnWithGem) {}
};

// How a level's map is laid out: _90 and _270 mirror across a diagonal,
// _180 turns by half a turn; any other value leaves the map as read.
enum class EFieldRotation : int32_t { None = 0, _90 = 1, _180 = 2, _270 = 3, _360 = 4 };

class TileDataArray {
  public:
    TileDataArray() = default;
    // All walls without gems, each knowing its own position.
    TileDataArray(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    TileData& at(int x, int y) { return cells_[static_cast<size_t>(x) * height_ + y]; }
    const TileData& at(int x, int y) const { return cells_[static_cast<size_t>(x) * height_ + y]; }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<TileData> cells_;
};

}  // namespace maze
