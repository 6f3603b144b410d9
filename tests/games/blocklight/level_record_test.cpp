// Level texts: defaults of absent members, and damaged records logged and
// either refused whole or mended piece by piece.
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "games/blocklight/level_record.h"

namespace blocklight {
namespace {

// Reads level texts through ReadLevel and checks the records that come out and, for damaged texts,
// what was logged. Logs registers a capture sink that collects messages for as long as the object
// lives, so it has to be created before the call whose messages are wanted. Its sink holds a
// pointer to the object, which is why the destructor removes it. Has searches for a substring, so
// the table of damaged texts needs only the telling part of a message.
class Logs {
public:
    Logs() { id_ = engine::Log::AddCaptureSink([this](const engine::LogRecord& r) { lines.push_back(r.message); }); }
    ~Logs() { engine::Log::RemoveCaptureSink(id_); }
    bool Has(const std::string& s) const {
        for (auto& l : lines)
            if (l.find(s) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    engine::Log::SinkId id_;
};

// The spike objects are present but empty, so the defaults of their own members are tested and not
// just those of a missing object.
const char* kMinimal = R"({"blockData": [{"rotation": {"x":0,"y":0,"z":0,"w":1},
  "topSpikes": {}, "botSpikes": {}, "leftSpikes": {}, "rightSpikes": {}}], "wallData": []})";

TEST(LevelRecord, AbsentMembersKeepTheirDefaults) {
    auto level = ReadLevel(kMinimal);
    // Stops the test here, as the lines below dereference the result.
    ASSERT_TRUE(level);
    EXPECT_EQ(level->jumps1Star, 5);
    EXPECT_EQ(level->jumps2Star, 3);
    EXPECT_TRUE(level->starData.empty());
    EXPECT_TRUE(level->noReviveZonesData.empty());
    ASSERT_EQ(level->blockData.size(), 1u);
    const BlockData& b = level->blockData[0];
    EXPECT_TRUE(b.mustBeListToWin);
    EXPECT_EQ(b.shape, ShapeType::Box);
    EXPECT_EQ(b.colorIdx, 0);
    EXPECT_FALSE(b.topSpikes.useSpikes);
    EXPECT_FLOAT_EQ(b.topSpikes.maxRange, 1);
}

// Most values differ from the defaults on purpose: mustBeListToWin is true when absent, so only a
// false that was written and read back proves the round trip.
TEST(LevelRecord, ReadsWhatItWrites) {
    GameLevelData level;
    level.uid = "abc";
    level.version = 1;
    level.player = {1, 2};
    BlockData b;
    b.name = "Poly";
    b.shape = ShapeType::Polygon;
    // Three points are the fewest a polygon may have; with two, the reader would drop the block.
    b.polygonPoints = {{0, 0}, {1, 0}, {0, 1}};
    b.mustBeListToWin = false;
    // The order is use, maximum, minimum, so this is a range from 0.2 to 0.8.
    b.topSpikes = {true, 0.8f, 0.2f};
    level.blockData.push_back(b);
    level.wallData.push_back(WallData{"W", {3, 4}, engine::Quaternion::identity, {2, 1}, true});
    level.starData = {{5, 6}};
    ReviveZoneData z;
    z.name = "";
    z.mode = ReviveZoneMode::NoRevive;
    z.positions = {{0, 0}, {1, 0}, {1, 1}};
    level.noReviveZonesData.push_back(z);
    auto back = ReadLevel(WriteLevel(level));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->uid, "abc");
    EXPECT_EQ(back->blockData[0].polygonPoints.size(), 3u);
    EXPECT_FALSE(back->blockData[0].mustBeListToWin);
    EXPECT_TRUE(back->wallData[0].disableOnJump);
    ASSERT_TRUE(back->noReviveZonesData[0].name.has_value());
    EXPECT_EQ(*back->noReviveZonesData[0].name, "");  // an empty name is kept
    EXPECT_EQ(back->noReviveZonesData[0].mode, ReviveZoneMode::NoRevive);
}

