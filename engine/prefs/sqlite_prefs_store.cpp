/*
 * Serves preferences from a map in memory and writes changes to a single SQLite table in batches.
 * Open checks the file, loads every readable row, and moves a file it cannot use aside before
 * starting a new one. Set, Delete and DeleteAll change the map at once and queue the same change,
 * which Commit replays in one transaction. A null db_ means memory-only operation: reads and
 * writes still work, but queued changes are dropped at Commit.
 */
#include "engine/prefs/sqlite_prefs_store.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>

#include <sqlite3.h>

#include "engine/log/log.h"
#include "engine/platform/clock.h"

namespace engine {
namespace {

// Stored in the type column; never renumber, files depend on them.
enum StoredType : int { kInt = 0, kFloat = 1, kString = 2 };

// Owns one prepared statement.
class Statement {
public:
    // A statement that does not compile stays null, so callers must test it before use. Finalizing
    // a null statement is a harmless no-op.
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return stmt_; }
    explicit operator bool() const { return stmt_ != nullptr; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

bool Exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    Log::Error(Concat("Preferences store: '", sql, "' failed: ", message ? message : sqlite3_errmsg(db)));
    // SQLite allocates the message, so it has to be released with sqlite3_free, which accepts
    // null.
    sqlite3_free(message);
    return false;
}

// The first column of the first row of a query, as text; none on failure.
std::optional<std::string> QueryText(sqlite3* db, const char* sql) {
    Statement stmt(db, sql);
    if (!stmt || sqlite3_step(stmt.get()) != SQLITE_ROW) return std::nullopt;
    const auto* text = sqlite3_column_text(stmt.get(), 0);
    // An SQL NULL becomes empty text, distinct from the none of a failed query. OpenFile's column
    // query gives this when there is no prefs table, as group_concat over no rows is NULL.
    return std::string(text ? reinterpret_cast<const char*>(text) : "");
}

// Takes the length from SQLite instead of stopping at a terminator, so text with embedded zero
// bytes survives. The byte count is asked for after the text, since fetching the text may convert
// the value.
std::string ColumnString(sqlite3_stmt* stmt, int column) {
    const auto* text = sqlite3_column_text(stmt, column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

// Decodes one stored row; none when the row does not hold a value of its type.
std::optional<PrefValue> DecodeRow(sqlite3_stmt* stmt) {
    // Columns follow LoadEntries' query: 0 key, 1 type, 2 value. The storage class is read first
    // because it is undefined once a column read has converted the value.
    const int storage = sqlite3_column_type(stmt, 2);
    switch (sqlite3_column_int(stmt, 1)) {
        case kInt: {
            if (storage != SQLITE_INTEGER) return std::nullopt;
            const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
            // A value outside 32 bits makes the row damaged instead of wrapping: 2147483648 is
            // rejected, not read as -2147483648.
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return std::nullopt;
            return PrefValue{static_cast<int32_t>(v)};
        }
        case kFloat:
            // SQLite keeps NaN as NULL.
            if (storage == SQLITE_NULL) return PrefValue{std::numeric_limits<float>::quiet_NaN()};
            if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return std::nullopt;
            return PrefValue{static_cast<float>(sqlite3_column_double(stmt, 2))};
        case kString:
            if (storage != SQLITE_TEXT) return std::nullopt;
            return PrefValue{ColumnString(stmt, 2)};
        default:
            return std::nullopt;
    }
}

// Fills parameters 2 (type) and 3 (value) of the upsert; BindKey fills 1. The type number written
// must agree with the value's storage class, or DecodeRow rejects the row on the next load.
bool BindValue(sqlite3_stmt* stmt, const PrefValue& value) {
    int rc = SQLITE_OK;
    if (const auto* i = std::get_if<int32_t>(&value)) {
        rc = sqlite3_bind_int(stmt, 2, kInt);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(stmt, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        rc = sqlite3_bind_int(stmt, 2, kFloat);
        // Widening a float to double is exact, so the narrowing in DecodeRow returns the same
        // number.
        if (rc == SQLITE_OK) rc = sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
    } else {
        const auto& s = std::get<std::string>(value);
        rc = sqlite3_bind_int(stmt, 2, kString);
        if (rc == SQLITE_OK) rc = sqlite3_bind_text64(stmt, 3, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    return rc == SQLITE_OK;
}

// The key is parameter 1 in both the upsert and the delete statement, so this serves either.
bool BindKey(sqlite3_stmt* stmt, const std::string& key) {
    return sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
}

// Resets the statement whether or not the step succeeded, because Commit reuses it for the next
// entry and SQLite refuses to bind to a statement that was stepped and not reset.
bool StepDone(sqlite3_stmt* stmt) {
    const bool done = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return done;
}

std::string Timestamp() {
    const DateTime t = Clock::LocalNow();
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return text;
}

// Appends to the full name and does not replace an extension, which matches how SQLite names its
// "-wal", "-shm" and "-journal" files.
std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
    return std::filesystem::path(path.string() + suffix);
}

// Looks at the link itself, so a dangling symbolic link counts as existing and its name as taken.
bool PathExists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// Checked before SQLite touches a file: SQLite would drop the -wal file of a
// file that is not a database when it closes it, and that file must be kept.
bool MissingOrSqliteHeader(const std::filesystem::path& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) return true;
    if (!std::filesystem::is_regular_file(status)) return false;
    static constexpr char kHeader[] = "SQLite format 3";  // 16 bytes with the terminator
    std::ifstream in(path, std::ios::binary);
    char head[sizeof kHeader] = {};
    in.read(head, sizeof head);
    // A file that cannot be opened also reads 0 bytes but does not report end of file, so it falls
    // through to the next line and gives false. A 10-byte file fails there too, on its length.
    if (in.gcount() == 0 && in.eof()) return true;  // empty file: a new database
    return in.gcount() == sizeof head && std::memcmp(head, kHeader, sizeof head) == 0;
}

}  // namespace

// Never returns null: every failure path hands back a store without a database, which works in
// memory only. OpenFile is tried at most twice, the second time after the unusable file has been
// moved away.
std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const std::filesystem::path& dataDir) {
    std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(dataDir / kFileName));
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        Log::Error(Concat("Preferences store: cannot create the data folder ", dataDir.string(), ": ", ec.message(),
                          "; preferences will not be kept"));
        return store;
    }
    if (store->OpenFile()) return store;
    // With nothing at the path there is no file to set aside; the first attempt failed to create
    // one.
    if (!PathExists(store->path_)) {
        Log::Error(Concat("Preferences store: cannot create ", store->path_.string(), "; preferences will not be kept"));
        return store;
    }
    store->SetAsideDamagedFile();
    if (!store->setAside_) {
        Log::Error("Preferences store: the damaged file could not be moved aside; preferences will not be kept");
        return store;
    }
    if (!store->OpenFile()) {
        Log::Error(Concat("Preferences store: cannot create ", store->path_.string(), "; preferences will not be kept"));
    }
    return store;
}

SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path path) : path_(std::move(path)) {}

