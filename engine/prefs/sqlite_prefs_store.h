#pragma once
// The preferences store kept in an SQLite file (prefs.db in the data folder):
// one table of (key, type, value) in WAL mode. Everything is loaded into memory
// at open, so reads and writes are immediate; Commit() writes the changes made
// since the last commit in one transaction, so a kill loses at most those.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs/prefs_store.h"

struct sqlite3;

namespace engine {

class SqlitePrefsStore : public PrefsStore {
public:
    static constexpr const char* kFileName = "prefs.db";

    // Opens or creates dataDir/prefs.db. A file that cannot be opened, fails
    // its integrity check or does not hold a preferences table is logged and
    // moved aside as prefs.db.damaged-YYYYMMDD-HHMMSS (with its -wal and -shm
    // files; nothing is deleted), and an empty store takes its place. When no
    // file can be used at all the store still works, in memory only.
    static std::unique_ptr<SqlitePrefsStore> Open(const std::filesystem::path& dataDir);

    ~SqlitePrefsStore() override;  // commits what is pending, unless abandoned
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    std::optional<PrefValue> Get(const std::string& key) const override;
    void Set(const std::string& key, PrefValue value) override;
    void Delete(const std::string& key) override;
    void DeleteAll() override;
    // Writes every pending change in one transaction. On failure the changes
    // stay pending and the next commit tries again.
    void Commit() override;
    std::map<std::string, PrefValue> Entries() const override { return entries_; }

    bool HasPendingChanges() const { return clearAll_ || !pending_.empty(); }
    // Drops pending changes and closes the file without writing, as a kill
    // would; the store then works in memory only.
    void Abandon();
    // True while changes reach the file.
    bool IsPersistent() const { return db_ != nullptr; }
    const std::filesystem::path& FilePath() const { return path_; }
    // Where a damaged file found at open was moved to, if one was.
    const std::optional<std::filesystem::path>& SetAsidePath() const { return setAside_; }

private:
    explicit SqlitePrefsStore(std::filesystem::path path);

    // Opens the file, checks it and loads the entries; false when it is unusable.
    bool OpenFile();
    bool LoadEntries();
    void CloseFile();
    void SetAsideDamagedFile();

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    std::map<std::string, PrefValue> entries_;
    // Key -> new value, or none for a deletion; applied after clearAll_.
    std::map<std::string, std::optional<PrefValue>> pending_;
    bool clearAll_ = false;
    std::optional<std::filesystem::path> setAside_;
};

}  // namespace engine
