/*
 * Checks which addresses OpenUrl accepts and how it hands them to an outside opener program. The
 * recorded list, the record-only switch and the opener are static state shared by all tests in the
 * process, so tests set what they need and the fixture puts it back. A launch is observed through
 * the file system: a generated script acts as the opener and writes its arguments to a file, which
 * the test polls for.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/platform/OpenUrl.h"

namespace lf {
namespace {

class OpenUrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpenUrl::ClearRecorded();
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        dir = std::filesystem::temp_directory_path() / ("lf_open_url_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        OpenUrl::SetRecordOnly(false);
        // The script is deleted with the directory below, so the opener must not go on naming it.
        OpenUrl::SetOpener("xdg-open");
        OpenUrl::ClearRecorded();
        std::filesystem::remove_all(dir);
    }
    // An opener that writes each argument it gets on a line of its own.
    std::string FakeOpener() {
        auto script = dir / "opener.sh";
        // Writing to a temporary name and then renaming it means a reader that finds "args" finds
        // it complete. The unnamed stream closes at the end of this statement, so the script is on
        // disk before it is run.
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << (dir / "args").string()
                              << ".tmp' && mv '" << (dir / "args").string() << ".tmp' '" << (dir / "args").string()
                              << "'\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        return script.string();
    }
    // Does not assume the opener has finished when Open returns: looks up to 200 times, 10 ms
    // apart, so about two seconds, then gives a text that matches no expected output.
    std::string WaitForArgs() {
        for (int i = 0; i < 200; ++i) {
            std::ifstream in(dir / "args");
            if (in) {
                std::stringstream ss;
                ss << in.rdbuf();
                return ss.str();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return "<no call>";
    }
    std::filesystem::path dir;
};

class RefusedAddress : public ::testing::TestWithParam<const char*> {};

TEST_P(RefusedAddress, IsNeitherOpenedNorRecorded) {
    // With recording on, an address accepted by mistake would land in the list instead of starting
    // a program.
    OpenUrl::SetRecordOnly(true);
    OpenUrl::ClearRecorded();
    EXPECT_FALSE(OpenUrl::IsAcceptable(GetParam()));
    EXPECT_EQ(OpenUrl::Open(GetParam()), OpenUrl::Result::Refused);
    EXPECT_TRUE(OpenUrl::Recorded().empty());
    OpenUrl::SetRecordOnly(false);
}

INSTANTIATE_TEST_SUITE_P(Addresses, RefusedAddress,
                         ::testing::Values("", "https://", "http://example.org", "file:///etc/passwd",
                                           "javascript:alert(1)", "HTTPS//x", " https://example.org",
                                           "https://example.org/a b", "https://example.org/\n--help",
                                           "-https://example.org", "https://exa\tmple.org"));

TEST_F(OpenUrlTest, RecordModeKeepsTheAddressAndStartsNothing) {
    OpenUrl::SetRecordOnly(true);
    OpenUrl::SetOpener(FakeOpener());
    EXPECT_EQ(OpenUrl::Open("https://play.google.com/store/apps/details?id=com.quorvel.lanternfall"),
              OpenUrl::Result::Recorded);
    ASSERT_EQ(OpenUrl::Recorded().size(), 1u);
    EXPECT_EQ(OpenUrl::Recorded()[0], "https://play.google.com/store/apps/details?id=com.quorvel.lanternfall");
    // Gives a script started by mistake time to write its file; checked at once, a missing file
    // would prove little.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(dir / "args"));
}

TEST_F(OpenUrlTest, TheOpenerGetsTheAddressAsOneArgumentThatNoShellReads) {
    OpenUrl::SetOpener(FakeOpener());
    // Everything a shell would act on: separators, substitutions, quotes, globs.
    const std::string url = "https://example.org/?a=1;touch%20x&b=$(id)`id`'\"*|>out";
    EXPECT_EQ(OpenUrl::Open(url), OpenUrl::Result::Opened);
    // The script ends each argument with a newline, so an address split in two would show as an
    // extra line.
    EXPECT_EQ(WaitForArgs(), url + "\n") << "exactly one argument, unchanged";
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "out"));
}

TEST_F(OpenUrlTest, AMissingOpenerFailsWithoutThrowing) {
    OpenUrl::SetOpener((dir / "no-such-opener").string());
    EXPECT_EQ(OpenUrl::Open("https://example.org"), OpenUrl::Result::Failed);
}

}  // namespace
}  // namespace lf
