// The game scene as a player meets it: the level built from its map, the
// ball on its start tile, slides that paint, the win and the next level.
#include "tests/games/maze/maze_scene_fixture.h"

namespace maze {
namespace {

TEST_F(MazeScene, TheFirstLevelIsBuiltFromItsMap) {
    OpenLevel();
    DumpLogs();
    TavrilGrid* grid = TavrilGrid::GetInstance();
    EXPECT_EQ(grid->fieldSizeX, 7);
    EXPECT_EQ(grid->fieldSizeY, 7);
}

}  // namespace
}  // namespace maze
