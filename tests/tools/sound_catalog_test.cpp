// The sound catalog: one entry per cue, each naming the clip the synthesiser
// renders from the cue's recipe, found where the game's loader looks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "game/core/SoundResources.h"
#include "game/core/SoundType.h"
#include "tools/sound_test_support.h"

namespace lf {
namespace {

const std::string kCatalog = std::string(LF_ASSET_DIR) + "/catalogs/sounds.json";

// Three checks together pin a one-to-one match: an entry with an unknown name fails, a cue counted
// other than once fails, and the total rules out extra entries.
TEST(SoundCatalog, EveryCueHasOneEntryNamingItsRenderedClip) {
    std::ifstream in(kCatalog);
    ASSERT_TRUE(in) << kCatalog;
    nlohmann::json j = nlohmann::json::parse(in);
    ASSERT_TRUE(j.is_array());
    std::map<std::string, int> seen;
    for (auto& e : j) {
        ASSERT_TRUE(e.is_object());
        // Exactly two fields are allowed, so a stray key fails here, while a missing one makes
        // at() throw, which also fails the test.
        EXPECT_EQ(e.size(), 2u) << e.dump();
        const std::string cue = e.at("SoundType").get<std::string>();
        EXPECT_TRUE(SoundTypeFromName(cue).has_value()) << "unknown cue " << cue;
        EXPECT_EQ(e.at("Clip").get<std::string>(), "sounds/" + cue + ".wav");
        seen[cue]++;
    }
    for (int i = 0; i < kSoundTypeCount; ++i) {
        const std::string cue(ToString(static_cast<SoundType>(i)));
        // Indexing the map with an absent cue inserts a zero, so a missing entry is reported as 0
        // and a duplicated one as 2.
        EXPECT_EQ(seen[cue], 1) << "cue " << i << " (" << cue << ") needs exactly one catalog entry";
    }
    EXPECT_EQ(j.size(), static_cast<size_t>(kSoundTypeCount));
}

TEST(SoundCatalog, EveryCueHasARecipeAndEveryRecipeIsACue) {
    std::set<std::string> recipes;
    // Recipes are gathered by file stem into a set, so the two loops below can test both
    // directions: a cue lacking a recipe, and a recipe that no cue uses.
    for (auto& f : std::filesystem::directory_iterator(std::string(LF_ASSET_DIR) + "/sounds"))
        if (f.path().extension() == ".json") recipes.insert(f.path().stem().string());
    for (auto name : kSoundTypeNames) EXPECT_TRUE(recipes.count(std::string(name))) << "no recipe for " << name;
    for (auto& r : recipes) EXPECT_TRUE(SoundTypeFromName(r).has_value()) << "recipe " << r << " is no cue";
}

// The path the game takes: the catalog loader resolves each clip against the
// generated asset folder first.
TEST(SoundCatalog, TheGameLoaderFindsEveryClipInTheGeneratedFolder) {
    auto sounds = SoundResources::Load(kCatalog, std::vector<std::string>{LF_GENERATED_ASSET_DIR, LF_ASSET_DIR});
    ASSERT_TRUE(sounds);
    for (int i = 0; i < kSoundTypeCount; ++i) {
        auto cue = static_cast<SoundType>(i);
        std::string clip = sounds->ClipOf(cue);
        // Comparing as paths rather than strings ignores differences such as doubled separators.
        EXPECT_EQ(std::filesystem::path(clip), std::filesystem::path(soundtest::ClipPath(ToString(cue))))
            << ToString(cue) << " resolves to \"" << clip << "\"";
    }
}

}  // namespace
}  // namespace lf
