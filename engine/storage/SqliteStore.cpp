/*
 * Keeps the saved keys in an SQLite database with a full copy in memory. Open checks the file,
 * loads the keys into _cache and prepares the write statement; a file that is no usable store is
 * moved aside and a fresh one made. Get and All read the cache, while Set changes the cache first
 * and then the row. Nested batches share one transaction, tracked by _batchDepth. A null _upsert
 * means the store cannot write. BackupTo and RestoreFrom copy whole databases, and a restore has
 * to rebuild both cache and statement.
 */
#include "engine/storage/SqliteStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/base/Log.h"

namespace lf {

namespace {

// Why an open failed: a file that is not a usable store is set aside and replaced;
// anything else (a locked file, a folder without write access) is left alone.
enum class OpenFailure { None, Unreadable, Other };

bool IsUnreadableCode(int rc) {
    // An extended code keeps its primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and
    // 779 & 0xff gives 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_SCHEMA ||
           primary == SQLITE_FORMAT;
}

std::string Describe(sqlite3* db, int rc) {
    std::string msg = sqlite3_errstr(rc);
    if (db) {
        const char* m = sqlite3_errmsg(db);
        // The connection's own message is added when it says more than the general text for the
        // code.
        if (m && msg != m) msg += std::string(" (") + m + ")";
    }
    return msg;
}

// Runs statements without parameters (fixed text only, never built from input).
int ExecFixed(sqlite3* db, const char* sql, std::string* out = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    // A failed prepare leaves stmt null, so there is nothing to finalize on this path.
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        if (out && sqlite3_column_count(stmt) > 0) {
            const unsigned char* t = sqlite3_column_text(stmt, 0);
            // The first column of each row is collected, one row to a line: rows a and b give
            // "a\nb". Callers compare this text with the exact result they expect.
            if (out->size()) *out += "\n";
            *out += t ? reinterpret_cast<const char*>(t) : "";
        }
    sqlite3_finalize(stmt);
    // A finished statement reports SQLITE_DONE, turned into SQLITE_OK here so callers have one
    // success value to test.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string AsidePath(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string base = path + ".unreadable-" + stamp;
    std::string candidate = base;
    std::error_code ec;
    // The stamp is exact to the second, so a further file set aside within that second gets -1,
    // then -2, and does not overwrite the earlier one.
    for (int i = 1; std::filesystem::exists(candidate, ec); ++i) candidate = base + "-" + std::to_string(i);
    return candidate;
}

// "file:" URI of a path, for the open flags only a URI can give.
std::string FileUri(const std::string& path) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        // These characters have a meaning in a URI or cannot stand in one: a path a?b becomes
        // file:a%3Fb, or else the part after the question mark would be read as options. Bytes
        // above 0x7F pass unchanged; the unsigned type keeps them from counting as below 0x20.
        if (c == '%' || c == '?' || c == '#' || c < 0x20) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri;
}

// Opens a store for reading only. A database in write-ahead-log mode needs its -shm file, which a
// read-only folder cannot get: when it is missing, and no -wal holds writes not yet in the file,
// the file alone is the whole store and is opened as immutable (nothing can write through the
// folder anyway).
int OpenForReading(const std::string& path, sqlite3** db) {
    int rc = sqlite3_open_v2(path.c_str(), db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return rc;
    // Opening does not yet read the database, so a small query is run to bring out a missing -shm
    // file. Other errors are left for the caller's first real read.
    rc = sqlite3_exec(*db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    // Without the -shm file SQLite reports that it cannot open or cannot write (to make one).
    if ((rc & 0xff) != SQLITE_CANTOPEN && (rc & 0xff) != SQLITE_READONLY) return SQLITE_OK;
    std::error_code ec;
    const bool pendingLog = std::filesystem::exists(path + "-wal", ec) && std::filesystem::file_size(path + "-wal", ec) > 0;
    if (pendingLog) return SQLITE_OK;  // the caller's first read reports it
    sqlite3_close(*db);
    *db = nullptr;
    // The immutable flag makes SQLite skip locking and the log files, which is right only while
    // nobody changes the file.
    return sqlite3_open_v2((FileUri(path) + "?immutable=1").c_str(), db,
                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
}

// Looks at an existing file without changing a byte of it: it must be a sound
// database holding nothing but our key table. Empty when it is, else why not.
std::string ForeignFileProblem(const std::string& path) {
    std::error_code ec;
    // A missing or empty file is no problem: SQLite treats zero bytes as a new database and Open
    // creates the table in it.
    if (!std::filesystem::exists(path, ec) || std::filesystem::file_size(path, ec) == 0 || ec) return {};
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    std::string problem;
    if (rc == SQLITE_OK) {
        // Waits up to 2 seconds for another connection's lock before giving up.
        sqlite3_busy_timeout(db, 2000);
        std::string check, tables, columns;
        if ((rc = ExecFixed(db, "PRAGMA quick_check", &check)) != SQLITE_OK) {
            // Other errors, such as a lock held too long, are not reported as a problem, because a
            // problem gets the file set aside.
            if (IsUnreadableCode(rc)) problem = "not a readable database: " + Describe(db, rc);
        } else if (check != "ok") {
            problem = "integrity check failed: " + check.substr(0, 200);
        } else if ((rc = ExecFixed(db, "SELECT name FROM sqlite_schema WHERE type IN ('table', 'view') "
                                       "AND name NOT LIKE 'sqlite_%' ORDER BY name",
                                   &tables)) != SQLITE_OK) {
            if (IsUnreadableCode(rc)) problem = "not a readable database: " + Describe(db, rc);
        } else if (!tables.empty() && tables != "kv") {
            problem = "a database of something else (it holds the tables " + tables.substr(0, 120) + ")";
        } else if (tables == "kv" &&
                   ExecFixed(db, "SELECT name FROM pragma_table_info('kv') ORDER BY cid", &columns) == SQLITE_OK &&
                   columns != "key\nvalue") {
            problem = "a database whose kv table is not a key store";
        }
    } else if (IsUnreadableCode(rc)) {
        problem = "not a readable database: " + Describe(db, rc);
    }
    // A failed open can still hand back a connection that must be closed; closing null does
    // nothing.
    sqlite3_close(db);
    return problem;
}

}  // namespace

SqliteStore::SqliteStore(sqlite3* db, std::string path) : _db(db), _path(std::move(path)) {}

SqliteStore::~SqliteStore() {
    if (_batchDepth > 0) {
        // Whatever the nesting, a depth of 1 makes this one EndBatch call the outermost, so it
        // commits.
        _batchDepth = 1;
        EndBatch();
    }
    // The statement goes first, because sqlite3_close refuses a connection that still has one.
    if (_upsert) sqlite3_finalize(_upsert);
    if (_db) sqlite3_close(_db);
}

// Makes one attempt, and a second on a fresh file when the first found the old one unreadable.
// Test the returned pointer for success and not the error text, which is also filled after a
// recovery.
std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, Options options, std::string& error,
                                               std::string* recovered) {
    auto attempt = [&](OpenFailure& failure) -> std::unique_ptr<SqliteStore> {
        // The default for each early return below: unless a step says the file is unreadable, it
        // stays where it is.
        failure = OpenFailure::Other;
        // Checked read-only first: a file that is not ours must be set aside as it is.
        if (!options.readOnly) {
            if (std::string foreign = ForeignFileProblem(path); !foreign.empty()) {
                error = path + ": " + foreign;
                failure = OpenFailure::Unreadable;
                return nullptr;
            }
        }
        sqlite3* db = nullptr;
        int rc = options.readOnly ? OpenForReading(path, &db)
                                  : sqlite3_open_v2(path.c_str(), &db,
                                                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            error = "cannot open " + path + ": " + Describe(db, rc);
            if (IsUnreadableCode(rc)) failure = OpenFailure::Unreadable;
            sqlite3_close(db);
            return nullptr;
        }
        // Another process (the store command next to a running game) may hold a lock briefly.
        sqlite3_busy_timeout(db, 2000);
        // From here the store owns the connection, so each failing return closes it through the
        // destructor.
        std::unique_ptr<SqliteStore> store(new SqliteStore(db, path));
        auto fail = [&](int code, const std::string& what) -> std::unique_ptr<SqliteStore> {
            error = path + ": " + what + ": " + Describe(db, code);
            if (IsUnreadableCode(code)) failure = OpenFailure::Unreadable;
            return nullptr;
        };
        if (options.readOnly) {
            store->_readOnly = true;
            // Prepare is not called for a read-only store; the _upsert left null is what makes Set
            // refuse the write.
            if (!store->LoadAll(error)) {
                error = path + ": " + error;
                return nullptr;
            }
            failure = OpenFailure::None;
            return store;
        }
        std::string mode;
        // Switching the mode can change the file itself, one reason the check of a foreign file
        // had to come before.
        rc = ExecFixed(db, "PRAGMA journal_mode=WAL", &mode);
        if (rc != SQLITE_OK) return fail(rc, "cannot switch to the write-ahead log");
        std::string check;
        // Checked again on the writing connection, since the earlier check lets a file pass when
        // an error such as a lock kept it from being read.
        rc = ExecFixed(db, "PRAGMA quick_check", &check);
        if (rc != SQLITE_OK) return fail(rc, "integrity check failed");
        if (check != "ok") {
            error = path + ": integrity check failed: " + check.substr(0, 200);
            failure = OpenFailure::Unreadable;
            return nullptr;
        }
        // With a write-ahead log, FULL syncs the log at each commit. NORMAL leaves that to
        // checkpoints, so a power cut may drop the latest commits without damaging the database.
        rc = ExecFixed(db, options.sync == Sync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
        if (rc != SQLITE_OK) return fail(rc, "cannot set the sync mode");
        // The value column has no declared type, so SQLite stores what was bound: the text 12
        // stays a text, and LoadAll can tell it from the integer 12.
        rc = ExecFixed(db, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
        if (rc != SQLITE_OK) return fail(rc, "cannot create the key table");
        if (!store->LoadAll(error) || !store->Prepare(error)) {
            // The file is a database but its key table is not ours (wrong columns).
            failure = OpenFailure::Unreadable;
            error = path + ": " + error;
            return nullptr;
        }
        failure = OpenFailure::None;
        return store;
    };

    OpenFailure failure;
    if (auto store = attempt(failure)) return store;
    // A locked file or a folder without write access ends here with the file untouched, as does
    // any failure of a read-only open.
    if (failure != OpenFailure::Unreadable || options.readOnly) return nullptr;

    // Keep the unreadable file (and its log files) for inspection and start a fresh store.
    const std::string reason = error;
    const std::string aside = AsidePath(path);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        error = reason + "; and it could not be moved aside: " + ec.message();
        return nullptr;
    }
    // A log left behind would lie next to the fresh database under the name SQLite looks for.
    // Moved with matching suffixes, it still belongs to the old file and can be opened with it.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (std::filesystem::exists(path + suffix, ignored))
            std::filesystem::rename(path + suffix, aside + suffix, ignored);
    }
    if (recovered) *recovered = aside;
    auto store = attempt(failure);
    if (store) error = reason;  // the caller logs why the old file was set aside
    return store;
}

// Adds the rows to _cache without clearing it, so a caller loading a second time must empty it
// first.
bool SqliteStore::LoadAll(std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(_db, "SELECT key, value FROM kv", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        error = "cannot read the key table: " + Describe(_db, rc);
        return false;
    }
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(stmt, 0);
        if (!k) continue;
        // The length comes from SQLite, so a key with a zero byte inside stays whole.
        std::string key(reinterpret_cast<const char*>(k), static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        switch (sqlite3_column_type(stmt, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(stmt, 1);
                // 2147483647 is kept and 2147483648 is ignored rather than cut down to a wrong
                // number. The continue goes on with the next row; the row itself stays in the
                // file.
                if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
                    Log::Warning("store: key " + key + " holds an integer outside 32 bits; ignored");
                    continue;
                }
                _cache[std::move(key)] = Value{static_cast<int32_t>(v)};
                break;
            }
            case SQLITE_TEXT: {
                const unsigned char* t = sqlite3_column_text(stmt, 1);
                _cache[std::move(key)] = Value{std::string(reinterpret_cast<const char*>(t),
                                                           static_cast<size_t>(sqlite3_column_bytes(stmt, 1)))};
                break;
            }
            default:
                Log::Warning("store: key " + key + " holds neither an integer nor a text; ignored");
                break;
        }
    }
    sqlite3_finalize(stmt);
    // The loop also ends on an error, when the cache may hold just part of the keys, so anything
    // but a completed read fails the load.
    if (rc != SQLITE_DONE) {
        error = "cannot read the key table: " + Describe(_db, rc);
        return false;
    }
    return true;
}

bool SqliteStore::Prepare(std::string& error) {
    // One statement serves new and existing keys: a conflict on the key turns the insert into an
    // update of its value. The persistent flag tells SQLite that the statement will be kept for
    // long.
    int rc = sqlite3_prepare_v3(_db,
                                "INSERT INTO kv (key, value) VALUES (?1, ?2) "
                                "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                                -1, SQLITE_PREPARE_PERSISTENT, &_upsert, nullptr);
    if (rc != SQLITE_OK) {
        error = "cannot prepare the write: " + Describe(_db, rc);
        return false;
    }
    return true;
}

bool SqliteStore::Exec(const char* sql, std::string* problem) {
    int rc = ExecFixed(_db, sql);
    if (rc != SQLITE_OK) {
        // A caller that passes problem reports the failure itself; without it the error is logged
        // here.
        if (problem) *problem = Describe(_db, rc);
        else Log::Error("store: " + _path + ": " + sql + ": " + Describe(_db, rc));
        return false;
    }
    return true;
}

void SqliteStore::WriteLost(const std::string& why) {
    // Each refused write is counted but only the first is logged and remembered: three failures
    // give a count of 3 and one log line.
    if (_lostWrites++ > 0) return;
    _saveProblem = why;
    Log::Error("store: progress cannot be saved to " + _path + " (" + why +
               "); what is played from now on is kept only until the game closes");
}

std::optional<KeyValueStore::Value> SqliteStore::Get(std::string_view key) const {
    auto it = _cache.find(key);
    if (it == _cache.end()) return std::nullopt;
    return it->second;
}

bool SqliteStore::Set(std::string_view key, const Value& value) {
    // The value reads back for the rest of the run even if the disk refuses it.
    auto it = _cache.find(key);
    if (it == _cache.end())
        _cache.emplace(std::string(key), value);
    else
        it->second = value;

    // Checked after the cache was changed, so a store that cannot write still returns the new
    // value.
    if (!_upsert) {
        WriteLost("the file is open for reading only");
        return false;
    }
    // SQLite refuses new bindings on a statement that has been stepped and not reset.
    sqlite3_reset(_upsert);
    sqlite3_clear_bindings(_upsert);
    // The key may lack a closing zero, so its length is passed. SQLITE_TRANSIENT has SQLite take
    // its own copy.
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const auto* i = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(_upsert, 2, *i);
    } else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_text(_upsert, 2, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    const int rc = sqlite3_step(_upsert);
    // Reset at once so that the statement does not stay open between writes; rc still holds the
    // result of the step.
    sqlite3_reset(_upsert);
    if (rc != SQLITE_DONE) {
        // Remembered so that EndBatch returns false even if the commit of the other writes
        // succeeds.
        if (_batchDepth > 0) _batchFailed = true;
        WriteLost(Describe(_db, rc));
        return false;
    }
    return true;
}

std::vector<std::pair<std::string, KeyValueStore::Value>> SqliteStore::All() const {
    return {_cache.begin(), _cache.end()};
}

void SqliteStore::BeginBatch() {
    // Only the outermost call, taking the depth from 0 to 1, begins a transaction; inner calls
    // just count.
    if (_batchDepth++ > 0) return;
    if (!_upsert) return;  // read-only: each write of the batch reports itself
    std::string problem;
    // IMMEDIATE takes the write lock now, so a lock held elsewhere shows here and not at a later
    // write. If it fails, the writes that follow are each tried on their own.
    _batchFailed = !Exec("BEGIN IMMEDIATE", &problem);
    if (_batchFailed) WriteLost(problem);
}

bool SqliteStore::EndBatch() {
    // An EndBatch without a matching BeginBatch changes nothing and returns false.
    if (_batchDepth == 0) return false;
    // An inner end tells whether the batch has gone well so far; nothing is committed until the
    // outermost one.
    if (--_batchDepth > 0) return !_batchFailed;
    // Autocommit is on when no transaction is open, so the end of a batch on a read-only store
    // comes through here as well.
    if (sqlite3_get_autocommit(_db)) {
        // BEGIN failed or the engine rolled the transaction back after an error.
        _batchFailed = false;
        return false;
    }
    std::string problem;
    // The commit keeps the writes that succeeded even when another one failed; the result is then
    // still false.
    if (Exec("COMMIT", &problem)) {
        bool ok = !_batchFailed;
        _batchFailed = false;
        return ok;
    }
    // The writes of the batch are lost: say so once. SQLite may already have rolled
    // back (then a ROLLBACK would only add a second, misleading error).
    WriteLost(problem);
    if (!sqlite3_get_autocommit(_db)) ExecFixed(_db, "ROLLBACK");
    _batchFailed = false;
    return false;
}

bool SqliteStore::Flush() {
    // SQLite cannot run a checkpoint inside a transaction, so an open batch is refused.
    if (_batchDepth > 0) return false;
    return Exec("PRAGMA wal_checkpoint(FULL)");
}

}  // namespace lf

namespace lf {

// Copies into a temporary file and renames it at the end, so an earlier backup of that name stays
// whole until the new one is complete.
bool SqliteStore::BackupTo(const std::string& file, std::string& error) const {
    const std::string tmp = file + ".tmp";
    std::error_code ec;
    std::filesystem::remove(tmp, ec);
    sqlite3* dst = nullptr;
    int rc = sqlite3_open_v2(tmp.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        error = "cannot create " + tmp + ": " + Describe(dst, rc);
        sqlite3_close(dst);
        return false;
    }
    sqlite3_backup* b = sqlite3_backup_init(dst, "main", _db, "main");
    if (!b) {
        // For a backup SQLite leaves the error on the destination connection, which is why dst is
        // asked here and _db in RestoreFrom.
        error = "cannot start the backup: " + Describe(dst, sqlite3_errcode(dst));
        sqlite3_close(dst);
        std::filesystem::remove(tmp, ec);
        return false;
    }
    // The -1 copies all pages in one step, and success is then SQLITE_DONE.
    rc = sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    // The copy takes over the write-ahead-log mode from the source. DELETE mode makes it a single
    // file that needs no -shm file, so it can be read from a read-only folder.
    if (rc == SQLITE_DONE) rc = ExecFixed(dst, "PRAGMA journal_mode=DELETE");
    const bool ok = rc == SQLITE_DONE || rc == SQLITE_OK;
    if (!ok) error = "the backup failed: " + Describe(dst, rc);
    // Closed before the rename, so SQLite no longer has the file open when it gets its final name.
    sqlite3_close(dst);
    if (!ok) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        error = "cannot move the backup into place: " + ec.message();
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

namespace {
// Opens a copy read-only and checks it is whole and holds our key table.
sqlite3* OpenCopy(const std::string& file, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = file + ": no such file";
        return nullptr;
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        error = file + ": " + Describe(db, rc);
        sqlite3_close(db);
        return nullptr;
    }
    std::string check;
    rc = ExecFixed(db, "PRAGMA quick_check", &check);
    if (rc != SQLITE_OK || check != "ok") {
        error = file + ": not a sound store" + (rc != SQLITE_OK ? ": " + Describe(db, rc) : ": " + check.substr(0, 200));
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_stmt* stmt = nullptr;
    // Compiling the query is enough to show that the table and both columns exist; it is not run.
    // Finalizing the null statement of a failed compile does nothing.
    rc = sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &stmt, nullptr);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK) {
        error = file + ": not a store of this game (no key table)";
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}
}  // namespace

bool SqliteStore::ReadCopy(const std::string& file, std::map<std::string, Value, std::less<>>& keys,
                           std::string& error) {
    sqlite3* db = OpenCopy(file, error);
    if (!db) return false;
    // This connection served for the checks alone. The file is opened again through Open, so
    // LoadAll applies the same rules to a copy as to the live store, and the read-only option
    // keeps the file from being set aside.
    sqlite3_close(db);
    Options options;
    options.readOnly = true;
    auto copy = Open(file, options, error);
    if (!copy) return false;
    // Assigned at the very end, so a failure leaves the caller's map as it was.
    keys = copy->_cache;
    return true;
}

bool SqliteStore::RestoreFrom(const std::string& file, std::string& error) {
    // Replacing the database under an open transaction would mix the batch with the restored
    // content, so the restore is refused before the file is opened.
    if (_batchDepth > 0) {
        error = "cannot restore inside a batch";
        return false;
    }
    sqlite3* src = OpenCopy(file, error);
    if (!src) return false;
    // The live database is the destination here, so its whole content is replaced, including keys
    // the copy does not have.
    sqlite3_backup* b = sqlite3_backup_init(_db, "main", src, "main");
    if (!b) {
        error = "cannot start the restore: " + Describe(_db, sqlite3_errcode(_db));
        sqlite3_close(src);
        return false;
    }
    const int rc = sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    sqlite3_close(src);
    if (rc != SQLITE_DONE) {
        error = "the restore failed: " + Describe(_db, rc);
        return false;
    }
    // The statements were prepared against the old schema; the cache holds the old values.
    if (_upsert) {
        sqlite3_finalize(_upsert);
        _upsert = nullptr;
    }
    // Without this, keys missing from the copy would live on in memory after the restore.
    _cache.clear();
    if (!LoadAll(error) || !Prepare(error)) return false;
    // The restored pages bring the copy's journal mode with them, and BackupTo leaves DELETE
    // there, so the log is switched on again. The result is not checked, since the store works in
    // either mode.
    ExecFixed(_db, "PRAGMA journal_mode=WAL");
    return true;
}

}  // namespace lf
