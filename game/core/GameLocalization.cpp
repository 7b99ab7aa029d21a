/*
 * Connects the localisation engine to the game's asset folder, save store and number labels. Init
 * loads the term tables and picks the starting language only when no tables are present, then
 * binds the store and the number formatter on each call.
 */
#include "game/core/GameLocalization.h"

#include "engine/base/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/render/NumberFormat.h"
#include "engine/render/TextureCache.h"
#include "game/core/Data.h"

namespace lf {

std::string GameLocalization::DefaultDir() { return TextureCache::AssetDir() + "/loc"; }

void GameLocalization::Init() { Init(DefaultDir()); }

void GameLocalization::UseLoadedTables(const std::string& locDir) {
    Localization::SetFallbackLanguage(kFallback);
    // A missing fallback table is only logged; the set-up goes on and the system's language is
    // still selected.
    if (!Localization::HasLanguage(kFallback))
        Log::Error("localisation: no " + std::string(kFallback) + ".json in " + locDir + "; missing terms will show their keys");
    Localization::SetCurrentLanguage(Localization::SystemLanguage());
}

void GameLocalization::Init(const std::string& locDir) {
    // A repeated Init skips this block, so it does not reset the current language to the system's.
    if (Localization::Languages().empty()) {
        for (auto& e : Localization::LoadFolder(locDir)) Log::Error(e);
        UseLoadedTables(locDir);
    }
    Localization::SetLanguageStore({[] { return Data::GetString(CURRENT_LANGUAGE, ""); },
                                    [](const std::string& code) { Data::SetString(CURRENT_LANGUAGE, code); }});
    NumberFormat::SetFormatter([](int64_t value) { return Localization::FormatNumber(value); });
}

}  // namespace lf
