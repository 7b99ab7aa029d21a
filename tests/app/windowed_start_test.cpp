#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace lf {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The game binary started with a window (SDL's off-screen video driver stands in for a
// display), where the check of the catalogs and term tables runs beside the window's start:
// a broken catalog is still refused with its file and line before the first scene, exit 2,
// and the shipped data starts and runs.
class WindowedStart : public ::testing::Test {
protected:
    void SetUp() override {
        dir = (fs::temp_directory_path() / ("lf_windowed_start_" + std::to_string(::getpid()))).string();
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(LF_ASSET_DIR, dir + "/assets", fs::copy_options::recursive);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    int Run(const std::string& data, std::string& err) const {
        const std::string errFile = dir + "/err.txt";
        // The leak check is off: SDL keeps a small per-thread error buffer of the audio worker's
        // that the sanitizer reports at exit; what is looked at here is the status and the lines.
        const std::string cmd = "env ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy HOME='" +
                                dir + "' LANGUAGE=en '" +
                                std::string(LF_BINARY_DIR) + "/bin/lanternfall' --assets '" + dir +
                                "/assets' --window 360x640 --quit-after 0.5 --data-dir '" + data + "' >/dev/null 2>'" +
                                errFile + "'";
        const int status = std::system(cmd.c_str());
        err = ReadFile(errFile);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string dir;
};

TEST_F(WindowedStart, ABrokenCatalogIsRefusedWithItsFileAndTheShippedDataRuns) {
    std::string err;
    const int ok = Run(dir + "/good", err);
    if (ok == 1 && err.find("cannot start SDL video") != std::string::npos)
        GTEST_SKIP() << "no off-screen video driver in this SDL";
    ASSERT_EQ(ok, 0) << err;

    std::ofstream(dir + "/assets/catalogs/quests.json") << "{\"broken\": ";
    ASSERT_EQ(Run(dir + "/bad", err), 2) << err;
    EXPECT_NE(err.find("catalogs/quests.json:1: not valid JSON"), std::string::npos) << err;
    // Refused before the first scene: no window placement, no rasters, no progress written.
    for (const char* kept : {"window.json", "rasters"}) EXPECT_FALSE(fs::exists(dir + "/bad/" + kept)) << kept;
}

}  // namespace
}  // namespace lf
