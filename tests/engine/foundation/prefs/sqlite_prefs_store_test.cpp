/*
 * Exercises the SQLite-backed preference store against real files in a temporary folder. The tests
 * write through a store, close or abandon it, then open a second store on the same folder and
 * compare what it loads, which separates pending changes from committed ones. Others damage or
 * replace the file beforehand and expect it to be renamed aside, or single rows to be skipped,
 * while the store stays usable. The fixture collects error log messages, so a test can also tell
 * whether a problem was reported.
 */
#include "engine/prefs/sqlite_prefs_store.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/log/log.h"
#include "engine/platform/clock.h"
#include "engine/prefs/prefs.h"
#include "temp_folder.h"

namespace engine {
namespace {

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // the next store opens the file.
    std::ofstream(path, std::ios::binary) << text;
}

// Runs SQL on a store file directly, as another tool would.
void RawSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // An ASSERT leaves only this helper, not the calling test, and it needs a function that
    // returns void.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // SQLite allocates the message and the caller must release it; passing null is allowed when
    // there was no error.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Joins the first column of each row, ending each value with a semicolon, so rows "real" and
// "integer" give "real;integer;". SQL NULL is written as the word NULL, and a failed open or
// prepare gives an empty string.
std::string RawQuery(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                const auto* text = sqlite3_column_text(stmt, 0);
                result += text ? reinterpret_cast<const char*>(text) : "NULL";
                result += ';';
            }
        }
        // The statement has to be finalized before the close, because sqlite3_close refuses a
        // connection with statements left. Finalizing null does nothing.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

class PrefsSqliteStore : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this, so TearDown must remove it before the fixture is destroyed. Only
        // messages at Error level are kept.
        sink_ = Log::AddCaptureSink([this](const LogRecord& r) {
            if (r.level == LogLevel::Error) errors_.push_back(r.message);
        });
    }
    void TearDown() override {
        Log::RemoveCaptureSink(sink_);
        // The installed store and the clock are global; left in place they would carry over into
        // the next test.
        Prefs::Install(nullptr);
        Clock::UseSystem();
    }

    std::filesystem::path File() const { return folder_.path() / "prefs.db"; }
    // Lists what was renamed aside, sorted because directory order is unspecified. A companion
    // such as "-wal" shares the prefix and is counted too.
    std::vector<std::filesystem::path> SetAsideFiles() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
            // rfind with position 0 can match only at the start, so this is a prefix test.
            if (entry.path().filename().string().rfind("prefs.db.damaged-", 0) == 0) found.push_back(entry.path());
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    testing_support::TempFolder folder_;
    std::vector<std::string> errors_;
    Log::SinkId sink_ = 0;
};

