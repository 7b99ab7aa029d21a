#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace lf {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string NoticeText(const std::string& language) {
    auto j = nlohmann::json::parse(ReadFile(std::string(LF_ASSET_DIR) + "/loc/" + language + ".json"));
    return j["terms"]["SaveNotice_txtCannotSave"].get<std::string>();
}

struct GameRun {
    int status = -1;
    std::string out, err;
};

// The game binary on a data folder that holds a good store the player may read but not write.
// Root writes through any mode bits, so as root the binary runs as nobody (setpriv); any other
// user meets the read-only folder as it is.
class ReadOnlyDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/lf_readonly_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        data = dir + "/data";
        ::chmod(dir.c_str(), 0755);
        fs::create_directories(dir + "/home");
        ::chmod((dir + "/home").c_str(), 0777);
        if (::geteuid() == 0) {
            asOther = "setpriv --reuid=65534 --regid=65534 --clear-groups -- ";
            if (std::system((asOther + "true").c_str()) != 0)
                GTEST_SKIP() << "running as root and setpriv cannot drop to nobody: no honest read-only folder";
        }
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(data, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    GameRun Game(const std::string& args, bool other) const {
        const std::string out = dir + "/out.txt", err = dir + "/err.txt";
        const std::string cmd = (other ? asOther : std::string()) + "env HOME='" + dir + "/home' LANGUAGE=en '" +
                                std::string(LF_BINARY_DIR) + "/bin/lanternfall' " + args + " >'" + out + "' 2>'" +
                                err + "'";
        GameRun r;
        const int status = std::system(cmd.c_str());
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadFile(out);
        r.err = ReadFile(err);
        return r;
    }
    // Plays three levels into the store as a writable folder, then takes the writes away.
    void SaveProgressThenMakeReadOnly() {
        GameRun c = Game("campaign 3 --data-dir '" + data + "'", false);
        ASSERT_EQ(c.status, 0) << c.err;
        for (auto& e : fs::directory_iterator(data)) {
            ::chmod(e.path().c_str(), 0444);
            before.insert(e.path().filename().string() + ":" + ReadFile(e.path()));
        }
        ::chmod(data.c_str(), 0555);
    }
    std::set<std::string> Files() const {
        std::set<std::string> now;
        for (auto& e : fs::directory_iterator(data)) now.insert(e.path().filename().string() + ":" + ReadFile(e.path()));
        return now;
    }
    static bool Shows(const nlohmann::json& report, const std::string& text) {
        for (auto& t : report["texts"])
            if (t == text) return true;
        return false;
    }

    std::string dir, data, asOther;
    std::set<std::string> before;
};

TEST_F(ReadOnlyDataTest, TheSavedProgressIsPlayedWithAndThePlayerIsToldNothingWillBeSaved) {
    ASSERT_NO_FATAL_FAILURE(SaveProgressThenMakeReadOnly());
    GameRun ui = Game("ui wait:1 --scene HomeScene --data-dir '" + data + "'", true);
    ASSERT_EQ(ui.status, 0) << ui.err;
    auto report = nlohmann::json::parse(ui.out);
    EXPECT_EQ(report["store"]["Leveltext"], 3) << "the store was not read: " << ui.out;
    EXPECT_TRUE(Shows(report, NoticeText("en"))) << ui.out;
    EXPECT_NE(ui.err.find("nothing will be saved"), std::string::npos) << ui.err;

    // A campaign goes on from the saved level, and says that what it played was not kept.
    GameRun c = Game("campaign 1 --data-dir '" + data + "'", true);
    EXPECT_EQ(c.status, 1) << c.err;
    ASSERT_FALSE(c.out.empty()) << c.err;
    EXPECT_EQ(nlohmann::json::parse(c.out.substr(0, c.out.find('\n')))["display"], 4) << c.out;
    EXPECT_EQ(Files(), before) << "the read-only folder was changed";
}

TEST_F(ReadOnlyDataTest, TheNoticeShowsOnceAndNeverOnAStoreThatSaves) {
    GameRun good = Game("ui wait:1 --scene HomeScene --data-dir '" + dir + "/writable'", false);
    ASSERT_EQ(good.status, 0) << good.err;
    EXPECT_FALSE(Shows(nlohmann::json::parse(good.out), NoticeText("en"))) << good.out;

    ASSERT_NO_FATAL_FAILURE(SaveProgressThenMakeReadOnly());
    // Gone after its few seconds, and not back although saving is still impossible.
    GameRun later = Game("ui wait:9 --scene GameScene --data-dir '" + data + "'", true);
    ASSERT_EQ(later.status, 0) << later.err;
    auto report = nlohmann::json::parse(later.out);
    EXPECT_EQ(report["scene"], "GameScene") << later.out;
    EXPECT_FALSE(Shows(report, NoticeText("en"))) << later.out;
}

}  // namespace
}  // namespace lf
