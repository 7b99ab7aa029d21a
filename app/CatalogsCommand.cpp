/*
 * Loads the catalogs and term tables and gathers what is wrong with them in one list of faults,
 * which the command prints and turns into an exit status. A start of the game can run the same
 * check and keep the loaded data for itself.
 */
#include "app/CatalogsCommand.h"

#include "engine/i18n/Localization.h"
#include "game/core/CatalogSet.h"
#include "game/core/GameLocalization.h"

namespace lf {

std::vector<std::string> CheckGameData(bool keepForGame) {
    std::vector<std::string> faults;
    auto catalogs = CatalogSet::Load(CatalogSet::DefaultDir(), faults);
    // Load the term tables into a scratch state, leaving the game's untouched.
    auto languages = Localization::Languages();
    // Tables already in memory belong to the running game, so they are then neither reloaded nor
    // cleared.
    if (languages.empty()) {
        auto errors = Localization::LoadFolder(GameLocalization::DefaultDir());
        faults.insert(faults.end(), errors.begin(), errors.end());
        if (!Localization::HasLanguage(GameLocalization::kFallback))
            faults.push_back(GameLocalization::DefaultDir() + ": no term table for the fallback language \"" +
                             GameLocalization::kFallback + "\"");
        // The list already holds the catalog faults, so one bad catalog is enough to drop the term
        // tables too.
        if (keepForGame && faults.empty()) GameLocalization::UseLoadedTables(GameLocalization::DefaultDir());
        else Localization::Clear();
    }
    if (keepForGame && faults.empty() && catalogs) CatalogSet::KeepForNextLoad(CatalogSet::DefaultDir(), std::move(*catalogs));
    return faults;
}

int RunCatalogsCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    if (args.size() != 1 || args[0] != "check") {
        std::fputs("usage: lanternfall catalogs check\n", err);
        return 2;
    }
    auto faults = CheckGameData();
    for (auto& f : faults) std::fprintf(err, "%s\n", f.c_str());
    if (!faults.empty()) return 1;
    std::fprintf(out, "catalogs and term tables load: %zu catalog files in %s\n", CatalogSet::FileNames().size(),
                 CatalogSet::DefaultDir().c_str());
    return 0;
}

}  // namespace lf
