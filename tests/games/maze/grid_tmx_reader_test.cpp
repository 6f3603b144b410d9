// Level maps: the Tiled CSV layer, damaged maps rejected whole, the CSV
// source, and every shipped level read and solvable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "games/maze/grid_tmx_reader.h"
#include "tests/games/maze/slide_solver.h"

namespace maze {
namespace {

// Wraps CSV text in a minimal Tiled document. The size is given apart from the data so that a test
// can make the two disagree.
std::string Tmx(int w, int h, const std::string& data) {
    return "<?xml version=\"1.0\"?>\n<map width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
           "\"><layer id=\"1\" name=\"L\"><data encoding=\"csv\">" + data + "</data></layer></map>";
}

TEST(GridTMXReader, TheSmallExampleReadsTopRowFirst) {
    // The first line of data is the top row, y 1, and the second is y 0. Ids other than 0 are
    // floor, as the 5 at (2, 0) shows, and the comma ending the first line adds no fourth cell.
    auto tiles = GridTMXReader::GenerateTileDataFromTMX(Tmx(3, 2, "\n1,0,1,\n0,0,5"));
    ASSERT_TRUE(tiles);
    struct Cell {
        int x, y;
        bool free;
    } cells[] = {{0, 1, true}, {1, 1, false}, {2, 1, true}, {0, 0, false}, {1, 0, false}, {2, 0, true}};
    for (const Cell& c : cells) {
        EXPECT_EQ(tiles->at(c.x, c.y).IsFree, c.free) << c.x << "," << c.y;
        EXPECT_EQ(tiles->at(c.x, c.y).xPos, c.x);
        EXPECT_EQ(tiles->at(c.x, c.y).yPos, c.y);
        EXPECT_FALSE(tiles->at(c.x, c.y).SpawnWithGem);
    }
}

TEST(GridTMXReader, ShortLinesAreSkippedAndFlipBitsStillReadAsFloor) {
    // "1,0" has two cells for a width of three, so the next line becomes the top row. 3221225473
    // is 0xC0000001, tile 1 with the two highest bits set as Tiled does for flipped tiles; it does
    // not fit a signed 32-bit integer but must still read as floor.
    auto tiles = GridTMXReader::GenerateTileDataFromTMX(Tmx(3, 2, "\n1,0\n0,3221225473,0,\n 1 , 0 , 0\n"));
    ASSERT_TRUE(tiles);
    EXPECT_TRUE(tiles->at(1, 1).IsFree);   // flip bits set
    EXPECT_FALSE(tiles->at(0, 1).IsFree);  // the short line took no row
    EXPECT_TRUE(tiles->at(0, 0).IsFree);   // cells are trimmed
}

TEST(GridTMXReader, MapsThatDoNotFitOrMakeNoSenseAreRejected) {
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"more rows than its height", Tmx(3, 2, "\n1,1,1,\n1,1,1,\n1,1,1")},
        {"more cells than its width", Tmx(3, 2, "\n1,1,1,1,\n1,1,1")},
        {"a negative size", Tmx(-3, 2, "\n1,1,1")},
        {"a zero size", Tmx(3, 0, "\n1,1,1")},
        {"an absurd size", Tmx(100000, 100000, "\n1")},
        {"a size that is no number", "<map width=\"x3\" height=\"2\"><layer><data>1,1,1</data></layer></map>"},
        {"no data", "<map width=\"3\" height=\"2\"><layer/></map>"},
        {"no layer", "<map width=\"3\" height=\"2\"><data>1,1,1</data></map>"},
        {"no map", "<other/>"},
        {"no XML", "1,0,1"},
    };
    // A map is refused as a whole, not cut to fit. At 100000 by 100000 it would need ten thousand
    // million tiles, so the declared size cannot be taken at its word.
    for (const Case& c : cases) EXPECT_FALSE(GridTMXReader::GenerateTileDataFromTMX(c.text)) << c.what;
}

TEST(GridTMXReader, CsvSourcesReadZeroAsFloorAndTwoAsAGem) {
    // The codes run the other way from the Tiled layer: 0 is floor, 1 is wall and 2 is floor with
    // a gem. There is no declared size, so it follows from the lines themselves, here 3 by 2.
    auto tiles = GridTMXReader::GenerateTileDataFromCSV("1,0,2\n0,1,1\n");
    ASSERT_TRUE(tiles);
    EXPECT_EQ(tiles->width(), 3);
    EXPECT_EQ(tiles->height(), 2);
    EXPECT_FALSE(tiles->at(0, 1).IsFree);
    EXPECT_TRUE(tiles->at(1, 1).IsFree);
    EXPECT_TRUE(tiles->at(2, 1).IsFree && tiles->at(2, 1).SpawnWithGem);
    EXPECT_TRUE(tiles->at(0, 0).IsFree);
    EXPECT_FALSE(GridTMXReader::GenerateTileDataFromCSV("\n\n"));
    // Lines of different length leave the width undecided, so the source is rejected.
    EXPECT_FALSE(GridTMXReader::GenerateTileDataFromCSV("0,0\n0,0,0\n"));
}

std::string ReadFile(const std::filesystem::path& p) {
    // A file that cannot be opened yields an empty string, and the failure then shows where the
    // map is read.
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every shipped level: 7x7 to 15x11 (either way round), a start without a
// gem, and every free tile painted by some sequence of swipes.
TEST(ShippedLevels, EveryMapReadsFitsAndCanBePaintedWhole) {
    // The build has to define PA_SOURCE_DIR as the project root, since the levels are read from
    // the source tree.
    std::filesystem::path dir = std::filesystem::path(PA_SOURCE_DIR) / "content/resources/maze/levels";
    int first = 0, loop = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".tmx") continue;
        std::string name = entry.path().filename().string();
        // rfind from position 0 can match only at the very start, which makes this a prefix test;
        // the result adds 0 or 1.
        first += name.rfind("first", 0) == 0;
        loop += name.rfind("loop", 0) == 0;
        auto tiles = GridTMXReader::GenerateTileDataFromTMX(ReadFile(entry.path()));
        ASSERT_TRUE(tiles) << name;
        // Ordering the sides lets a map of 11 by 15 and one of 15 by 11 pass the same limits.
        int small = std::min(tiles->width(), tiles->height()), large = std::max(tiles->width(), tiles->height());
        EXPECT_GE(small, 7) << name;
        EXPECT_LE(large, 15) << name;
        EXPECT_LE(small, 15) << name;
        // The start is the first free tile in column order, so a turn can move it to another part
        // of the map. Being solvable one way round therefore does not prove the other ways.
        for (EFieldRotation r : {EFieldRotation::_360, EFieldRotation::_90, EFieldRotation::_180, EFieldRotation::_270}) {
            FieldModel field(LayOutField(*tiles, r));
            auto run = SolveField(field);
            ASSERT_TRUE(run) << name << " rotation " << static_cast<int>(r);
            EXPECT_EQ(static_cast<int>(run->painted.size()), field.FreeCount()) << name;
        }
    }
    // Without these counts an empty folder would skip the loop body and the test would pass with
    // nothing checked.
    EXPECT_GE(first, 10);
    EXPECT_GE(loop, 10);
}

}  // namespace
}  // namespace maze
