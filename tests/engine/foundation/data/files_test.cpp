/*
 * Checks the file helpers against a real temporary folder: creating the data path, replacing a
 * file's contents, and what remains after a write fails. The data path is static state shared by
 * the whole process, so the fixture saves it before a test and puts it back afterwards.
 */
#include "engine/data/files.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "../prefs/temp_folder.h"

namespace engine {
namespace {

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override { previous_ = Files::DataPath(); }
    void TearDown() override { Files::SetDataPath(previous_); }

    testing_support::TempFolder folder_;
    std::string previous_;
};

TEST_F(FilesTest, DataPathIsConfigurableAndCreated) {
    const auto path = folder_.path() / "data" / "nested";
    Files::SetDataPath(path);
    EXPECT_EQ(Files::DataPath(), path.string());
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(FilesTest, WriteReplacesReadReturnsExistsAndDelete) {
    Files::SetDataPath(folder_.path());
    const std::string file = Files::DataPath() + "/userData.dat";
    EXPECT_FALSE(Files::Exists(file));
    EXPECT_FALSE(Files::ReadAllText(file).has_value());

    ASSERT_TRUE(Files::WriteAllText(file, "first version, longer"));
    // Shorter than the first text, so a write that did not truncate would leave a tail. The length
    // of 10 keeps the embedded NUL.
    ASSERT_TRUE(Files::WriteAllText(file, std::string("new\0bytes\n", 10)));
    EXPECT_EQ(Files::ReadAllText(file), std::string("new\0bytes\n", 10));
    ASSERT_TRUE(Files::WriteAllText(file, ""));
    // An empty file reads as an empty string, which differs from the missing value a nonexistent
    // file gave above.
    EXPECT_EQ(Files::ReadAllText(file), "");
    // No temporary file is left next to it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()), {}), 1);

    EXPECT_TRUE(Files::Delete(file));
    EXPECT_FALSE(Files::Exists(file));
    EXPECT_TRUE(Files::Delete(file));  // already gone
}

TEST_F(FilesTest, FailedWriteKeepsTheOldFile) {
    const auto file = folder_.path() / "keep.txt";
    ASSERT_TRUE(Files::WriteAllText(file, "old"));
    // Writing does not create missing parent folders.
    EXPECT_FALSE(Files::WriteAllText(folder_.path() / "missing-folder" / "x.txt", "text"));
    // A directory in the way cannot be replaced; the write fails cleanly.
    std::filesystem::create_directories(folder_.path() / "dir" / "inner");
    EXPECT_FALSE(Files::WriteAllText(folder_.path() / "dir", "text"));
    // Exists answers for files only, so a directory gives false.
    EXPECT_FALSE(Files::Exists(folder_.path() / "dir"));
    EXPECT_EQ(Files::ReadAllText(file), "old");
    // The two entries are keep.txt and dir; the failed writes left nothing beside them.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()), {}), 2);
}

}  // namespace
}  // namespace engine
