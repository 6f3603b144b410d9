/*
 * Gives a test its own directory, named after the suite, the test and the process id so that test
 * processes running side by side do not collide. The object owns the directory, so it cannot be
 * copied.
 */
#pragma once
// A fresh folder under the system temporary folder, removed at the end.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace engine::testing_support {

class TempFolder {
public:
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string name = std::string("pa-") + (info ? info->test_suite_name() : "suite") + "-" +
                                 (info ? info->name() : "test") + "-" + std::to_string(::getpid());
        path_ = std::filesystem::temp_directory_path() / name;
        // Clears what an earlier run with the same name may have left.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code form does not throw; an exception leaving a destructor would end the
        // process.
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace engine::testing_support
