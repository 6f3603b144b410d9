// What the test harness sets up around a world.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/data/files.h"
#include "engine/testing/harness.h"

namespace {

TEST(Harness, SaveFilesGoToItsOwnTemporaryFolder) {
    std::string folder;
    {
        engine::testing::Harness h;
        folder = h.dataDir();
        EXPECT_EQ(engine::Files::DataPath(), h.dataDir());
        auto save = std::filesystem::path(engine::Files::DataPath()) / "save.json";
        ASSERT_TRUE(engine::Files::WriteAllText(save, "{}"));
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(h.dataDir()) / "save.json"));
        // A second harness gets a folder of its own.
        engine::testing::Harness other;
        EXPECT_EQ(engine::Files::DataPath(), other.dataDir());
        EXPECT_NE(other.dataDir(), folder);
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