// One damaged text and what should become of it. A false readable means the whole record is
// refused, and blocks is then not looked at; otherwise blocks is the number that remain after
// mending.
struct Damaged {
    const char* what;
    const char* text;
    bool readable;
    size_t blocks;
    // Part of the expected message. Null means that the log is not checked, not that it must be
    // empty.
    const char* logged;
};

class DamagedLevel : public ::testing::TestWithParam<Damaged> {};

TEST_P(DamagedLevel, IsLoggedAndHandled) {
    const Damaged& c = GetParam();
    Logs logs;
    auto level = ReadLevel(c.text, "test");
    EXPECT_EQ(level.has_value(), c.readable) << c.what;
    if (level) {
        EXPECT_EQ(level->blockData.size(), c.blocks) << c.what;
    }
    if (c.logged) {
        EXPECT_TRUE(logs.Has(c.logged)) << c.what;
    }
}

// Broken JSON or a missing list refuses the whole record, while a fault inside a list costs only
// the piece concerned. Of two blocks with shapes 7 and 1, one remains. In the crack case the block
// itself stays: the point (5, 0) lies outside a 2 by 2 box and is dropped. A negative colour or a
// size that is not a number does not cost the block.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedLevel,
    ::testing::Values(
        Damaged{"bad JSON", "{\"blockData\": [", false, 0, "not a level record"},
        Damaged{"not an object", "[1, 2]", false, 0, "not a level record"},
        Damaged{"no block list", R"({"wallData": []})", false, 0, "lacks its block or wall list"},
        Damaged{"no wall list", R"({"blockData": []})", false, 0, "lacks its block or wall list"},
        Damaged{"no blocks", R"({"blockData": [], "wallData": []})", true, 0, nullptr},
        Damaged{"unknown shape", R"({"blockData": [{"shape": 7}, {"shape": 1, "circleRadius": 1}], "wallData": []})",
                true, 1, "unknown shape 7"},
        Damaged{"polygon without points", R"({"blockData": [{"shape": 2}], "wallData": []})", true, 0,
                "fewer than 3 points"},
        Damaged{"negative colour", R"({"blockData": [{"colorIdx": -3}], "wallData": []})", true, 1, nullptr},
        Damaged{"four stars", R"({"blockData": [], "wallData": [],
                 "starData": [{"x":0,"y":0},{"x":1,"y":0},{"x":2,"y":0},{"x":3,"y":0}]})",
                true, 0, "beyond the third are ignored"},
        Damaged{"crack outside the box",
                R"({"blockData": [{"useExplode": true, "boxSize": {"x": 2, "y": 2},
                   "explodePoints": [{"x": 0.2, "y": 0.1}, {"x": 5, "y": 0}]}], "wallData": []})",
                true, 1, "crack points outside the box dropped"},
        Damaged{"not-a-number size", R"({"blockData": [{"boxSize": {"x": "wide", "y": 1}}], "wallData": []})", true,
                1, nullptr}));

// The table above checks the message for this text; here the count shows that three of the four
// stars remain.
TEST(LevelRecord, ExtraStarsAreDropped) {
    auto level = ReadLevel(R"({"blockData": [], "wallData": [],
        "starData": [{"x":0,"y":0},{"x":1,"y":0},{"x":2,"y":0},{"x":3,"y":0}]})");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->starData.size(), 3u);
}

TEST(SpikeSetup, ClampsAndRaisesMaxToMin) {
    struct Case {
        float min, max, wantMin, wantMax;
    };
    // The first case has its maximum below its minimum, so 0.4 is raised to 0.7 and the minimum
    // stands. The second is cut to the range 0 to 1 at both ends, and the third is already in
    // order and passes unchanged.
    for (Case c : {Case{0.7f, 0.4f, 0.7f, 0.7f}, Case{-1, 2, 0, 1}, Case{0.2f, 0.6f, 0.2f, 0.6f}}) {
        // The maximum comes before the minimum here, the reverse of Case. Both are floats, so a
        // swap would still compile.
        SpikeSetup s{true, c.max, c.min};
        SpikeSetup d = s.Clamped();
        EXPECT_FLOAT_EQ(d.minRange, c.wantMin);
        EXPECT_FLOAT_EQ(d.maxRange, c.wantMax);
    }
}

}  // namespace
}  // namespace blocklight
