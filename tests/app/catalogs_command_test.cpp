#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/CatalogsCommand.h"
#include "engine/render/TextureCache.h"

namespace lf {
namespace {

namespace fs = std::filesystem;

std::string Read(std::FILE* f) {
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
    fs::path dir = fs::temp_directory_path() / ("lf_catcmd_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(saved + "/catalogs", dir / "catalogs", fs::copy_options::recursive);
    fs::copy(saved + "/loc", dir / "loc", fs::copy_options::recursive);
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

TEST_F(CatalogsCommand, RefusesOtherArguments) {
    EXPECT_EQ(RunCatalogsCommand({}, out, err), 2);
    EXPECT_EQ(RunCatalogsCommand({"fix"}, out, err), 2);
}

}  // namespace
}  // namespace lf
