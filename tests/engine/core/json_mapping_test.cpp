/*
 * Writes structs to JSON text and reads them back, checking the exact layout, the round trip and
 * what happens to bad input. Each struct has a single Visit that pairs JSON names with its
 * members, and the mapping uses it in both directions, so names and order are stated once. Enums
 * used as map keys get their texts from the EnumNames tables. Reading changes only the members it
 * can convert and leaves the others at their defaults.
 */
#include <gtest/gtest.h>

#include "engine/core/json_mapping.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace savetest {

enum class Booster { MagicHat, SpringShoes, MetalBoots };
// The values have a gap: Points is 5 although it is the third name, so a key given as a number is
// matched by value and not by its place in the table.
enum class Key { Sound = 0, Music = 1, Points = 5 };
// Has no EnumNames table, so it is written as a number, and a name in the text is refused.
enum class Shape { Box, Circle, Polygon };

struct Highscore {
    int score = 0;
    int stars = 0;
    // Passes the members by reference, because the reader assigns through the same calls that the
    // writer reads from.
    template <typename V>
    void Visit(V&& v) {
        v("score", score);
        v("stars", stars);
    }
};

struct BoosterInfo {
    int charges = 0;
    bool unlocked = false;
    template <typename V>
    void Visit(V&& v) {
        v("charges", charges);
        // The JSON name differs from the member's name; the text passed here is what counts in the
        // file.
        v("isUnlocked", unlocked);
    }
};

// Members deliberately not in alphabetical order: the writer keeps this order.
struct Player {
    // The optional tells a map that was never created, written as null, from one that is merely
    // empty.
    std::optional<std::map<int, Highscore>> highscores;
    std::optional<std::map<Booster, BoosterInfo>> boosters;
    std::optional<std::map<std::string, bool>> skins;
    float zoom = 15;
    bool autoZoom = true;
    Shape shape = Shape::Circle;
    std::map<Key, int> values;
    Vector2 start{1, 2};
    Quaternion turn = Quaternion::identity;
    std::vector<Vector2> stars;
    template <typename V>
    void Visit(V&& v) {
        v("levelHighscores", highscores);
        v("boosterScores", boosters);
        v("skins", skins);
        v("zoom", zoom);
        v("autoZoom", autoZoom);
        v("shape", shape);
        v("values", values);
        v("start", start);
        v("turn", turn);
        v("stars", stars);
    }
};

}  // namespace savetest

// The specialisation has to stand before the first use of the mapping with this enum, or the
// general template would be instantiated for it instead.
template <>
struct engine::EnumNames<savetest::Booster> {
    static const std::vector<std::pair<const char*, savetest::Booster>>& Table() {
        static const std::vector<std::pair<const char*, savetest::Booster>> t{
            {"MagicHat", savetest::Booster::MagicHat},
            {"SpringShoes", savetest::Booster::SpringShoes},
            {"MetalBoots", savetest::Booster::MetalBoots}};
        return t;
    }
};
template <>
struct engine::EnumNames<savetest::Key> {
    static const std::vector<std::pair<const char*, savetest::Key>>& Table() {
        static const std::vector<std::pair<const char*, savetest::Key>> t{
            {"Sound", savetest::Key::Sound}, {"Music", savetest::Key::Music}, {"Points", savetest::Key::Points}};
        return t;
    }
};

