/*
 * Chooses where a level's tiles come from and passes them to the grid. GenerateGrid clears the old
 * field, obtains tile records and has the grid create itself from them in the given rotation. A
 * map that cannot be read falls back to the seeded generator, so a level still gets a field. The
 * builder's object is renamed after its source, either the map's name or the seed used.
 */
#include "games/maze/grid_builder.h"

#include <cstdlib>

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/platform/clock.h"
#include "games/maze/grid_tmx_reader.h"
#include "games/maze/tavril_grid.h"

namespace maze {

PA_DEFINE_TYPE(GridBuilder, "GridBuilder", "maze.GridBuilder") {
    b.Field("grid", &GridBuilder::grid);
    b.Field("UseTestTmx", &GridBuilder::UseTestTmx);
    b.Field("tmxFile", &GridBuilder::tmxFile);
    b.Field("readCSV", &GridBuilder::readCSV);
    b.Field("csvSource", &GridBuilder::csvSource);
    b.Field("UseGenerationAlgorithm", &GridBuilder::UseGenerationAlgorithm);
    b.Field("UsePredefinedSeed", &GridBuilder::UsePredefinedSeed);
    b.Field("PredefinedSeed", &GridBuilder::PredefinedSeed);
    b.Field("MAX_SEED", &GridBuilder::MAX_SEED);
    b.Field("gen_targetEdges", &GridBuilder::gen_targetEdges);
    b.Field("gen_width", &GridBuilder::gen_width);
    b.Field("gen_height", &GridBuilder::gen_height);
    b.Field("gen_minLength", &GridBuilder::gen_minLength);
    b.Field("gen_maxLength", &GridBuilder::gen_maxLength);
}

namespace {
// The folder is cut off before the dot is searched, so a dot in a folder name does no harm:
// "maps.v2/level7" gives "level7". Only the last extension goes: "level.12.tmx" gives "level.12".
std::string AssetName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}
}  // namespace

TavrilGrid* GridBuilder::GenerateGrid(const engine::TextAssetPtr& targetTMX, EFieldRotation rotation) {
    // Without a grid nothing is generated and the caller gets null.
    if (!grid) {
        engine::Log::Error("GridBuilder:: no grid");
        return nullptr;
    }
    ClearGrid();
    grid->Create(GenerateTileData(targetTMX), rotation);
    return grid.Get();
}

void GridBuilder::ClearGrid() {
    if (grid) grid->ClearGrid();
}

TileDataArray GridBuilder::GenerateTileData(const engine::TextAssetPtr& targetTMX) {
    // This build has no editor: a level's own map always wins.
    if (targetTMX) return TileDataFromMapText(targetTMX->text(), targetTMX->name());
    // The test map is used only when the level brings no map of its own.
    if (UseTestTmx && tmxFile) return TileDataFromMapText(tmxFile->text(), tmxFile->name());
    TileDataArray tiles = GenerateTileDataFromAlgorithm();
    // UsedSeed is set by the generation above, so the name has to be built after it.
    gameObject()->set_name("Grid generated " + std::to_string(UsedSeed));
    return tiles;
}

TileDataArray GridBuilder::TileDataFromMapText(const std::optional<std::string>& text, const std::string& path) {
    // Absent text and text the reader rejects both end up as nullopt and share the fallback below.
    std::optional<TileDataArray> tiles = text ? GridTMXReader::GenerateTileDataFromTMX(*text) : std::nullopt;
    if (tiles) {
        gameObject()->set_name("Grid " + AssetName(path));
        return *tiles;
    }
    engine::Log::Error("The level map " + path + " is missing or damaged; the level is generated");
    TileDataArray generated = GenerateTileDataFromAlgorithm();
    gameObject()->set_name("Grid generated " + std::to_string(UsedSeed));
    return generated;
}

// Gives a seed from 0 to limit - 1. A maxSeed of 100 or less is logged and replaced by 100.
int GridBuilder::DrawSeed(int32_t tickCount, int maxSeed) {
    int limit = maxSeed;
    if (limit <= 100) {
        engine::Log::Error("Max seed too small!!!");
        limit = 100;
    }
    // The remainder is taken before abs, since the lowest int32 has no positive counterpart. A
    // tick count of -1234 with limit 1000 gives -234, then 234.
    return std::abs(tickCount % limit);
}

TileDataArray GridBuilder::GenerateTileDataFromAlgorithm() {
    TileDataArray tiles(gen_width, gen_height);
    if (!_gridGenerator) _gridGenerator = std::make_unique<GridGenerator>();
    int seed = PredefinedSeed;
    if (!UsePredefinedSeed) {
        seed = DrawSeed(engine::Clock::TickCount(), MAX_SEED);
        // The drawn seed is stored as the predefined one, so switching UsePredefinedSeed on
        // afterwards asks for that seed again.
        PredefinedSeed = seed;
    }
    UsedSeed = seed;
    _gridGenerator->Generate(seed, gen_minLength, gen_maxLength, gen_targetEdges, tiles);
    return tiles;
}

std::optional<TileDataArray> GridBuilder::GenerateTileDataFromCSV() {
    if (!csvSource) return std::nullopt;
    return GridTMXReader::GenerateTileDataFromCSV(csvSource->text());
}

void GridBuilder::GenerateTestMaze(TileDataArray& tiles) const {
    // Leaves the outer ring untouched and stops at the size of `tiles`, which may be smaller than
    // the configured field.
    for (int x = 1; x <= gen_width - 2 && x < tiles.width(); ++x)
        for (int y = 1; y <= gen_height - 2 && y < tiles.height(); ++y)
            tiles.at(x, y).IsFree = x != y || x != gen_width / 2;
}

}  // namespace maze
