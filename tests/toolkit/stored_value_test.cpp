// Stored values over the preferences store: one read at creation, writes
// only on a real change and then the event, bools as 1 or 0.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "toolkit/stored_value.h"

namespace toolkit {
namespace {

// The harness is declared first, so it is built before the storage and destroyed after it. The
// values in the tests hold a pointer to the storage and are locals, so they go first.
class StoredValueTest : public ::testing::Test {
  protected:
    engine::testing::Harness h;
    DataStorage storage;
};

TEST_F(StoredValueTest, AFreshStoreGivesDefaultsAndWritesNothing) {
    StoredIntValue level("CurrentLevel", &storage, 0);
    StoredBoolValue vibro("IsVibroOn", &storage, true);
    StoredStringValue theme("StoredThemeId", &storage, "");
    EXPECT_EQ(level.Value(), 0);
    EXPECT_TRUE(vibro.Value());
    EXPECT_EQ(theme.Value(), "");
    // Falling back to a default must not store it, or a fresh store could no longer be told from
    // one with saved values.
    EXPECT_FALSE(engine::Prefs::HasKey("CurrentLevel"));
    EXPECT_FALSE(engine::Prefs::HasKey("IsVibroOn"));
}

TEST_F(StoredValueTest, AChangeWritesFirstThenRaisesOnceAndTheSameValueDoesNothing) {
    StoredIntValue level("CurrentLevel", &storage, 0);
    std::vector<int> seen;
    // The listener reads the store and not the value object. If the event came before the write,
    // it would record -1 in place of 3.
    level.OnValueChangedEvent.AddListener([&] { seen.push_back(engine::Prefs::GetInt("CurrentLevel", -1)); });
    level.SetValue(0);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(engine::Prefs::HasKey("CurrentLevel"));
    level.SetValue(3);
    ASSERT_EQ(seen, std::vector<int>{3});
    // Reset takes the same path as a change: it writes the default 0 and raises a second event.
    // Repeating it changes nothing, so the count stays at 2.
    level.Reset();
    EXPECT_EQ(engine::Prefs::GetInt("CurrentLevel", -1), 0);
    level.Reset();  // already the default
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(StoredValueTest, BoolsAreOneOrZeroAndAnythingElseReadsFalse) {
    // The key exists but holds neither 1 nor 0. The default of true is meant for a missing key, so
    // it must not be used here.
    engine::Prefs::SetInt("IsDarkModeOn", 2);
    StoredBoolValue dark("IsDarkModeOn", &storage, true);
    EXPECT_FALSE(dark.Value());
    dark.SetValue(true);
    EXPECT_EQ(engine::Prefs::GetInt("IsDarkModeOn", -1), 1);
    dark.SetValue(false);
    EXPECT_EQ(engine::Prefs::GetInt("IsDarkModeOn", -1), 0);
}

TEST_F(StoredValueTest, TheCacheIsAuthoritativeAfterCreation) {
    StoredIntValue level("CurrentLevel", &storage, 0);
    // This write goes past the value object, which keeps the 0 it read at creation. Only an object
    // created afterwards sees the 9.
    engine::Prefs::SetInt("CurrentLevel", 9);
    EXPECT_EQ(level.Value(), 0);
    StoredIntValue again("CurrentLevel", &storage, 0);
    EXPECT_EQ(again.Value(), 9);
}

TEST_F(StoredValueTest, NotANumberSetAgainIsNoChange) {
    // NaN compares unequal even to itself, so a plain comparison would see a change on each call,
    // write the key and raise the event.
    StoredFloatValue f("f", &storage, NAN);
    int events = 0;
    f.OnValueChangedEvent.AddListener([&] { ++events; });
    f.SetValue(NAN);
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(engine::Prefs::HasKey("f"));
}

TEST_F(StoredValueTest, TheLongReadTruncatesTowardZero) {
    engine::Prefs::SetFloat("up", 2.9f);
    engine::Prefs::SetFloat("down", -2.9f);
    EXPECT_EQ(storage.GetValue("up", int64_t{0}), 2);
    // Rounding down would give -3 here, so the negative case is the one that tells truncation from
    // flooring.
    EXPECT_EQ(storage.GetValue("down", int64_t{0}), -2);
}

TEST_F(StoredValueTest, ADamagedDateReadsAsItsDefault) {
    engine::Prefs::SetString("when", "not a date");
    StoredDateTimeValue when("when", &storage, 1234);
    EXPECT_EQ(when.Value(), 1234);
    when.SetValue(99);
    // The default differs from 99, so a correct result can only have come from the store.
    StoredDateTimeValue again("when", &storage, 0);
    EXPECT_EQ(again.Value(), 99);
}

TEST(HashedValue, RaisesOnlyOnChange) {
    // Needs no storage or key. The first SetValue repeats the starting value 1 and stays silent,
    // so only the change to 2 counts.
    HashedValue<int> v(1);
    int events = 0;
    v.OnValueChangedEvent.AddListener([&] { ++events; });
    v.SetValue(1);
    v.SetValue(2);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(v.Value(), 2);
}

}  // namespace
}  // namespace toolkit
