/*
 * Checks when Store reports that progress cannot be saved: after a refused write, after a data
 * folder fails to open, and at once for a store opened read-only. The installed store and the log
 * sink are shared by the whole process, so the fixture puts both back after each test. Installing
 * a working store ends the problem.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SqliteStore.h"

namespace lf {
namespace {

namespace fs = std::filesystem;

// A store whose every write the disk refuses, as a full disk does.
class RefusingStore final : public KeyValueStore {
public:
    std::optional<Value> Get(std::string_view) const override { return std::nullopt; }
    bool Set(std::string_view, const Value&) override {
        ++_lost;
        return false;
    }
    std::vector<std::pair<std::string, Value>> All() const override { return {}; }
    int LostWrites() const override { return _lost; }

private:
    int _lost = 0;
};

class CannotSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X characters in place.
        char tmpl[] = "/tmp/lf_cannot_save_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        previousSink = Log::SetSink([](Log::Level, std::string_view) {});
    }
    void TearDown() override {
        // Lets go of the installed store before its folder is deleted below.
        Store::Install(nullptr);
        Log::SetSink(previousSink);
        // With an error_code, a failed cleanup is ignored instead of throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string dir;
    Log::Sink previousSink;
};

TEST_F(CannotSaveTest, AGoodFolderSavesAndAMemoryStoreForAnUnnamedFolderIsNoProblem) {
    ASSERT_TRUE(Store::OpenDataDir(dir));
    EXPECT_FALSE(Store::CannotSave());
    EXPECT_TRUE(Store::OpenProblem().empty());
    Store::Install(std::make_unique<MemoryStore>());
    EXPECT_FALSE(Store::CannotSave());
}

TEST_F(CannotSaveTest, ARefusedWriteMeansNothingMoreIsSaved) {
    Store::Install(std::make_unique<RefusingStore>());
    EXPECT_FALSE(Store::CannotSave()) << "nothing refused yet";
    EXPECT_FALSE(Store::Current().SetInt("COIN_TOTAL", 5));
    EXPECT_TRUE(Store::CannotSave());
}

TEST_F(CannotSaveTest, AFolderThatCannotBeMadeSavesNothingUntilAnotherStoreIsInstalled) {
    // A regular file cannot contain a folder, so creating "data" beneath it fails whatever the
    // user's permissions.
    const std::string file = dir + "/plain-file";
    std::ofstream(file) << "x";
    EXPECT_FALSE(Store::OpenDataDir(file + "/data"));
    EXPECT_TRUE(Store::CannotSave());
    EXPECT_NE(Store::OpenProblem().find("plain-file"), std::string::npos) << Store::OpenProblem();
    Store::Install(std::make_unique<MemoryStore>());
    EXPECT_FALSE(Store::CannotSave());
}

TEST_F(CannotSaveTest, AStoreOpenedForReadingOnlySaysSoBeforeAnyWrite) {
    std::string error;
    {
        auto s = SqliteStore::Open(dir + "/store.sqlite", error);
        ASSERT_TRUE(s) << error;
        // The block closes this writing store before the same file is opened read-only.
        ASSERT_TRUE(s->SetInt("Leveltext", 7));
    }
    SqliteStore::Options ro;
    ro.readOnly = true;
    auto s = SqliteStore::Open(dir + "/store.sqlite", ro, error);
    ASSERT_TRUE(s) << error;
    EXPECT_TRUE(s->ReadOnly());
    EXPECT_EQ(s->GetInt("Leveltext"), 7);
    Store::Install(std::move(s));
    EXPECT_TRUE(Store::CannotSave());
}

}  // namespace
}  // namespace lf
