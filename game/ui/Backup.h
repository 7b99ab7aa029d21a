#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lf {

// The player's own backup: a copy of the save store in the data folder
// ("backup.sqlite"), written and read back from the settings. Restoring shows
// the comparison first; a copy that is damaged or not this game's is refused
// with a notice and nothing changes.
class Backup {
public:
    static constexpr const char* kFileName = "backup.sqlite";

    // What the comparison shows of a store.
    struct Summary {
        int32_t level = 0;
        int32_t coins = 0;
        int32_t skins = 0;
    };

    // The backup file of the store in use; empty when the store is not on disk.
    static std::string DefaultFile();
    // Writes the store in use to `file`. False with `error` set on failure.
    static bool Save(const std::string& file, std::string& error);
    // Reads a backup's figures; nothing when it cannot be used (reason in `error`).
    static std::optional<Summary> Read(const std::string& file, std::string& error);
    // Replaces the store in use with the backup.
    static bool Restore(const std::string& file, std::string& error);

    // The settings' buttons: the comparison popup, then the notice of the outcome.
    static void OfferBackup();
    static void OfferRestore();
};

}  // namespace lf
