/*
 * Checks that a saved board survives the trip to text and back, and which changed texts are still
 * read. One small snapshot is the base: it is written and compared with a known text, then that
 * text is parsed again. Accepted variants pair an edited text with the snapshot it must give,
 * while damaged texts must give no snapshot and a reason.
 */
#include "games/lines/board_snapshot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "snapshot_cases.h"

namespace lines {
namespace {

using testing::DamagedSnapshots;
using testing::kSmallText;
using testing::ReadCase;
using testing::Small;

// The outer lists run over x and the inner ones over y, so there are 2 lists of 3. The unequal
// sizes make a swap of the axes show up. An empty cell has -1 in both lists.
BoardSnapshot SmallSnapshot() {
    BoardSnapshot s;
    s.sizeX = 2;
    s.sizeY = 3;
    s.ballColorsNumber = 3;
    s.pointsState = {{-1, 0, 2}, {1, -1, -1}};
    s.pointsType = {{-1, 4, 0}, {6, -1, -1}};
    s.score = 1234;
    s.undoCounter = 4;
    s.teleportCounter = 2;
    return s;
}

TEST(BoardSnapshotText, GoldenAndRoundTrip) {
    EXPECT_EQ(BoardSnapshotText(SmallSnapshot()), kSmallText);
    const auto read = ParseBoardSnapshot(kSmallText);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, SmallSnapshot());
}

TEST(BoardSnapshotText, GridPartHasOnlyTheBoardKeys) {
    const auto grid = WriteGridState(SmallSnapshot());
    std::vector<std::string> keys;
    for (const auto& [key, value] : grid.items()) keys.push_back(key);
    // Comparing lists checks the order of the keys too, and that score and counters are absent.
    EXPECT_EQ(keys, (std::vector<std::string>{"sizeX", "sizeY", "ballColorsNumber", "pointsState",
                                              "pointsType"}));
}

class AcceptedSnapshot : public ::testing::TestWithParam<std::pair<ReadCase, BoardSnapshot>> {};

TEST_P(AcceptedSnapshot, Reads) {
    std::string error;
    const auto read = ParseBoardSnapshot(GetParam().first.text, &error);
    ASSERT_TRUE(read.has_value()) << error;
    EXPECT_EQ(*read, GetParam().second);
}

// Takes a plain function pointer, so only lambdas without captures fit. Each call changes a new
// copy of the base snapshot.
BoardSnapshot With(void (*change)(BoardSnapshot&)) {
    BoardSnapshot s = SmallSnapshot();
    change(s);
    return s;
}

// Missing keys do not share one default: teleports become 3, score and undo become 0. Numbers are
// read with or without quotes, and a type left in an empty cell is kept. The last argument names
// each case; GoogleTest needs these names to be unique.
INSTANTIATE_TEST_SUITE_P(
    Variants, AcceptedSnapshot,
    ::testing::Values(
        std::pair{ReadCase{"OlderSaveWithoutTeleports", Small(R"(, "teleport counter":"2")", "")},
                  With([](BoardSnapshot& s) { s.teleportCounter = 3; })},
        std::pair{
            ReadCase{"MissingScoreAndUndo", Small(R"("score":"1234", "undoCounter":"4", )", "")},
            With([](BoardSnapshot& s) {
                s.score = 0;
                s.undoCounter = 0;
            })},
        std::pair{ReadCase{"FractionalScoreIsCut", Small(R"("1234")", R"("1234.75")")},
                  SmallSnapshot()},
        // Read through single precision this would come back as 123456790528.
        std::pair{ReadCase{"LargeScoreKeepsEveryDigit", Small(R"("1234")", R"("123456789012")")},
                  With([](BoardSnapshot& s) { s.score = 123456789012; })},
        std::pair{ReadCase{"PlainJsonNumbers", Small(R"("sizeX":"2")", R"("sizeX":2)")},
                  SmallSnapshot()},
        std::pair{ReadCase{"EmptyCellWithStrayType", Small(R"([ "6", "-1", "-1" ] ], "score")",
                                                           R"([ "6", "5", "-1" ] ], "score")")},
                  With([](BoardSnapshot& s) { s.pointsType[1][1] = 5; })}),
    [](const auto& info) { return std::string(info.param.first.name); });

class DamagedSnapshot : public ::testing::TestWithParam<ReadCase> {};

TEST_P(DamagedSnapshot, IsRefusedWithAReason) {
    std::string error;
    EXPECT_FALSE(ParseBoardSnapshot(GetParam().text, &error).has_value());
    EXPECT_FALSE(error.empty());
}

INSTANTIATE_TEST_SUITE_P(Texts, DamagedSnapshot, ::testing::ValuesIn(DamagedSnapshots()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lines