SqlitePrefsStore::~SqlitePrefsStore() {
    // Must come before CloseFile, since Commit without a database drops the queue. After Abandon
    // both calls do nothing.
    Commit();
    CloseFile();
}

// Goes from header to integrity to table layout before changing anything, so a foreign file is
// refused before the journal mode or schema is touched. On false, db_ is null and entries_ is
// empty. True can also come with a null db_, for a read-only file.
bool SqlitePrefsStore::OpenFile() {
    entries_.clear();
    if (!MissingOrSqliteHeader(path_)) {
        Log::Error(Concat("Preferences store: ", path_.string(), " is not a database"));
        return false;
    }
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        Log::Error(Concat("Preferences store: cannot open ", path_.string(), ": ",
                          db_ ? sqlite3_errmsg(db_) : "out of memory"));
        // SQLite usually hands back a handle even when opening fails, and it still has to be
        // closed.
        CloseFile();
        return false;
    }
    // Waits up to 2000 ms for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db_, 2000);

    const auto integrity = QueryText(db_, "PRAGMA integrity_check");
    // A healthy file answers with the single row "ok". A failed query gives none, which also
    // compares unequal and is reported with SQLite's own message.
    if (integrity != "ok") {
        Log::Error(Concat("Preferences store: ", path_.string(), " failed its integrity check: ",
                          integrity ? *integrity : std::string(sqlite3_errmsg(db_))));
        CloseFile();
        return false;
    }

    // A file holding other tables, or a preferences table of another shape, is not ours.
    const auto tables = QueryText(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table'");
    const auto columns = QueryText(db_,
                                   "SELECT group_concat(name, ',') FROM "
                                   "(SELECT name FROM pragma_table_info('prefs') ORDER BY cid)");
    const bool fresh = tables == "0";
    // Exactly one table with these columns in this order; "type,key,value" would be refused. The
    // primary key's automatic index is not counted, being of type 'index'. If a query failed, its
    // none matches neither case.
    const bool ours = tables == "1" && columns == "key,type,value";
    if (!fresh && !ours) {
        Log::Error(Concat("Preferences store: ", path_.string(), " does not hold a preferences table"));
        CloseFile();
        return false;
    }

    if (QueryText(db_, "PRAGMA journal_mode = WAL") != "wal") {
        Log::Warning("Preferences store: WAL journal not available; using the default journal");
    }
    // The order matters: LoadEntries selects from prefs, which a fresh file has only after the
    // CREATE.
    if (!Exec(db_, "PRAGMA synchronous = FULL") ||
        !Exec(db_, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)") ||
        !LoadEntries()) {
        CloseFile();
        return false;
    }
    // Checked after loading, so the stored values stay readable. Returning true keeps Open from
    // moving a sound file aside.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        Log::Error(Concat("Preferences store: ", path_.string(), " is read-only; changes will not be kept"));
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    return true;
}

