#pragma once
// Turns a level's map into tile records and has the grid build them: the
// level's TMX map when it has one (and it reads), else a maze grown by the
// seeded corridor generator.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "games/maze/grid_generator.h"
#include "games/maze/tile_data.h"

namespace maze {

class TavrilGrid;

class GridBuilder : public engine::Component {
    PA_TYPE(GridBuilder, engine::Component)
  public:
    engine::Handle<TavrilGrid> grid;
    bool UseTestTmx = false;
    engine::TextAssetPtr tmxFile;
    bool readCSV = false;
    engine::TextAssetPtr csvSource;
    bool UseGenerationAlgorithm = false;
    bool UsePredefinedSeed = false;
    int PredefinedSeed = 0;
    int UsedSeed = 0;
    int MAX_SEED = 1000;
    int gen_targetEdges = 50;
    int gen_width = 20;
    int gen_height = 15;
    int gen_minLength = 2;
    int gen_maxLength = 12;

    TavrilGrid* GenerateGrid(const engine::TextAssetPtr& targetTMX, EFieldRotation fieldRotationParameter);
    void ClearGrid();
    TileDataArray GenerateTileData(const engine::TextAssetPtr& targetTMX);
    // The reading of a level's map text; a missing or damaged map is logged
    // and the level is generated instead.
    TileDataArray TileDataFromMapText(const std::optional<std::string>& text, const std::string& path);
    TileDataArray GenerateTileDataFromAlgorithm();
    std::optional<TileDataArray> GenerateTileDataFromCSV();
    void GenerateTestMaze(TileDataArray& tiles) const;

    // The seed drawn from the tick count for a limit (at least 100).
    static int DrawSeed(int32_t tickCount, int maxSeed);

  private:
    std::unique_ptr<GridGenerator> _gridGenerator;
};

}  // namespace maze
