// Every catalog reader on the same bytes: each accepts them or throws a CatalogError naming the file.
#include <cstdlib>

#include "game/core/AchievementResources.h"
#include "game/core/CatalogReader.h"
#include "game/core/ConfigResources.h"
#include "game/core/ContentResources.h"
#include "game/core/CountryResources.h"
#include "game/core/DailyQuestResources.h"
#include "game/core/DailyRewardEventResources.h"
#include "game/core/DailyRewardResources.h"
#include "game/core/LibraryResources.h"
#include "game/core/LuckySpinResources.h"
#include "game/core/QuestResources.h"
#include "game/core/SkinResources.h"
#include "game/core/SoundResources.h"
#include "game/core/UniverseResources.h"
#include "tests/fuzz/FuzzInput.h"

namespace {
// Runs one loader on the file and discards what it returns. CatalogError is the one exception type
// caught here, so anything else a loader throws leaves the fuzz target uncaught and ends the run
// as a crash.
template <class Load>
void Try(const std::string& path, Load load) {
    try {
        (void)load(path);
    } catch (const lf::CatalogError& e) {
        // A refusal must contain the path it was given; a message without it counts as a failure
        // even though the exception type is right.
        if (std::string(e.what()).find(path) == std::string::npos) std::abort();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The bytes are written once, and each loader below opens that same path for itself, so one
    // input exercises them all in turn.
    const std::string& path = lf::fuzz::WriteInput(data, size);
    Try(path, [](const std::string& p) { return lf::SkinResources::Load(p); });
    Try(path, [](const std::string& p) { return lf::UniverseResources::Load(p); });
    Try(path, [](const std::string& p) { return lf::LibraryResources::Load(p); });
    Try(path, [](const std::string& p) { return lf::CountryResources::Load(p); });
    Try(path, [](const std::string& p) { return lf::ConfigResources::Load(p); });
    Try(path, [](const std::string& p) { return lf::QuestResources::Load(p); });
    Try(path, [](const std::string& p) { return lf::AchievementResources::Load(p); });
    Try(path, [](const std::string& p) { return lf::DailyQuestResources::Load(p); });
    Try(path, [](const std::string& p) { return lf::DailyRewardResources::Load(p); });
    Try(path, [](const std::string& p) { return lf::DailyRewardEventResources::Load(p); });
    Try(path, [](const std::string& p) { return lf::LuckySpinResources::Load(p); });
    // This loader takes a second argument, a list of strings, which is left empty here so that the
    // outcome depends on the fuzzed file alone.
    Try(path, [](const std::string& p) { return lf::SoundResources::Load(p, std::vector<std::string>{}); });
    Try(path, [](const std::string& p) { return lf::ContentResources::Load(p); });
    return 0;
}
