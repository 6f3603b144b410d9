#pragma once
// Where each read cell stands in the field once the level's rotation is
// applied, and the rules of the laid field that need no scene: rolling to
// the last free tile and counting what is left to paint.
#include <cstddef>
#include <vector>

#include "games/maze/tile_data.h"
#include "toolkit/e_direction.h"

namespace maze {

struct PlacedTile {
    int x;
    int y;
    bool isFree;
    bool spawnWithGem;
};

struct FieldLayout {
    int fieldSizeX = 0;
    int fieldSizeY = 0;
    // In reading order (i outer, j inner).
    std::vector<PlacedTile> tiles;
};

FieldLayout LayOutField(const TileDataArray& tileDatas, EFieldRotation rotation);

// A laid field as plain cells: what the ball and the win test see.
class FieldModel {
  public:
    explicit FieldModel(const FieldLayout& layout);
    int sizeX() const { return sizeX_; }
    int sizeY() const { return sizeY_; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < sizeX_ && y < sizeY_; }
    bool IsFree(int x, int y) const { return Inside(x, y) && free_[Index(x, y)]; }
    bool HasGem(int x, int y) const { return Inside(x, y) && gem_[Index(x, y)]; }

    // The first free tile without a gem, x outer, y inner; false if none.
    bool StartTile(int& x, int& y) const;
    // Where a ball on (x, y) rolling in `direction` stops: the last free
    // cell before a wall or the edge. None stays put.
    void LastFreeTile(int x, int y, toolkit::EDirection direction, int& outX, int& outY) const;
    int FreeCount() const;

  private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(x) * sizeY_ + y; }
    int sizeX_ = 0;
    int sizeY_ = 0;
    std::vector<bool> free_;
    std::vector<bool> gem_;
};

// One step in a direction: Up y+1, Down y-1, Right x+1, Left x-1.
void StepOf(toolkit::EDirection direction, int& dx, int& dy);

}  // namespace maze
