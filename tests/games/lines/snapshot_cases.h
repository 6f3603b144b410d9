/*
 * Supplies one small valid board text and a list of texts damaged from it or written outright,
 * each with a name for its test case. Small() makes a variant by swapping a single fragment, so
 * most cases differ from the valid text in one point and a rejection can be traced to it.
 */
#pragma once
// Board snapshot texts shared by the snapshot and game controller tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lines::testing {

// Two columns of three cells, indexed by x and then y. An empty cell has -1 in both arrays, so the
// board holds three balls. Type 6 is valid although ballColorsNumber is 3: the types have their
// own range.
inline constexpr const char* kSmallText =
    R"({"sizeX":"2", "sizeY":"3", "ballColorsNumber":"3", )"
    R"("pointsState":[ [ "-1", "0", "2" ], [ "1", "-1", "-1" ] ], )"
    R"("pointsType":[ [ "-1", "4", "0" ], [ "6", "-1", "-1" ] ], )"
    R"("score":"1234", "undoCounter":"4", "teleport counter":"2"})";

// The base text with one fragment replaced.
inline std::string Small(const std::string& from, const std::string& to) {
    std::string text = kSmallText;
    const auto at = text.find(from);
    // A fragment that no longer matches would hand back the valid text as a damaged one, so the
    // miss is reported with the fragment.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

struct ReadCase {
    const char* name;
    std::string text;
};

// Texts that cannot be a saved board. The game controller's tests load each.
inline std::vector<ReadCase> DamagedSnapshots() {
    const std::string base = kSmallText;
    // Some cases break a rule between members. TooFewColumns leaves one column against a sizeX of
    // 2, ColumnTooLong has four cells against a sizeY of 3, and BallWithoutType gives a cell with
    // state 0 the type -1. Truncated loses 12 characters and so ends inside the last key.
    return {
        {"Empty", ""},
        {"NotJson", "lastSave"},
        {"Truncated", base.substr(0, base.size() - 12)},
        {"Array", "[ \"9\", \"9\" ]"},
        {"String", "\"board\""},
        {"SizeNotANumber", Small(R"("sizeX":"2")", R"("sizeX":"two")")},
        {"SizeZero", Small(R"("sizeX":"2")", R"("sizeX":"0")")},
        {"SizeHuge", Small(R"("sizeY":"3")", R"("sizeY":"100000")")},
        {"SizeFraction", Small(R"("sizeX":"2")", R"("sizeX":"2.5")")},
        {"SizeMissing", Small(R"("sizeX":"2", )", "")},
        {"NoColours", Small(R"("ballColorsNumber":"3")", R"("ballColorsNumber":"0")")},
        {"TooManyColours", Small(R"("ballColorsNumber":"3")", R"("ballColorsNumber":"8")")},
        {"StatesNotArray", Small(R"("pointsState":[ [ "-1", "0", "2" ], [ "1", "-1", "-1" ] ])",
                                 R"("pointsState":"none")")},
        {"TooFewColumns", Small(R"([ [ "-1", "0", "2" ], [ "1", "-1", "-1" ] ], "pointsType")",
                                R"([ [ "-1", "0", "2" ] ], "pointsType")")},
        {"ColumnTooLong", Small(R"([ "1", "-1", "-1" ] ], "pointsType")",
                                R"([ "1", "-1", "-1", "-1" ] ], "pointsType")")},
        {"DestroyStateStored", Small(R"([ "-1", "0", "2" ])", R"([ "-1", "0", "4" ])")},
        {"StateOutOfRange", Small(R"([ "-1", "0", "2" ])", R"([ "-1", "0", "-7" ])")},
        {"StateNotNumber", Small(R"([ "-1", "0", "2" ])", R"([ "-1", "0", {} ])")},
        {"TypeOutOfRange", Small(R"([ "-1", "4", "0" ])", R"([ "-1", "7", "0" ])")},
        {"BallWithoutType", Small(R"([ "-1", "4", "0" ])", R"([ "-1", "-1", "0" ])")},
        {"NegativeScore", Small(R"("1234")", R"("-5")")},
        {"ScoreNotNumber", Small(R"("1234")", R"("lots")")},
        {"ScoreHuge", Small(R"("1234")", R"("1e300")")},
        {"NegativeUndo", Small(R"("undoCounter":"4")", R"("undoCounter":"-1")")},
        {"TeleportsNotInteger", Small(R"("teleport counter":"2")", R"("teleport counter":"2.5")")},
    };
}

}  // namespace lines::testing
