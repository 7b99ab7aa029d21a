/*
 * Inspects, backs up or restores the save store without starting the game. The word count and the
 * second word pick one of four actions. Backup and restore open the store through one path and
 * return there; dump and get share a read-only path below it. Status 2 means wrong usage, 1 a
 * refusal or failure.
 */
#include "app/StoreCommand.h"

#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/app/CommandLine.h"
#include "engine/storage/SqliteStore.h"

namespace lf {

namespace {
// The stored type stays visible: the number 7 prints as 7, the text 7 in quotes. A value that is
// neither int32_t nor string would make std::get throw.
nlohmann::ordered_json ToJson(const KeyValueStore::Value& v) {
    if (const auto* i = std::get_if<int32_t>(&v)) return *i;
    return std::get<std::string>(v);
}

std::string Dump(const nlohmann::ordered_json& j) {
    // Texts from the store may hold anything; invalid UTF-8 is shown replaced, not refused.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
}  // namespace

int RunStoreCommand(const CommandLine& cl, std::FILE* out, std::FILE* err) {
    const auto& w = cl.words;  // w[0] == "store"
    const bool dump = w.size() == 2 && w[1] == "dump";
    const bool get = w.size() == 3 && w[1] == "get";
    const bool backup = w.size() == 3 && w[1] == "backup";
    const bool restore = w.size() == 3 && w[1] == "restore";
    if (!dump && !get && !backup && !restore) {
        std::fputs("usage: lanternfall store dump [--data-dir DIR]\n"
                   "       lanternfall store get KEY [--data-dir DIR]\n"
                   "       lanternfall store backup FILE [--data-dir DIR]\n"
                   "       lanternfall store restore FILE [--data-dir DIR]\n",
                   err);
        return 2;
    }
    const std::string path = (std::filesystem::path(cl.ResolveDataDir()) / Store::kFileName).string();
    if (backup || restore) {
        std::string error;
        if (restore) {
            // Checked before the store is touched: a bad copy changes nothing.
            std::map<std::string, KeyValueStore::Value, std::less<>> keys;
            if (!SqliteStore::ReadCopy(w[2], keys, error)) {
                std::fprintf(err, "lanternfall: refused: %s\n", error.c_str());
                return 1;
            }
            // Being readable is not enough: the copy must also hold this key, whatever its value,
            // or it could replace the save with another program's data.
            if (keys.find("LevelAkvar") == keys.end()) {
                std::fprintf(err, "lanternfall: refused: %s is not a backup of this game\n", w[2].c_str());
                return 1;
            }
        }
        // An error here is not reported on its own; it is left to the open that follows.
        std::error_code dirError;
        std::filesystem::create_directories(cl.ResolveDataDir(), dirError);
        auto store = SqliteStore::Open(path, error);
        if (!store) {
            std::fprintf(err, "lanternfall: cannot open the store: %s\n", error.c_str());
            return 1;
        }
        const bool ok = backup ? store->BackupTo(w[2], error) : store->RestoreFrom(w[2], error);
        if (!ok) {
            std::fprintf(err, "lanternfall: %s\n", error.c_str());
            return 1;
        }
        std::fprintf(out, "%s %s\n", backup ? "backed up to" : "restored from", w[2].c_str());
        return 0;
    }
    std::unique_ptr<SqliteStore> store;
    std::error_code ec;
    // A missing store is not opened, so looking never creates one. `store` then stays null, which
    // dump shows as an empty object and get as a missing key.
    if (std::filesystem::exists(path, ec)) {
        std::string error;
        SqliteStore::Options options;
        options.readOnly = true;
        store = SqliteStore::Open(path, options, error);
        if (!store) {
            std::fprintf(err, "lanternfall: cannot read the store: %s\n", error.c_str());
            return 1;
        }
    }
    if (dump) {
        // Made an object from the start, because a JSON value that never gets a key would print as
        // null instead of {}.
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        if (store)
            for (auto& [key, value] : store->All()) j[key] = ToJson(value);
        std::fprintf(out, "%s\n", Dump(j).c_str());
        return 0;
    }
    const std::string& key = w[2];
    auto value = store ? store->Get(key) : std::nullopt;
    if (!value) {
        // The key goes through JSON too, so quotes and control characters in it are escaped and
        // the message stays on one line.
        std::fprintf(err, "lanternfall: the store has no key %s\n", Dump(nlohmann::ordered_json(key)).c_str());
        return 1;
    }
    std::fprintf(out, "%s\n", Dump(ToJson(*value)).c_str());
    return 0;
}

}  // namespace lf