// A damaged row costs only its own key, while a read error part way discards everything loaded.
// Skipped rows stay in the file until a Set of that key or DeleteAll is committed.
bool SqlitePrefsStore::LoadEntries() {
    Statement stmt(db_, "SELECT key, type, value FROM prefs ORDER BY key");
    if (!stmt) {
        Log::Error(Concat("Preferences store: cannot read ", path_.string(), ": ", sqlite3_errmsg(db_)));
        return false;
    }
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        const std::string key = ColumnString(stmt.get(), 0);
        auto value = DecodeRow(stmt.get());
        if (key.empty() || !value) {
            Log::Error(Concat("Preferences store: damaged entry '", key, "' ignored; its default applies"));
            continue;
        }
        entries_.emplace(key, std::move(*value));
    }
    if (rc != SQLITE_DONE) {
        Log::Error(Concat("Preferences store: cannot read ", path_.string(), ": ", sqlite3_errmsg(db_)));
        entries_.clear();
        return false;
    }
    return true;
}

void SqlitePrefsStore::CloseFile() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Expects the database to be closed. setAside_ is assigned only once the main file has moved, and
// Open takes it as the sign of success.
void SqlitePrefsStore::SetAsideDamagedFile() {
    const std::string stamp = ".damaged-" + Timestamp();
    std::filesystem::path target = WithSuffix(path_, stamp);
    // Adds "-2", "-3" and so on when the name is taken, for instance by a second move within the
    // same second. The "-wal" name is tested too, as a rename could replace an existing file.
    for (int n = 2; PathExists(target) || PathExists(WithSuffix(target, "-wal")); ++n) {
        target = WithSuffix(path_, stamp + "-" + std::to_string(n));
    }
    std::error_code ec;
    std::filesystem::rename(path_, target, ec);
    if (ec) {
        Log::Error(Concat("Preferences store: cannot move ", path_.string(), " aside: ", ec.message()));
        return;
    }
    setAside_ = target;
    // Companions follow under the new base name, so they stay paired with the old file and are not
    // picked up by the new database at the original path. A failure here is logged but does not
    // undo the move.
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        const auto from = WithSuffix(path_, companion);
        if (!PathExists(from)) continue;
        std::filesystem::rename(from, WithSuffix(target, companion), ec);
        if (ec) Log::Error(Concat("Preferences store: cannot move ", from.string(), " aside: ", ec.message()));
    }
    Log::Error(Concat("Preferences store: damaged file kept as ", target.string(), "; starting with defaults"));
}

