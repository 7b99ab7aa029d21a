/*
 * Runs the store command through the whole command line and checks its exit code, output and
 * effect on disk. Each test has a folder of its own; Seed fills a store there with five keys, and
 * Run captures both output streams of one call. Tests that skip Seed start without a store file.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/Cli.h"
#include "engine/storage/SqliteStore.h"

namespace lf {
namespace {

namespace fs = std::filesystem;

class StoreCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        dir = (fs::temp_directory_path() / ("lf_store_cmd_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                  .string();
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = dir + "/" + Store::kFileName;
    }
    void TearDown() override { fs::remove_all(dir); }

    // The size checks of 5 below count these keys, so adding one here means changing them.
    void Seed() {
        std::string error;
        auto s = SqliteStore::Open(path, error);
        ASSERT_NE(s, nullptr) << error;
        s->SetInt("CURRENT_LEVEL", 3);
        s->SetString("CURRENT_SKIN_HERO", "Hero1");
        s->SetInt("COIN_TOTAL", -20);
        s->SetString("ANDROID_COUNTER", "2");  // a number held as text stays text
        s->SetString("quote\"key", "line\nbreak");
    }
    struct Result {
        int rc;
        std::string out, err;
    };
    // Both captures are ended before returning, so the next call can start its own.
    Result Run(std::vector<std::string> args) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        int rc = RunCli(args);
        std::string out = ::testing::internal::GetCapturedStdout();
        std::string err = ::testing::internal::GetCapturedStderr();
        return {rc, out, err};
    }

    std::string dir, path;
};

TEST_F(StoreCommandTest, DumpPrintsEveryKeyAsOneJsonObjectWithItsKind) {
    Seed();
    auto r = Run({"store", "dump", "--data-dir", dir});
    ASSERT_EQ(r.rc, 0) << r.err;
    auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j.size(), 5u);
    EXPECT_EQ(j["CURRENT_LEVEL"], 3);
    EXPECT_EQ(j["COIN_TOTAL"], -20);
    EXPECT_EQ(j["CURRENT_SKIN_HERO"], "Hero1");
    EXPECT_EQ(j["ANDROID_COUNTER"], "2");
    EXPECT_EQ(j["quote\"key"], "line\nbreak");
}

TEST_F(StoreCommandTest, GetPrintsOneValueAndFailsForAnAbsentKey) {
    Seed();
    auto r = Run({"store", "get", "CURRENT_LEVEL", "--data-dir", dir});
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.out, "3\n");
    // The folder flag also works ahead of the command, and text is printed as JSON, quotes
    // included.
    r = Run({"--data-dir", dir, "store", "get", "CURRENT_SKIN_HERO"});
    EXPECT_EQ(r.out, "\"Hero1\"\n");
    r = Run({"store", "get", "'; DROP TABLE kv; --", "--data-dir", dir});
    EXPECT_EQ(r.rc, 1);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("no key"), std::string::npos);
    r = Run({"store", "dump", "--data-dir", dir});
    EXPECT_EQ(nlohmann::json::parse(r.out).size(), 5u) << "the key is data, never SQL";
}

TEST_F(StoreCommandTest, TheDataDirComesFromTheEnvironmentWhenNoFlagIsGiven) {
    Seed();
    const char* old = std::getenv("LANTERNFALL_DATA_DIR");
    // Copied because setenv may invalidate the pointer getenv returned.
    std::string saved = old ? old : "";
    setenv("LANTERNFALL_DATA_DIR", dir.c_str(), 1);
    auto r = Run({"store", "get", "COIN_TOTAL"});
    if (old)
        setenv("LANTERNFALL_DATA_DIR", saved.c_str(), 1);
    else
        unsetenv("LANTERNFALL_DATA_DIR");
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.out, "-20\n");
}

TEST_F(StoreCommandTest, AMissingStoreDumpsEmptyWithoutCreatingIt) {
    auto r = Run({"store", "dump", "--data-dir", dir});
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.out, "{}\n");
    // Reading must not leave an empty database behind.
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(StoreCommandTest, AnUnreadableStoreIsReportedAndLeftWhereItIs) {
    // The temporary stream closes at the end of this statement, so the 4096 bytes are on disk
    // before the command runs.
    std::ofstream(path) << std::string(4096, 'z');
    auto r = Run({"store", "dump", "--data-dir", dir});
    EXPECT_EQ(r.rc, 1);
    EXPECT_NE(r.err.find(path), std::string::npos) << r.err;
    EXPECT_TRUE(fs::exists(path));
    // One entry means the file was neither renamed nor joined by a new one.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1) << "nothing moved aside";
}

// 2 marks a badly formed call, unlike the 1 given for an absent key or an unreadable store.
TEST_F(StoreCommandTest, BadArgumentsExitWithTwo) {
    EXPECT_EQ(Run({"store"}).rc, 2);
    EXPECT_EQ(Run({"store", "get"}).rc, 2);
    EXPECT_EQ(Run({"store", "dump", "extra"}).rc, 2);
    EXPECT_EQ(Run({"store", "put", "k", "v"}).rc, 2);
}

}  // namespace
}  // namespace lf
