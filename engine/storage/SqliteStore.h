#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/storage/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace lf {

// The save store on disk: one SQLite database in write-ahead-log mode with one
// table of key, value rows (the value column holds an INTEGER or a TEXT). Every
// write outside a batch is its own transaction, committed before Set returns,
// so a write survives the process being killed right after it; WAL keeps the
// file readable whenever that happens. Every value is read into memory at open
// and reads are served from there. All SQL uses bound parameters.
class SqliteStore final : public KeyValueStore {
public:
    enum class Sync {
        Normal,  // durable against the process dying; an OS crash may lose the last writes
        Full,    // durable against losing power too: an fsync per transaction
    };
    struct Options {
        Sync sync = Sync::Normal;
        // Reads only: nothing is created, changed or moved aside; writes fail.
        bool readOnly = false;
    };

    // Opens or creates the file. A file that is not a readable store is moved aside
    // ("<path>.unreadable-<time>", with its -wal and -shm) and a new one started
    // (not in read-only mode, which reports the fault instead);
    // `recovered` (if given) receives the path it was moved to. Null, with `error`
    // set, only when no database can be created at the path at all.
    static std::unique_ptr<SqliteStore> Open(const std::string& path, Options options, std::string& error,
                                             std::string* recovered = nullptr);
    static std::unique_ptr<SqliteStore> Open(const std::string& path, std::string& error) {
        return Open(path, Options{}, error);
    }
    ~SqliteStore() override;

    std::optional<Value> Get(std::string_view key) const override;
    bool Set(std::string_view key, const Value& value) override;
    std::vector<std::pair<std::string, Value>> All() const override;
    void BeginBatch() override;
    bool EndBatch() override;
    bool Flush() override;
    int LostWrites() const override { return _lostWrites; }
    std::string SaveProblem() const override { return _saveProblem; }
    bool ReadOnly() const override { return _readOnly; }

    const std::string& Path() const { return _path; }

    // Writes a copy of the whole store to `file` with SQLite's online backup,
    // first to a temporary file beside it that is then renamed over it, so the
    // file is either the old one or a complete new copy.
    bool BackupTo(const std::string& file, std::string& error) const;
    // Replaces the whole store with the copy in `file` (one transaction), then
    // rereads it. A file that is not a sound store (not SQLite, damaged, or
    // without our key table) is refused and nothing changes.
    bool RestoreFrom(const std::string& file, std::string& error);
    // Whether `file` is a sound store; its keys into `keys`.
    static bool ReadCopy(const std::string& file, std::map<std::string, Value, std::less<>>& keys, std::string& error);

private:
    SqliteStore(sqlite3* db, std::string path);
    bool Exec(const char* sql, std::string* problem = nullptr);
    // Counts a refused write; the first is logged once, in words the player's support can act on.
    void WriteLost(const std::string& why);
    bool LoadAll(std::string& error);
    bool Prepare(std::string& error);

    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    std::string _path;
    std::map<std::string, Value, std::less<>> _cache;
    int _batchDepth = 0;
    bool _batchFailed = false;
    bool _readOnly = false;
    int _lostWrites = 0;
    std::string _saveProblem;
};

}  // namespace lf
