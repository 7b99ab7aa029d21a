/*
 * Tests the key-value stores, from the contract that the memory and SQLite versions share to what
 * happens to the file when a process is killed, the content is damaged or writing is refused. The
 * fixture gives each test its own folder and collects error lines in `errors`. To learn what
 * reached the disk, tests close the store, by reset or by leaving a block, and open the same path
 * again. The kill tests fork a writer that reports progress through a pipe, and the last tests go
 * through the process-wide Store.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SqliteStore.h"

namespace lf {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class StoreFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/lf_store_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        path = (fs::path(dir) / "store.sqlite").string();
        // The line is copied into `errors`, as a string_view need not outlive the call. The sink
        // captures this fixture, so it has to be replaced before the fixture is destroyed.
        previousSink = Log::SetSink([this](Log::Level level, std::string_view line) {
            if (level == Log::Level::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        Log::SetSink(previousSink);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Returns null on failure after recording it: the ASSERT macros need a void function, so
    // callers that go on to use the store check it themselves. `recovered` receives the path of a
    // file that was set aside and stays empty when the existing file was usable.
    std::unique_ptr<SqliteStore> OpenOrFail(std::string* recovered = nullptr) {
        std::string error;
        auto s = SqliteStore::Open(path, SqliteStore::Options{}, error, recovered);
        EXPECT_NE(s, nullptr) << error;
        return s;
    }
    std::vector<std::string> AsideFiles() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".unreadable-") != std::string::npos)
                out.push_back(e.path().string());
        return out;
    }

    std::string dir, path;
    std::vector<std::string> errors;
    Log::Sink previousSink;
};

// Both stores behave alike for the contract the game relies on.
class StoreContractTest : public StoreFileTest, public ::testing::WithParamInterface<bool> {
protected:
    std::unique_ptr<KeyValueStore> Make() {
        // The parameter picks the store: false for memory, true for SQLite in the test's folder.
        if (!GetParam()) return std::make_unique<MemoryStore>();
        return OpenOrFail();
    }
};

TEST_P(StoreContractTest, AbsentKeysAndTheOtherKindReadAsTheCallersDefault) {
    auto s = Make();
    EXPECT_EQ(s->GetInt("missing", 7), 7);
    EXPECT_EQ(s->GetString("missing", "dflt"), "dflt");
    EXPECT_FALSE(s->HasKey("missing"));
    s->SetString("name", "Hero1");
    s->SetInt("count", -3);
    EXPECT_EQ(s->GetInt("name", 5), 5);        // a text is not an integer
    EXPECT_EQ(s->GetString("count", "x"), "x");  // nor the other way round
    EXPECT_EQ(s->GetString("name"), "Hero1");
    EXPECT_EQ(s->GetInt("count"), -3);
    s->SetInt("name", 2);  // a key may change kind
    EXPECT_EQ(s->GetInt("name"), 2);
}

TEST_P(StoreContractTest, ExtremeIntegersAndAwkwardTextsRoundTrip) {
    auto s = Make();
    // Quotes, a semicolon, a comment marker, a line break and multi-byte characters would break or
    // alter a statement built by pasting text together. It is used as key and as value, so both
    // paths are covered.
    const std::string awkward = "it's \"quoted\"; DROP TABLE kv; --\n\xC3\xA9\xE2\x82\xAC";
    // The explicit length keeps the zero byte and the b after it; without it the string would end
    // at "a".
    const std::string withNul("a\0b", 3);
    s->SetInt("min", INT32_MIN);
    s->SetInt("max", INT32_MAX);
    s->SetString(awkward, awkward);  // keys are data too
    s->SetString("nul", withNul);
    s->SetString("empty", "");
    EXPECT_EQ(s->GetInt("min"), INT32_MIN);
    EXPECT_EQ(s->GetInt("max"), INT32_MAX);
    EXPECT_EQ(s->GetString(awkward), awkward);
    EXPECT_EQ(s->GetString("nul"), withNul);
    // An empty text is a stored value, not an absent key.
    EXPECT_TRUE(s->HasKey("empty"));
    auto all = s->All();
    ASSERT_EQ(all.size(), 5u);
    // Sorting by key is part of the contract, so callers see the same order from either store.
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](auto& a, auto& b) { return a.first < b.first; }));
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreContractTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sqlite" : "Memory"; });

TEST_F(StoreFileTest, ValuesSurviveReopeningWithTheirKinds) {
    const std::string awkward = "'); DELETE FROM kv; --";
    {
        auto s = OpenOrFail();
        s->SetInt("COIN_TOTAL", 120);
        s->SetString("CURRENT_SKIN_HERO", "Hero21");
        s->SetString(awkward, "x");
        s->SetInt("COIN_TOTAL", 150);
    }
    auto s = OpenOrFail();
    EXPECT_EQ(s->GetInt("COIN_TOTAL"), 150);
    EXPECT_EQ(s->GetString("CURRENT_SKIN_HERO"), "Hero21");
    EXPECT_EQ(s->GetString(awkward), "x");
    // Four writes but three keys: the second COIN_TOTAL replaced the first.
    EXPECT_EQ(s->All().size(), 3u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(StoreFileTest, BatchIsOneTransactionAndNestedBatchesCommitAtTheOuterEnd) {
    auto s = OpenOrFail();
    {
        StoreBatch outer(*s);
        s->SetInt("a", 1);
        {
            StoreBatch inner(*s);
            s->SetInt("b", 2);
        }
        // Still inside the outer transaction: another connection does not see it yet.
        std::string error;
        // A second connection sees committed data only, so a missing "b" proves that closing the
        // inner batch committed nothing. Opening must also succeed while the first connection is
        // in the middle of its transaction.
        auto other = SqliteStore::Open(path, error);
        ASSERT_NE(other, nullptr) << error;
        EXPECT_FALSE(other->HasKey("a"));
        EXPECT_FALSE(other->HasKey("b"));
        EXPECT_EQ(s->GetInt("b"), 2);  // the writer reads its own writes
    }
    // The outer batch refers to the store, so it has to end, at the brace above, before the store
    // is closed here.
    s.reset();
    auto again = OpenOrFail();
    EXPECT_EQ(again->GetInt("a"), 1);
    EXPECT_EQ(again->GetInt("b"), 2);
}

// The child writes keys one by one and reports each after Set returned; the
// parent kills it with SIGKILL at some point. Every reported key must be there
// and the file must open cleanly.
void WriteUntilKilled(const std::string& path, int pipeOut, bool reportEach) {
    // Runs in the forked child and never returns. It leaves through _exit, which skips the exit
    // handlers and buffered output inherited from the test process; codes 3 and 4 tell a failed
    // open from a failed report.
    std::string error;
    auto s = SqliteStore::Open(path, error);
    if (!s) _exit(3);
    for (int i = 0;; ++i) {
        s->SetInt("k" + std::to_string(i), i);
        // Written before i is reported, so a report covers both the number and the text. The
        // letter repeats every 26 steps: i = 27 gives 'b' again.
        s->SetString("t" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
        // Without reportEach only the first round is reported, and the writer then runs on without
        // filling a pipe that nobody reads.
        if (reportEach || i == 0) {
            int32_t done = i;
            if (write(pipeOut, &done, sizeof done) != sizeof done) _exit(4);
        }
    }
}

class StoreKillTest : public StoreFileTest, public ::testing::WithParamInterface<int> {};

TEST_P(StoreKillTest, AWriteSurvivesTheProcessBeingKilledRightAfterIt) {
    const int stopAfter = GetParam();  // how many acknowledged writes before the kill
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        WriteUntilKilled(path, fds[1], true);
    }
    // The parent must give up its write end, or read would wait forever instead of returning 0 if
    // the child died early.
    close(fds[1]);
    // Holds the highest index reported, -1 for none. With stopAfter at 7 the loop reads 0 to 6 and
    // stops. The child may have written more by then; only reports read here are checked below.
    int32_t last = -1, got = 0;
    while (last + 1 < stopAfter && read(fds[0], &got, sizeof got) == sizeof got) last = got;
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    // Waits until the child is really gone, so it no longer holds the file when the store is
    // opened again.
    waitpid(child, &status, 0);
    close(fds[0]);
    // False if the child left through _exit, which would mean it failed before the kill could test
    // anything.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own with " << status;

    std::string recovered;
    auto s = OpenOrFail(&recovered);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(recovered.empty()) << "the killed writer left an unreadable file";
    ASSERT_GE(last, stopAfter - 1);
    for (int i = 0; i <= last; ++i) {
        ASSERT_EQ(s->GetInt("k" + std::to_string(i), -1), i) << "acknowledged write " << i << " was lost";
        ASSERT_EQ(s->GetString("t" + std::to_string(i)).size(), 200u);
    }
}

INSTANTIATE_TEST_SUITE_P(Points, StoreKillTest, ::testing::Values(1, 7, 150));

TEST_F(StoreFileTest, KillingMidWriteNeverLeavesTheFileUnreadable) {
    // Kill at arbitrary moments while the writer is busy, several times over the same file.
    for (int round = 0; round < 5; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(path, fds[1], false);
        }
        close(fds[1]);
        int32_t first = -1;
        // Waiting for the first report guarantees that k0 has been written before the kill, which
        // the check at the end of the round relies on.
        ASSERT_EQ(read(fds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
        // The delay grows from 2 to 14 milliseconds over the five rounds, so the kill lands at
        // different points of the writing.
        usleep(static_cast<useconds_t>(2000 + round * 3000));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        close(fds[0]);
        std::string recovered;
        auto s = OpenOrFail(&recovered);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(recovered.empty()) << "round " << round;
        EXPECT_EQ(s->GetInt("k0", -1), 0);
    }
}

void WriteFile(const std::string& path, const std::string& bytes, std::ios::openmode mode = std::ios::trunc) {
    std::ofstream f(path, std::ios::binary | std::ios::out | mode);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::string& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST_F(StoreFileTest, AFileThatIsNotADatabaseIsKeptAsideAndTheStoreStartsEmpty) {
    const std::string garbage = "this is not a database, it is a save file that got overwritten\n" + std::string(5000, 'x');
    WriteFile(path, garbage);
    std::string recovered;
    auto s = OpenOrFail(&recovered);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(recovered.empty());
    EXPECT_EQ(ReadFile(recovered), garbage) << "the unreadable file must be kept as it was";
    EXPECT_TRUE(s->All().empty());
    s->SetInt("COIN_TOTAL", 5);
    s.reset();
    auto again = OpenOrFail(&recovered);
    EXPECT_EQ(again->GetInt("COIN_TOTAL"), 5);
    // Still one: the second open found a usable file and set nothing aside.
    EXPECT_EQ(AsideFiles().size(), 1u);
}

TEST_F(StoreFileTest, ADatabaseWithDamagedPagesIsKeptAside) {
    {
        auto s = OpenOrFail();
        // Puts the 2000 writes into one transaction instead of committing each. Declared after the
        // store, it is destroyed first and commits while the store is still open.
        StoreBatch batch(*s);
        for (int i = 0; i < 2000; ++i) s->SetString("key" + std::to_string(i), std::string(100, 'v'));
    }
    std::string bytes = ReadFile(path);
    // Makes sure there are pages to damage, and keeps the unsigned subtraction in the loop below
    // from wrapping round.
    ASSERT_GT(bytes.size(), 20000u);
    // Scribble over the middle pages, leaving the header intact.
    for (size_t i = 8192; i < bytes.size() - 4096; i += 7) bytes[i] = static_cast<char>(i * 31);
    WriteFile(path, bytes);
    std::string recovered;
    auto s = OpenOrFail(&recovered);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(recovered.empty());
    EXPECT_TRUE(s->All().empty());
}

TEST_F(StoreFileTest, ADatabaseWithSomeoneElsesKeyTableIsKeptAside) {
    {
        // Opening and closing creates the file with its kv table, which the command below needs in
        // order to drop it.
        auto s = OpenOrFail();
    }
    // Replace our table with one of another shape.
    std::string cmd = "sqlite3 '" + path + "' 'DROP TABLE kv; CREATE TABLE kv (a INTEGER PRIMARY KEY, b BLOB, c REAL);' 2>/dev/null";
    if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "the sqlite3 shell is not installed";
    // Read after the shell has changed the table and before the store opens it, so the comparison
    // shows what opening did to the file.
    const std::string before = ReadFile(path);
    std::string recovered;
    auto s = OpenOrFail(&recovered);
    ASSERT_NE(s, nullptr);
    ASSERT_FALSE(recovered.empty());
    EXPECT_EQ(ReadFile(recovered), before) << "the foreign file must be set aside byte for byte";
}

TEST_F(StoreFileTest, ADatabaseOfSomethingElseIsSetAsideUntouched) {
    // Someone's own database where the store should be: it must not gain a kv table.
    std::string cmd = "sqlite3 '" + path + "' 'CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT); "
                      "INSERT INTO notes (text) VALUES (\"mine\");' 2>/dev/null";
    if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "the sqlite3 shell is not installed";
    const std::string before = ReadFile(path);
    std::string recovered;
    auto s = OpenOrFail(&recovered);
    ASSERT_NE(s, nullptr);
    ASSERT_FALSE(recovered.empty());
    EXPECT_EQ(ReadFile(recovered), before);
    EXPECT_TRUE(s->All().empty());
    const std::string tables = recovered + ".tables";
    // Runs after the byte comparison, so the shell cannot disturb it. The listing goes into the
    // test's folder and is removed with it.
    ASSERT_EQ(std::system(("sqlite3 '" + recovered + "' .tables >'" + tables + "'").c_str()), 0);
    EXPECT_EQ(ReadFile(tables), "notes\n") << "a kv table was created inside the foreign file";
}

TEST_F(StoreFileTest, RefusedWritesAreCountedAndLoggedOnce) {
    {
        auto s = OpenOrFail();
        s->SetInt("COIN_TOTAL", 7);
    }
    SqliteStore::Options readOnly;
    readOnly.readOnly = true;
    std::string error;
    auto s = SqliteStore::Open(path, readOnly, error);
    ASSERT_NE(s, nullptr) << error;
    EXPECT_EQ(s->LostWrites(), 0);
    // Leaves only messages caused by the refused writes, so that the count below is exact.
    errors.clear();
    EXPECT_FALSE(s->SetInt("COIN_TOTAL", 80));
    {
        // A batch around a refused write must add neither a lost write nor a message of its own:
        // the total stays at one write outside plus one inside.
        StoreBatch batch(*s);
        EXPECT_FALSE(s->SetInt("Leveltext", 80));
    }
    EXPECT_EQ(s->LostWrites(), 2);
    EXPECT_FALSE(s->SaveProblem().empty());
    ASSERT_EQ(errors.size(), 1u) << "one clear message, not one per write";
    EXPECT_NE(errors[0].find("progress cannot be saved"), std::string::npos) << errors[0];
    // The refused value is still held for this run, while the file keeps 7, as reopening it shows.
    EXPECT_EQ(s->GetInt("COIN_TOTAL"), 80) << "the run goes on with what the player did";
    s.reset();
    EXPECT_EQ(OpenOrFail()->GetInt("COIN_TOTAL"), 7);
}

TEST_F(StoreFileTest, OpenDataDirCreatesTheFolderAndLogsAnUnreadableFile) {
    // Neither "nested" nor "data" exists yet, so both levels have to be created.
    const std::string sub = dir + "/nested/data";
    ASSERT_TRUE(Store::OpenDataDir(sub));
    Store::Current().SetInt("x", 1);
    Store::Install(nullptr);  // closes the file
    EXPECT_TRUE(fs::exists(sub + "/" + Store::kFileName));

    WriteFile(sub + "/" + Store::kFileName, "garbage garbage garbage garbage garbage garbage garbage garbage garbage garbage garbage garbage garbage garbage garbage garbage");
    errors.clear();
    // Still succeeds: setting the unreadable file aside leaves a working, empty store, and the
    // error line is the only sign of the loss.
    ASSERT_TRUE(Store::OpenDataDir(sub));
    EXPECT_FALSE(Store::Current().HasKey("x"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("could not be read"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(".unreadable-"), std::string::npos) << errors[0];
    Store::Install(nullptr);
}

TEST_F(StoreFileTest, AnUnusableDataFolderFallsBackToMemoryWithAnError) {
    const std::string notAFolder = dir + "/file";
    WriteFile(notAFolder, "x");
    EXPECT_FALSE(Store::OpenDataDir(notAFolder + "/data"));
    EXPECT_FALSE(errors.empty());
    Store::Current().SetInt("still", 3);  // the game keeps running
    EXPECT_EQ(Store::Current().GetInt("still"), 3);
    // The installed store belongs to the whole process, so it is removed before the next test can
    // meet it.
    Store::Install(nullptr);
}

}  // namespace
}  // namespace lf