TEST_F(PrefsSqliteStore, ValuesSurviveCloseAndReopenWithTheirTypes) {
    // Far longer than one database page, so the value has to spread over many of them.
    const std::string longText(300'000, 'x');
    const std::string unicode = "h\xC3\xA9llo \xE2\x82\xAC \xF0\x9F\x8E\xB2 \xE4\xB8\xAD\xE6\x96\x87";
    // The explicit length keeps the embedded NUL; without it the string would end after "a".
    const std::string withNul("a\0b", 3);
    {
        auto store = SqlitePrefsStore::Open(folder_.path());
        ASSERT_TRUE(store->IsPersistent());
        store->Set("int", int32_t{-42});
        store->Set("min", std::numeric_limits<int32_t>::min());
        store->Set("max", std::numeric_limits<int32_t>::max());
        store->Set("float", 0.1f);
        // SQLite turns a bound NaN into NULL, so getting a NaN back takes special care in the
        // store.
        store->Set("nan", std::numeric_limits<float>::quiet_NaN());
        store->Set("long", longText);
        store->Set(unicode, unicode);
        store->Set("nul", withNul);
        store->Set("empty", std::string());
        store->Commit();
        EXPECT_FALSE(store->HasPendingChanges());
    }
    auto store = SqlitePrefsStore::Open(folder_.path());
    EXPECT_EQ(store->Get("int"), PrefValue{int32_t{-42}});
    EXPECT_EQ(store->Get("min"), PrefValue{std::numeric_limits<int32_t>::min()});
    EXPECT_EQ(store->Get("max"), PrefValue{std::numeric_limits<int32_t>::max()});
    EXPECT_EQ(store->Get("float"), PrefValue{0.1f});
    ASSERT_TRUE(store->Get("nan").has_value());
    // NaN is not equal to itself, so a plain comparison would fail even for a correct value.
    EXPECT_TRUE(std::isnan(std::get<float>(*store->Get("nan"))));
    EXPECT_EQ(store->Get("long"), PrefValue{longText});
    EXPECT_EQ(store->Get(unicode), PrefValue{unicode});
    EXPECT_EQ(store->Get("nul"), PrefValue{withNul});
    EXPECT_EQ(store->Get("empty"), PrefValue{std::string()});
    EXPECT_EQ(store->Entries().size(), 9u);
    EXPECT_TRUE(errors_.empty());
    // Closes the store before another connection inspects the file.
    store.reset();

    // Numbers are stored typed, in a WAL-journalled file.
    EXPECT_EQ(RawQuery(File(), "SELECT typeof(value) FROM prefs WHERE key IN ('int', 'float') ORDER BY key"),
              "real;integer;");
    // WAL mode is recorded in the database file, so a new connection that never asked for it still
    // reports it.
    EXPECT_EQ(RawQuery(File(), "PRAGMA journal_mode"), "wal;");
}

TEST_F(PrefsSqliteStore, ReadingAnotherTypeGivesTheDefaultAfterReopenToo) {
    Prefs::Install(SqlitePrefsStore::Open(folder_.path()));
    Prefs::SetString("k", "text");
    Prefs::SetInt("n", 5);
    Prefs::SetFloat("n", 2.5f);  // another type replaces the entry
    // A value of another type is not converted: "k" holds text, so the caller's 7 comes back.
    EXPECT_EQ(Prefs::GetInt("k", 7), 7);
    EXPECT_EQ(Prefs::GetFloat("k", 1.5f), 1.5f);
    EXPECT_EQ(Prefs::GetInt("n", 9), 9);
    EXPECT_EQ(Prefs::GetFloat("n"), 2.5f);
    Prefs::Save();
    // The argument is evaluated first, so the new store opens before Install is called. It sees
    // the values because Save has committed them.
    Prefs::Install(SqlitePrefsStore::Open(folder_.path()));
    EXPECT_EQ(Prefs::GetInt("k", 7), 7);
    EXPECT_EQ(Prefs::GetString("k"), "text");
    EXPECT_EQ(Prefs::GetInt("n", 9), 9);
    EXPECT_EQ(Prefs::GetFloat("n"), 2.5f);
}

TEST_F(PrefsSqliteStore, AKillLosesOnlyTheChangesSinceTheLastCommit) {
    {
        auto store = SqlitePrefsStore::Open(folder_.path());
        store->Set("a", int32_t{1});
        store->Set("c", std::string("keep"));
        store->Commit();
        store->Set("a", int32_t{2});
        store->Set("b", int32_t{3});
        store->Delete("c");
        EXPECT_TRUE(store->HasPendingChanges());
        EXPECT_EQ(store->Get("a"), PrefValue{int32_t{2}});  // visible before any commit
        EXPECT_FALSE(store->Get("c").has_value());
        // Stands for the kill. Leaving the scope without it would be a normal close, which commits
        // what is pending.
        store->Abandon();
    }
    auto store = SqlitePrefsStore::Open(folder_.path());
    EXPECT_EQ(store->Get("a"), PrefValue{int32_t{1}});
    EXPECT_FALSE(store->Get("b").has_value());
    EXPECT_EQ(store->Get("c"), PrefValue{std::string("keep")});
}

TEST_F(PrefsSqliteStore, CommittedChangesSurviveAKillWhileTheFileIsOpen) {
    auto store = SqlitePrefsStore::Open(folder_.path());
    store->Set("committed", int32_t{1});
    store->Commit();
    store->Set("pending", int32_t{2});
    // The files as a kill would leave them: the connection is still open and
    // the commit may sit only in the -wal file.
    const auto copy = folder_.path() / "after-kill";
    std::filesystem::create_directories(copy);
    for (const char* name : {"prefs.db", "prefs.db-wal", "prefs.db-shm"}) {
        // SQLite creates the -wal and -shm files as needed, so they are copied only if present.
        if (std::filesystem::exists(folder_.path() / name)) {
            std::filesystem::copy_file(folder_.path() / name, copy / name);
        }
    }
    auto reopened = SqlitePrefsStore::Open(copy);
    const std::map<std::string, PrefValue> expected{{"committed", int32_t{1}}};
    EXPECT_EQ(reopened->Entries(), expected);
    // A file left by a kill must not be mistaken for a damaged one.
    EXPECT_FALSE(reopened->SetAsidePath().has_value());
}

TEST_F(PrefsSqliteStore, CorruptPagesFailTheIntegrityCheckAndAreSetAside) {
    {
        auto store = SqlitePrefsStore::Open(folder_.path());
        // 400 values of 100 bytes are at least 40,000 bytes, well over the three pages of 4096
        // (12,288 bytes) asserted below. Leaving the scope commits them.
        for (int i = 0; i < 400; ++i) store->Set("key" + std::to_string(i), std::string(100, 'v'));
    }
    ASSERT_GT(std::filesystem::file_size(File()), 3u * 4096u);
    {
        std::fstream f(File(), std::ios::binary | std::ios::in | std::ios::out);
        // With 4096-byte pages this is the start of the second page. The header in the first page
        // stays intact, so the file still looks like a database and the damage shows only when its
        // pages are checked.
        f.seekp(4096);
        const std::string junk(2048, '\x5A');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    auto store = SqlitePrefsStore::Open(folder_.path());
    EXPECT_TRUE(store->Entries().empty());
    ASSERT_TRUE(store->SetAsidePath().has_value());
    EXPECT_TRUE(std::filesystem::exists(*store->SetAsidePath()));
    EXPECT_TRUE(store->IsPersistent());
}

TEST_F(PrefsSqliteStore, DeletionsAndClearingAreCommittedInOrder) {
    {
        auto store = SqlitePrefsStore::Open(folder_.path());
        store->Set("old1", int32_t{1});
        store->Set("old2", int32_t{2});
        store->Set("gone", int32_t{3});
        store->Commit();
        store->Delete("gone");
        store->Commit();
        // The order matters: writing "new" before the clearing would lose it, and skipping the
        // clearing would bring back "old1" and "old2".
        store->DeleteAll();
        store->Set("new", 4.0f);
        // Closing normally (quit) commits what is pending.
    }
    auto store = SqlitePrefsStore::Open(folder_.path());
    const std::map<std::string, PrefValue> expected{{"new", 4.0f}};
    EXPECT_EQ(store->Entries(), expected);
}

TEST_F(PrefsSqliteStore, GarbageFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::string garbage = "this is not a database, just some bytes\n";
    WriteFile(File(), garbage);
    WriteFile(folder_.path() / "prefs.db-wal", "wal bytes");
    // A fixed time makes the name of the set-aside file predictable: 2024-03-05 06:07:08.900
    // becomes 20240305-060708, with the milliseconds dropped.
    Clock::SetManual(ToUnixMilliseconds({2024, 3, 5, 6, 7, 8, 900}));

    auto store = SqlitePrefsStore::Open(folder_.path());
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_TRUE(store->Entries().empty());
    const auto aside = folder_.path() / "prefs.db.damaged-20240305-060708";
    EXPECT_EQ(store->SetAsidePath(), aside);
    EXPECT_EQ(ReadFile(aside), garbage);
    // The -wal file moves along with its database and keeps its suffix after the new name. Left
    // behind, it would sit beside the new store's file.
    EXPECT_EQ(ReadFile(folder_.path() / "prefs.db.damaged-20240305-060708-wal"), "wal bytes");
    EXPECT_FALSE(errors_.empty());

    store->Set("fresh", int32_t{1});
    store->Commit();
    store.reset();
    // The temporary store is closed at the end of this statement, before the file is overwritten
    // below.
    EXPECT_EQ(SqlitePrefsStore::Open(folder_.path())->Get("fresh"), PrefValue{int32_t{1}});

    // A second damaged file in the same second does not overwrite the first.
    WriteFile(File(), "more garbage, longer than a header would need to be.........................");
    auto again = SqlitePrefsStore::Open(folder_.path());
    EXPECT_EQ(again->SetAsidePath(), folder_.path() / "prefs.db.damaged-20240305-060708-2");
    EXPECT_EQ(ReadFile(aside), garbage);
    EXPECT_EQ(SetAsideFiles().size(), 3u);  // two stores and one -wal
}

TEST_F(PrefsSqliteStore, DatabaseOfAnotherShapeIsSetAside) {
    // Valid databases that are not preference stores: a foreign table alone, a prefs table with
    // other columns, and the expected table with an extra one beside it.
    for (const char* schema : {"CREATE TABLE other (x); INSERT INTO other VALUES (1);",
                               "CREATE TABLE prefs (name TEXT, data);",
                               "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER, value); CREATE TABLE extra (y);"}) {
        SCOPED_TRACE(schema);
        // Clears the previous round's file so that the count below is exactly 1.
        for (const auto& f : SetAsideFiles()) std::filesystem::remove(f);
        RawSql(File(), schema);
        auto store = SqlitePrefsStore::Open(folder_.path());
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_TRUE(store->Entries().empty());
        EXPECT_EQ(SetAsideFiles().size(), 1u);
        // The store must let go of the file before it is removed, so that the next schema starts
        // from a new one.
        store.reset();
        std::filesystem::remove(File());
    }
}

// Damage to rows is handled row by row. Type 0 holds an integer, 1 a float and 2 a string; the
// value column has no declared type, so SQLite keeps '12' as text and 3 as an integer. 4294967296
// is 2 to the power 32, too large for int32_t, while the whole number 3 is accepted as a float.
TEST_F(PrefsSqliteStore, DamagedEntriesAreSkippedAndTheRestLoads) {
    RawSql(File(),
           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
           "INSERT INTO prefs VALUES ('good', 0, 12);"
           "INSERT INTO prefs VALUES ('textInt', 0, '12');"
           "INSERT INTO prefs VALUES ('hugeInt', 0, 4294967296);"
           "INSERT INTO prefs VALUES ('unknownType', 9, 1);"
           "INSERT INTO prefs VALUES ('numberString', 2, 5);"
           "INSERT INTO prefs VALUES ('', 0, 1);"
           "INSERT INTO prefs VALUES ('wholeFloat', 1, 3);");
    auto store = SqlitePrefsStore::Open(folder_.path());
    const std::map<std::string, PrefValue> expected{{"good", int32_t{12}}, {"wholeFloat", 3.0f}};
    EXPECT_EQ(store->Entries(), expected);
    // Seven rows go in and two load, so each of the other five logs one error.
    EXPECT_EQ(errors_.size(), 5u);
    EXPECT_TRUE(SetAsideFiles().empty());
}

TEST_F(PrefsSqliteStore, UnusableDataFolderFallsBackToMemory) {
    WriteFile(folder_.path() / "plain-file", "x");
    // A folder cannot be created below a plain file, so there is nowhere to put a database.
    auto store = SqlitePrefsStore::Open(folder_.path() / "plain-file" / "data");
    EXPECT_FALSE(store->IsPersistent());
    store->Set("k", int32_t{1});
    store->Commit();
    EXPECT_EQ(store->Get("k"), PrefValue{int32_t{1}});
    // Commit clears the pending state in memory mode too, though nothing reaches the disk.
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_FALSE(errors_.empty());
}

}  // namespace
}  // namespace engine
