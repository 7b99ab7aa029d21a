/*
 * Copies the save store to a file beside it and brings it back, with a comparison popup before
 * either step. The offers read the file's figures for the popup and pass it a callback; the
 * copying happens only when that callback runs. Reading doubles as the check that a file can be
 * used, and a restore repeats it before touching the store. Failures travel up as an error string,
 * which the offers log and turn into a notice.
 */
#include "game/ui/Backup.h"

#include <filesystem>
#include <map>

#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/i18n/Localization.h"
#include "engine/scene/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SqliteStore.h"
#include "game/core/Constants.h"
#include "game/core/ResourcesController.h"
#include "game/core/SkinResources.h"
#include "game/ui/BackupPopup.h"
#include "game/ui/PopupController.h"

namespace lf {

namespace {

using Keys = std::map<std::string, KeyValueStore::Value, std::less<>>;

// Null when the current store is of another kind; callers take that to mean there is no file to
// copy.
SqliteStore* DiskStore() { return dynamic_cast<SqliteStore*>(&Store::Current()); }

// A missing key and a value of another type both give the fallback, so a damaged entry can't stop
// the read.
int32_t IntOf(const Keys& keys, const char* key, int32_t fallback) {
    auto it = keys.find(key);
    if (it == keys.end()) return fallback;
    if (const auto* i = std::get_if<int32_t>(&it->second)) return *i;
    return fallback;
}

// The default skin counts even without a key. With four skins, one default, one stored as 1 and
// two without a key, the result is 2.
int32_t OwnedSkins(const Keys& keys, const SkinResources* catalog) {
    if (!catalog) return 0;
    int32_t n = 0;
    for (const SkinData& s : catalog->SkinDatas)
        if (s.SkinName == catalog->skinNameDefault || IntOf(keys, s.Id.c_str(), 0) != 0) n = sat::Add(n, 1);
    return n;
}

void Notice(const std::string& term) {
    if (PopupController* p = PopupController::Instance())
        p->ShowNamed("NotificationPopup", Localization::Get(term), ShowAction::DismissCurrent);
}

}  // namespace

std::string Backup::DefaultFile() {
    SqliteStore* s = DiskStore();
    if (!s) return {};
    // Placed in the folder of the store's own file, so it follows the store if that path changes.
    return (std::filesystem::path(s->Path()).parent_path() / kFileName).string();
}

bool Backup::Save(const std::string& file, std::string& error) {
    SqliteStore* s = DiskStore();
    if (!s) {
        error = "the store is not on disk";
        return false;
    }
    return s->BackupTo(file, error);
}

std::optional<Backup::Summary> Backup::Read(const std::string& file, std::string& error) {
    Keys keys;
    if (!SqliteStore::ReadCopy(file, keys, error)) return std::nullopt;
    // Every store of this game has been through its first start, which writes this key.
    if (keys.find(Constants::LEVELAKVAR) == keys.end()) {
        error = file + ": not a backup of this game";
        return std::nullopt;
    }
    Summary s;
    // Missing figures show as 0 and do not refuse the file.
    s.level = IntOf(keys, Constants::CURRENT_LEVEL, 0);
    s.coins = IntOf(keys, Constants::COIN_TOTAL, 0);
    s.skins = sat::Add(OwnedSkins(keys, ResourcesController::Hero.get()),
                       OwnedSkins(keys, ResourcesController::Princess.get()));
    return s;
}

bool Backup::Restore(const std::string& file, std::string& error) {
    SqliteStore* s = DiskStore();
    if (!s) {
        error = "the store is not on disk";
        return false;
    }
    // Checked again although OfferRestore has read the file already, since it may have changed
    // while the popup was open.
    if (!Read(file, error)) return false;
    return s->RestoreFrom(file, error);
}

void Backup::OfferBackup() {
    PopupController* p = PopupController::Instance();
    const std::string file = DefaultFile();
    if (!p || file.empty()) {
        Notice("BackupPopup_txtUnavailable");
        return;
    }
    std::string error;
    // A missing or unreadable backup is no obstacle here, as it is about to be written: the
    // comparison then shows zeros and the error is dropped.
    Summary old = Read(file, error).value_or(Summary{});
    BackupPopup::Args a;
    a.isBackup = true;
    a.title = Localization::Get("BackupPopup_txtBackup");
    a.message = Localization::Get("BackupPopup_txtAskBackup");
    a.leftTitle = Localization::Get("BackupPopup_txtDevice");
    a.rightTitle = Localization::Get("BackupPopup_txtFile");
    // The server fields carry the backup file's figures in both offers. Only the titles trade
    // sides: the file is on the right here and on the left in OfferRestore.
    a.serverLevel = old.level;
    a.serverCoins = old.coins;
    a.serverSkins = old.skins;
    // The path is captured by value because the callback runs after this function has returned.
    a.save = [file] {
        std::string e;
        if (Save(file, e)) {
            Notice("BackupPopup_txtSaved");
        } else {
            Log::Error("backup: " + e);
            Notice("BackupPopup_txtFailed");
        }
    };
    p->ShowNamed("BackupPopup", a, ShowAction::DismissCurrent);
}

void Backup::OfferRestore() {
    PopupController* p = PopupController::Instance();
    const std::string file = DefaultFile();
    std::string error;
    // An empty path skips the read and leaves the error empty, so the notice appears without a log
    // line.
    std::optional<Summary> copy = file.empty() ? std::nullopt : Read(file, error);
    if (!p || !copy) {
        if (!error.empty()) Log::Warning("backup: " + error);
        Notice("BackupPopup_txtBroken");
        return;
    }
    BackupPopup::Args a;
    a.isBackup = false;
    a.title = Localization::Get("BackupPopup_txtRestore");
    a.message = Localization::Get("BackupPopup_txtAskRestore");
    a.leftTitle = Localization::Get("BackupPopup_txtFile");
    a.rightTitle = Localization::Get("BackupPopup_txtDevice");
    a.serverLevel = copy->level;
    a.serverCoins = copy->coins;
    a.serverSkins = copy->skins;
    a.restore = [file] {
        std::string e;
        if (!Restore(file, e)) {
            Log::Error("backup: " + e);
            Notice("BackupPopup_txtBroken");
            return;
        }
        // Every screen reads the restored values afresh.
        if (World* w = World::Current()) {
            // Popups are dismissed before the reload, and the active scene is then loaded again
            // under its own name.
            if (PopupController* pc = PopupController::Instance()) pc->DismissAll();
            w->LoadSceneAsync(w->activeScene().name());
        }
    };
    p->ShowNamed("BackupPopup", a, ShowAction::DismissCurrent);
}

}  // namespace lf
