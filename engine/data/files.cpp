/*
 * Keeps the path of the data folder and reads, replaces, tests and deletes whole files. The folder
 * path is one process-wide value, worked out from the environment on first use and replaced by
 * SetDataPath. The other functions take the path they are given and do not put the data folder in
 * front of it. File system errors are logged and returned as false or none, except in Exists,
 * which just answers false.
 */
#include "engine/data/files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "engine/log/log.h"

namespace engine {
namespace {

std::filesystem::path DefaultDataPath() {
    // A variable that is set but empty counts as unset, which keeps the result from becoming a
    // path relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "pocket-arcade";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "pocket-arcade";
    }
    return std::filesystem::temp_directory_path() / "pocket-arcade";
}

std::filesystem::path& DataPathSlot() {
    // A function-local static is initialised on the first call, so other static initialisers can
    // ask for the path whatever order they run in.
    static std::filesystem::path path = DefaultDataPath();
    return path;
}

bool WriteAndSync(int fd, std::string_view text) {
    while (!text.empty()) {
        // write may take fewer bytes than offered, so the loop drops what was taken and offers the
        // rest. A signal that interrupts it before any byte is written gives EINTR, and the same
        // bytes are tried again.
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    return ::fsync(fd) == 0;
}

}  // namespace

void Files::SetDataPath(const std::filesystem::path& path) {
    DataPathSlot() = path;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) Log::Error(Concat("Cannot create the data folder ", path.string(), ": ", ec.message()));
}

std::string Files::DataPath() { return DataPathSlot().string(); }

bool Files::WriteAllText(const std::filesystem::path& path, std::string_view text) {
    // The process id keeps two processes that save the same file from writing into each other's
    // temporary file.
    const std::filesystem::path temp = path.string() + ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error(Concat("Cannot write ", path.string(), ": ", std::strerror(errno)));
        return false;
    }
    const bool written = WriteAndSync(fd, text);
    // close can overwrite errno, so the reason for a failed write is kept before it runs.
    const int savedErrno = errno;
    const bool closed = ::close(fd) == 0;
    std::error_code ec;
    if (!written || !closed) {
        Log::Error(Concat("Cannot write ", path.string(), ": ", std::strerror(written ? errno : savedErrno)));
        std::filesystem::remove(temp, ec);
        return false;
    }
    // The rename comes after the sync and the close, so the new name is given to contents already
    // flushed. Until then the old file is untouched.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        Log::Error(Concat("Cannot replace ", path.string(), ": ", ec.message()));
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

std::optional<std::string> Files::ReadAllText(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::Warning(Concat("No file to read at ", path.string()));
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        Log::Error(Concat("Cannot read ", path.string()));
        return std::nullopt;
    }
    return text.str();
}

bool Files::Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool Files::Delete(const std::filesystem::path& path) {
    std::error_code ec;
    // Removing a path that does not exist sets no error, which is why a missing file counts as
    // success.
    std::filesystem::remove(path, ec);
    if (ec) Log::Error(Concat("Cannot delete ", path.string(), ": ", ec.message()));
    return !ec;
}

}  // namespace engine