namespace {

using namespace savetest;

TEST(JsonMapping, MapsNeverCreatedAreNullAndMembersKeepDeclarationOrder) {
    Player p;
    p.values[Key::Points] = 40;
    p.values[Key::Sound] = 1;
    // An indent of 0 puts everything on one line. Sound comes before Points although it was added
    // later, because std::map sorts by the enum's value, and shape is 1 for Circle.
    EXPECT_EQ(json::ToJson(p, 0),
              R"({"levelHighscores":null,"boosterScores":null,"skins":null,"zoom":15,"autoZoom":true,"shape":1,)"
              R"("values":{"Sound":1,"Points":40},"start":{"x":1,"y":2},"turn":{"x":0,"y":0,"z":0,"w":1},"stars":[]})");
}

TEST(JsonMapping, IntAndEnumKeyedMapsRoundTrip) {
    Player p;
    p.highscores.emplace();
    (*p.highscores)[10] = {300, 3};
    (*p.highscores)[2] = {120, 1};
    p.boosters.emplace();
    (*p.boosters)[Booster::SpringShoes] = {2, true};
    p.stars = {{0.5f, 1}, {-2, 3}};
    const std::string text = json::ToJson(p);
    // JSON object keys are text, so the int key 2 is written in quotes.
    EXPECT_NE(text.find("\"2\": {"), std::string::npos);
    EXPECT_NE(text.find("\"SpringShoes\": {"), std::string::npos);
    EXPECT_NE(text.find("\n  \"zoom\": 15"), std::string::npos);  // two spaces per level

    Player back;
    ASSERT_TRUE(json::FromJson(text, back));
    ASSERT_TRUE(back.highscores);
    EXPECT_EQ((*back.highscores)[10].score, 300);
    EXPECT_EQ((*back.highscores)[2].stars, 1);
    ASSERT_TRUE(back.boosters);
    EXPECT_TRUE((*back.boosters)[Booster::SpringShoes].unlocked);
    // The null that was written reads back as an optional without a value, not as an empty map.
    EXPECT_FALSE(back.skins);
    ASSERT_EQ(back.stars.size(), 2u);
    EXPECT_FLOAT_EQ(back.stars[1].x, -2);
    // Writing the copy again must give the same text, which also covers the members not compared
    // one by one above.
    EXPECT_EQ(json::ToJson(back), text);
}

TEST(JsonMapping, ReadingKeepsDefaultsForAbsentUnknownAndBadMembers) {
    engine::testing::Harness h;  // captures the warnings
    Player p;
    // A member that cannot be read does not fail the whole call: it logs a warning and the result
    // is still true.
    ASSERT_TRUE(json::FromJson(R"({"zoom": "wide", "autoZoom": false, "extra": [1], "shape": "Polygon",
        "levelHighscores": {"1": {"score": 5}, "x": {"score": 9}, "2": {"score": 2.5}},
        "values": {"Music": 0, "Volume": 3, "5": 7}, "start": {"y": 9}})", p));
    EXPECT_FLOAT_EQ(p.zoom, 15);  // wrong form: kept
    EXPECT_TRUE(h.Logged("Expected a number at zoom"));
    EXPECT_FALSE(p.autoZoom);
    EXPECT_EQ(p.shape, Shape::Circle);  // Shape has no names: only numbers read
    EXPECT_TRUE(h.Logged("Expected a known name at shape"));
    ASSERT_TRUE(p.highscores);
    // The entry "2" counts even though its score is refused: it is created with the defaults of
    // Highscore.
    EXPECT_EQ(p.highscores->size(), 2u);  // "x" is no int key
    EXPECT_EQ((*p.highscores)[1].score, 5);
    EXPECT_EQ((*p.highscores)[1].stars, 0);
    EXPECT_EQ((*p.highscores)[2].score, 0);  // 2.5 is no whole number
    EXPECT_TRUE(h.Logged("Skipped the key \"x\" at levelHighscores"));
    // "Music" and "5" are kept, while "Volume" is neither a known name nor a number and adds no
    // entry.
    EXPECT_EQ(p.values.size(), 2u);
    EXPECT_EQ(p.values[Key::Music], 0);
    EXPECT_EQ(p.values[Key::Points], 7);  // a key given by number
    // The object gives only y, so x stays at the 1 it had before.
    EXPECT_FLOAT_EQ(p.start.x, 1);
    EXPECT_FLOAT_EQ(p.start.y, 9);

    // Broken text, or a top level that is not an object, does fail the call and fills in the
    // error.
    for (const char* text : {"{", "[1, 2]", "nope"}) {
        Player q;
        std::string error;
        EXPECT_FALSE(json::FromJson(text, q, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // 4294967296 is 2 to the power of 32, too large for a 32-bit int. It is refused rather than
    // cut down to 0, and the old value stays.
    int small = 3;
    EXPECT_FALSE(json::FromJson("4294967296", small));
    EXPECT_EQ(small, 3);
}

}  // namespace