// Reads the map only, so changes not yet committed are already visible.
std::optional<PrefValue> SqlitePrefsStore::Get(const std::string& key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

void SqlitePrefsStore::Set(const std::string& key, PrefValue value) {
    if (key.empty()) {
        Log::Error("Preference key must not be empty");
        return;
    }
    auto it = entries_.find(key);
    // An unchanged value queues no write. The comparison includes the type, so int 1 over float 1
    // is a change; NaN never equals itself and is queued every time.
    if (it != entries_.end() && it->second == value) return;
    entries_[key] = value;
    pending_[key] = std::move(value);
}

// An empty optional in pending_ marks a deletion and replaces any queued write of the key. Unknown
// keys queue nothing.
void SqlitePrefsStore::Delete(const std::string& key) {
    if (entries_.erase(key) == 0) return;
    pending_[key] = std::nullopt;
}

// Earlier queued changes are moot once the table is emptied. Later ones collect in pending_ and
// are replayed after the clear, so DeleteAll followed by Set of "a" leaves just "a".
void SqlitePrefsStore::DeleteAll() {
    entries_.clear();
    pending_.clear();
    clearAll_ = true;
}

void SqlitePrefsStore::Commit() {
    if (!HasPendingChanges()) return;
    if (!db_) {
        // Nothing can be written without a database, so the queue is dropped to keep it from
        // growing; entries_ keeps the values.
        pending_.clear();
        clearAll_ = false;
        return;
    }
    Statement upsert(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?, ?, ?)");
    Statement remove(db_, "DELETE FROM prefs WHERE key = ?");
    // IMMEDIATE takes the write lock at the start, so a competing writer shows up here and not
    // midway. Returning leaves the queue intact for the next Commit.
    if (!upsert || !remove || !Exec(db_, "BEGIN IMMEDIATE")) {
        Log::Error(Concat("Preferences store: cannot write ", path_.string(), ": ", sqlite3_errmsg(db_)));
        return;
    }
    // The clear comes first, or it would wipe the entries written by the loop.
    bool ok = !clearAll_ || Exec(db_, "DELETE FROM prefs");
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
        const auto& [key, value] = *it;
        if (value) {
            ok = BindKey(upsert.get(), key) && BindValue(upsert.get(), *value) && StepDone(upsert.get());
        } else {
            ok = BindKey(remove.get(), key) && StepDone(remove.get());
        }
    }
    if (ok) ok = Exec(db_, "COMMIT");
    if (!ok) {
        Log::Error(Concat("Preferences store: commit failed, will retry: ", sqlite3_errmsg(db_)));
        // The result is ignored because SQLite may already have ended the transaction after
        // certain errors.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return;
    }
    // Cleared only after COMMIT succeeded, so a failed batch is replayed whole.
    pending_.clear();
    clearAll_ = false;
}

// Drops uncommitted changes and detaches from the file. entries_ is kept, so reads go on working,
// but later changes stay in memory.
void SqlitePrefsStore::Abandon() {
    pending_.clear();
    clearAll_ = false;
    CloseFile();
}

}  // namespace engine
