#pragma once
// The persistent data folder and whole-file text reads and writes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Files {
public:
    // The folder for saves and settings; created when set. Until set it is
    // $XDG_DATA_HOME/pocket-arcade (or ~/.local/share/pocket-arcade).
    static void SetDataPath(const std::filesystem::path& path);
    static std::string DataPath();

    // Replaces the file as a whole: the text goes to a temporary file in the
    // same folder that is then renamed over it, so a crash leaves either the
    // old or the new file. False (and logged) on failure.
    static bool WriteAllText(const std::filesystem::path& path, std::string_view text);
    // None (logged) when the file is missing or cannot be read.
    static std::optional<std::string> ReadAllText(const std::filesystem::path& path);
    static bool Exists(const std::filesystem::path& path);
    // True when the file is gone afterwards (also when it never existed).
    static bool Delete(const std::filesystem::path& path);
};

}  // namespace engine
