/*
 * Runs the catalogs command, and the loading behind it, on the shipped data and on damaged copies
 * in a temporary folder. The asset directory is one setting for the whole process: a test that
 * needs bad data copies the catalogs and term tables, points the setting at the copy, and the
 * fixture puts the old path back. The later tests follow a checked catalog set as it is handed to
 * the next load. That set is global state too, so they use it up before they end.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/CatalogsCommand.h"
#include "engine/i18n/Localization.h"
#include "engine/render/TextureCache.h"
#include "game/core/CatalogSet.h"
#include "game/core/SkinResources.h"

namespace lf {
namespace {

namespace fs = std::filesystem;

std::string Read(std::FILE* f) {
    // The command leaves the stream at its end, and C wants a repositioning between writing and
    // reading the same stream.
    std::rewind(f);
    std::string s;
    char buf[512];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    return s;
}

class CatalogsCommand : public ::testing::Test {
protected:
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    std::string saved = TextureCache::AssetDir();
    // Cleanup sits in the destructor, so it also runs when an ASSERT leaves a test body early.
    ~CatalogsCommand() override {
        std::fclose(out);
        std::fclose(err);
        TextureCache::SetAssetDir(saved);
    }
};

TEST_F(CatalogsCommand, ShippedDataPasses) {
    EXPECT_EQ(RunCatalogsCommand({"check"}, out, err), 0) << Read(err);
    EXPECT_NE(Read(out).find("load"), std::string::npos);
}

TEST_F(CatalogsCommand, ABrokenFileIsNamedWithItsFieldAndFails) {
    // The process id keeps test processes running side by side out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("lf_catcmd_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(saved + "/catalogs", dir / "catalogs", fs::copy_options::recursive);
    fs::copy(saved + "/loc", dir / "loc", fs::copy_options::recursive);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // command runs. The two broken files lie in different folders and both must be reported by one
    // run, so the check may not stop at the first error.
    std::ofstream(dir / "catalogs" / "config.json", std::ios::trunc)
        << R"({"MaxLevelCanReach": 228, "MaxLevelWithOutTutorial": "many"})";
    std::ofstream(dir / "loc" / "de.json", std::ios::trunc) << R"({"code":"de","name":"Deutsch","locale":"de_DE","terms":{"A":1}})";
    TextureCache::SetAssetDir(dir.string());
    EXPECT_EQ(RunCatalogsCommand({"check"}, out, err), 1);
    std::string text = Read(err);
    EXPECT_NE(text.find("config.json: MaxLevelWithOutTutorial: expected an integer"), std::string::npos) << text;
    EXPECT_NE(text.find("de.json: terms.A: expected text"), std::string::npos) << text;
    fs::remove_all(dir);
}

// The game's start checks its data and hands the result on; a plain check leaves no trace. A
// catalog broken after the check shows which: the handed-on set is the one checked, once.
class CheckForTheGame : public CatalogsCommand, public ::testing::WithParamInterface<bool> {};

TEST_P(CheckForTheGame, HandsTheCheckedCatalogsAndTermTablesOnOnlyWhenAsked) {
    const bool keep = GetParam();
    fs::path dir = fs::temp_directory_path() / ("lf_catkeep_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(saved + "/catalogs", dir / "catalogs", fs::copy_options::recursive);
    fs::copy(saved + "/loc", dir / "loc", fs::copy_options::recursive);
    TextureCache::SetAssetDir(dir.string());
    // Term tables left by an earlier test would make HasLanguage true even for a plain check.
    Localization::Clear();
    ASSERT_TRUE(CheckGameData(keep).empty());
    EXPECT_EQ(Localization::HasLanguage("en"), keep);
    if (keep) {
        EXPECT_EQ(Localization::FallbackLanguage(), "en");
    }
    std::ofstream(dir / "catalogs" / "config.json", std::ios::trunc) << R"({"MaxLevelCanReach": "broken"})";
    std::vector<std::string> errors;
    auto afterCheck = CatalogSet::Load(CatalogSet::DefaultDir(), errors);
    // With keep the load is answered from memory and succeeds despite the broken file; without it
    // the file is read and the load fails.
    EXPECT_EQ(afterCheck.has_value(), keep);
    if (afterCheck) {
        EXPECT_TRUE(afterCheck->hero && afterCheck->config && afterCheck->content);
    }
    errors.clear();
    EXPECT_FALSE(CatalogSet::Load(CatalogSet::DefaultDir(), errors)) << "handed on once; this load reads the files";
    EXPECT_FALSE(errors.empty());
    Localization::Clear();
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(KeepOrNot, CheckForTheGame, ::testing::Bool());

TEST_F(CatalogsCommand, AKeptSetIsTakenOnlyByALoadOfItsOwnFolder) {
    std::vector<std::string> errors;
    auto set = CatalogSet::Load(CatalogSet::DefaultDir(), errors);
    ASSERT_TRUE(set) << (errors.empty() ? "" : errors[0]);
    // Taken before the set is moved from. The later comparisons are of identity, not content: two
    // loads of the same files give different hero objects.
    const auto hero = set->hero;
    CatalogSet::KeepForNextLoad(CatalogSet::DefaultDir(), std::move(*set));
    // This load must also leave the kept set in place, since the next one still takes it.
    EXPECT_FALSE(CatalogSet::Load(saved + "/no_such_folder", errors)) << "another folder reads its own files";
    errors.clear();
    auto taken = CatalogSet::Load(CatalogSet::DefaultDir(), errors);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->hero, hero);
    auto fresh = CatalogSet::Load(CatalogSet::DefaultDir(), errors);
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh->hero, hero);
}

TEST_F(CatalogsCommand, RefusesOtherArguments) {
    EXPECT_EQ(RunCatalogsCommand({}, out, err), 2);
    EXPECT_EQ(RunCatalogsCommand({"fix"}, out, err), 2);
}

}  // namespace
}  // namespace lf
