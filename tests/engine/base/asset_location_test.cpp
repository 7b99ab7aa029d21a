/*
 * Builds small folder trees under /tmp and checks which folders AssetLocation::Locate settles on.
 * MakeAssets lays out a candidate folder, a test calls Locate with an option string and the path
 * of a pretend binary, and Dir and GeneratedDir then tell the outcome. The located folders and the
 * LANTERNFALL_ASSETS variable belong to the whole process, so SetUp saves them and unsets the
 * variable, and TearDown puts both back. A test that sets the variable must do so after SetUp and
 * before its call to Locate.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/base/AssetLocation.h"

namespace lf {
namespace {

namespace fs = std::filesystem;

// A scratch tree standing for an installed game: <root>/bin/lanternfall and, when asked for,
// <root>/share/lanternfall with its catalogs (and rendered clips).
class AssetLocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so the template has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/lf_assets_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = fs::path(tmpl);
        fs::create_directories(root / "bin");
        exe = (root / "bin" / "lanternfall").string();
        std::ofstream(exe) << "";
        // Copied into a string at once, because the pointer from getenv may not survive the
        // unsetenv that follows.
        if (const char* e = std::getenv("LANTERNFALL_ASSETS")) savedEnv = e;
        ::unsetenv("LANTERNFALL_ASSETS");
        savedDir = AssetLocation::Dir();
        savedGenerated = AssetLocation::GeneratedDir();
    }
    void TearDown() override {
        AssetLocation::Set(savedDir, savedGenerated);
        if (savedEnv) ::setenv("LANTERNFALL_ASSETS", savedEnv->c_str(), 1);
        else ::unsetenv("LANTERNFALL_ASSETS");
        // With an error code remove_all reports a failure instead of throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // An asset folder at `dir`; with `clips` it also holds a rendered sound, as an installed one does.
    static std::string MakeAssets(const fs::path& dir, bool clips) {
        fs::create_directories(dir / "catalogs");
        std::ofstream(dir / "catalogs" / "config.json") << "{}";
        if (clips) {
            fs::create_directories(dir / "sounds");
            std::ofstream(dir / "sounds" / "Win.wav") << "RIFF";
        }
        // Links in the path are resolved, so that the string can be compared directly with what
        // Dir() returns, even where /tmp is itself a link.
        return fs::weakly_canonical(dir).string();
    }

    fs::path root;
    std::string exe;
    // Empty means the variable was not set at all, which TearDown must tell apart from a variable
    // set to an empty text.
    std::optional<std::string> savedEnv;
    std::string savedDir, savedGenerated;
};

TEST_F(AssetLocationTest, AnInstalledTreeBesideTheBinaryHoldsBothFolders) {
    const std::string installed = MakeAssets(root / "share" / "lanternfall", true);
    std::string error;
    ASSERT_TRUE(AssetLocation::Locate("", exe, error)) << error;
    EXPECT_EQ(AssetLocation::Dir(), installed);
    EXPECT_EQ(AssetLocation::GeneratedDir(), installed);
}

TEST_F(AssetLocationTest, WithoutAnInstalledTreeTheBuildsOwnFoldersServe) {
    std::string error;
    ASSERT_TRUE(AssetLocation::Locate("", exe, error)) << error;
    EXPECT_EQ(AssetLocation::Dir(), LF_ASSET_DIR);
    EXPECT_EQ(AssetLocation::GeneratedDir(), LF_GENERATED_ASSET_DIR);
}

TEST_F(AssetLocationTest, AShareFolderWithoutTheCatalogsIsNotTakenForTheAssets) {
    // The folder exists at the right place but has only levels, so its mere presence must not be
    // enough.
    fs::create_directories(root / "share" / "lanternfall" / "levels");
    std::string error;
    ASSERT_TRUE(AssetLocation::Locate("", exe, error)) << error;
    EXPECT_EQ(AssetLocation::Dir(), LF_ASSET_DIR);
}

TEST_F(AssetLocationTest, TheOptionWinsOverTheEnvironmentWhichWinsOverTheInstalledTree) {
    MakeAssets(root / "share" / "lanternfall", true);
    const std::string fromEnv = MakeAssets(root / "env", true);
    // All three candidates are complete, so only their order of precedence can decide between
    // them.
    const std::string fromOption = MakeAssets(root / "option", true);
    ::setenv("LANTERNFALL_ASSETS", fromEnv.c_str(), 1);
    std::string error;
    ASSERT_TRUE(AssetLocation::Locate("", exe, error)) << error;
    EXPECT_EQ(AssetLocation::Dir(), fromEnv);
    ASSERT_TRUE(AssetLocation::Locate(fromOption, exe, error)) << error;
    EXPECT_EQ(AssetLocation::Dir(), fromOption);
}

TEST_F(AssetLocationTest, ANamedSourceFolderWithoutClipsPlaysTheBuildsRenderedClips) {
    const std::string recipesOnly = MakeAssets(root / "src", false);
    std::string error;
    ASSERT_TRUE(AssetLocation::Locate(recipesOnly, exe, error)) << error;
    EXPECT_EQ(AssetLocation::Dir(), recipesOnly);
    EXPECT_EQ(AssetLocation::GeneratedDir(), LF_GENERATED_ASSET_DIR);
}

// A folder named by the player that holds no assets is an error, not a silent fallback.
TEST_F(AssetLocationTest, ANamedFolderWithoutAssetsIsRefusedAndChangesNothing) {
    const std::string installed = MakeAssets(root / "share" / "lanternfall", true);
    // Marker values that no candidate in the scratch tree could produce: finding them at the end
    // shows that neither refused call touched either folder.
    AssetLocation::Set("/before", "/before-clips");
    std::string error;
    EXPECT_FALSE(AssetLocation::Locate((root / "missing").string(), exe, error));
    EXPECT_NE(error.find("--assets"), std::string::npos) << error;
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    ::setenv("LANTERNFALL_ASSETS", (root / "bin").c_str(), 1);
    // Emptied so that the second message is judged alone. The bin folder does exist, but it has no
    // catalogs and is refused as well.
    error.clear();
    EXPECT_FALSE(AssetLocation::Locate("", exe, error));
    EXPECT_NE(error.find("LANTERNFALL_ASSETS"), std::string::npos) << error;
    EXPECT_EQ(AssetLocation::Dir(), "/before");
    EXPECT_EQ(AssetLocation::GeneratedDir(), "/before-clips");
}

}  // namespace
}  // namespace lf
