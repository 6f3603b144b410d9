/*
 * Checks that a version text counts only when the whole of it is a finite number, and otherwise
 * reads as 0.0.
 */
#include <gtest/gtest.h>

#include "games/ludo/version_number.h"

namespace ludo {
namespace {

TEST(VersionNumberTest, OnlyAWholeNumberReadsAsItself) {
    EXPECT_DOUBLE_EQ(ParseVersionNumber("1.5"), 1.5);
    EXPECT_DOUBLE_EQ(ParseVersionNumber("2"), 2.0);
    for (const char* text : {"1.0.3", "", "abc", "1.0 beta", "nan"}) {
        SCOPED_TRACE(text);
        EXPECT_DOUBLE_EQ(ParseVersionNumber(text), 0.0);
    }
}

}  // namespace
}  // namespace ludo
