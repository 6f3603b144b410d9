#pragma once
// Level maps as Tiled TMX (CSV-encoded layer data) and as plain CSV text.
// A map that does not fit its declared size, or declares an absurd one, is
// rejected whole: none, with a log line, and nothing written.
#include <optional>
#include <string_view>

#include "games/maze/tile_data.h"

namespace maze {

class GridTMXReader {
  public:
    // Largest side a map may declare.
    static constexpr int kMaxSide = 256;

    // The map's text: the first "map" element's size and the first "data"
    // element's cells. None for a document without map, layer or data.
    static std::optional<TileDataArray> GenerateTileDataFromTMX(std::string_view tmxText);
    // The layer data alone: gid 0 is a wall, any placed tile is floor, the
    // first line the top row.
    static std::optional<TileDataArray> GenerateTileDataFromTMX(std::string_view data, int width, int height);
    // CSV text: 0 floor, 2 floor with a gem, anything else wall; the first
    // line the top row. None without a non-empty line.
    static std::optional<TileDataArray> GenerateTileDataFromCSV(std::string_view text);
};

}  // namespace maze
