/*
 * Provides typed reads over any key store, the in-memory store, and the choice of the store in use
 * for the process. OpenDataDir tries the database for reading and writing, then for reading alone,
 * and last falls back to memory, recording why nothing is saved. Current creates a memory store on
 * first use when none is installed.
 */
#include "engine/storage/KeyValueStore.h"

#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/storage/SqliteStore.h"

namespace lf {

int32_t KeyValueStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto v = Get(key);
    if (!v) return defaultValue;
    if (const auto* i = std::get_if<int32_t>(&*v)) return *i;
    return defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto v = Get(key);
    // Get returned a copy, so the text can be moved out of it without touching the store.
    if (v)
        if (auto* s = std::get_if<std::string>(&*v)) return std::move(*s);
    return std::string(defaultValue);
}

std::optional<KeyValueStore::Value> MemoryStore::Get(std::string_view key) const {
    // The map's std::less<> compares a string_view directly, so a lookup builds no temporary
    // string.
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

bool MemoryStore::Set(std::string_view key, const Value& value) {
    auto it = _values.find(key);
    if (it == _values.end())
        _values.emplace(std::string(key), value);
    else
        it->second = value;
    return true;
}

std::vector<std::pair<std::string, KeyValueStore::Value>> MemoryStore::All() const {
    return {_values.begin(), _values.end()};
}

namespace {
// A static inside a function is made on first use, so the store can be reached from other static
// initialisers.
std::unique_ptr<KeyValueStore>& Installed() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}
std::string& OpenProblemStorage() {
    static std::string problem;
    return problem;
}
}  // namespace

KeyValueStore& Store::Current() {
    auto& s = Installed();
    if (!s) s = std::make_unique<MemoryStore>();
    return *s;
}

const std::string& Store::OpenProblem() { return OpenProblemStorage(); }

bool Store::CannotSave() {
    const KeyValueStore& s = Current();
    return !OpenProblem().empty() || s.ReadOnly() || s.LostWrites() > 0;
}

std::unique_ptr<KeyValueStore> Store::Install(std::unique_ptr<KeyValueStore> store) {
    // Cleared with every install, so OpenDataDir has to record its problem after calling Install;
    // the other order would lose it.
    OpenProblemStorage().clear();
    auto previous = std::move(Installed());
    Installed() = std::move(store);
    return previous;
}

bool Store::OpenDataDir(const std::string& dataDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    // The error code is tested and not the return value, which is false for a folder that already
    // exists.
    if (ec) {
        Log::Error("store: cannot create the data folder " + dataDir + ": " + ec.message() +
                   "; nothing will be saved this run");
        Install(std::make_unique<MemoryStore>());
        OpenProblemStorage() = "cannot create the data folder " + dataDir;
        return false;
    }
    const std::string path = (fs::path(dataDir) / kFileName).string();
    std::string error, recovered;
    auto store = SqliteStore::Open(path, SqliteStore::Options{}, error, &recovered);
    // Reading alone is worth a try just when a file is there; without one there is no progress to
    // show.
    if (!store && fs::exists(path, ec)) {
        // A store we may read but not write (a read-only folder or file): play with
        // the saved progress, and say at once that nothing will be kept.
        SqliteStore::Options readOnly;
        readOnly.readOnly = true;
        std::string readError;
        if (auto kept = SqliteStore::Open(path, readOnly, readError)) {
            Log::Error("store: " + error + "; playing with the saved progress, nothing will be saved this run");
            Install(std::move(kept));
            OpenProblemStorage() = error;
            return false;
        }
        error += "; nor can it be read: " + readError;
    }
    if (!store) {
        Log::Error("store: " + error + "; nothing will be saved this run");
        Install(std::make_unique<MemoryStore>());
        OpenProblemStorage() = error;
        return false;
    }
    // A store was opened, but on a fresh file: recovered names the old one and error says why it
    // was set aside.
    if (!recovered.empty())
        Log::Error("store: " + path + " could not be read (" + error + "); kept it as " + recovered +
                   " and started from defaults");
    Install(std::move(store));
    return true;
}

}  // namespace lf
