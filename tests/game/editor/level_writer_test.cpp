/*
 * Holds the level writer to a round trip: text that is parsed and written again must come back the
 * same. Shipped levels are compared byte for byte, a fixture is compared field by field and
 * through the solver, and colours go from numbers to hex and back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/editor/LevelWriter.h"
#include "game/board/LevelFile.h"
#include "game/board/Solver.h"

namespace lf {
namespace {

std::string ReadAll(const std::string& path) {
    // Binary mode keeps line ends as they are on disk, which a byte comparison needs.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The shipped files spell out `"isSword": false` on some swordless skeletons;
// the writer leaves defaults out. Everything else must come back byte for byte.
std::string WithoutDefaults(const std::string& text, bool& changed) {
    // ordered_json keeps the keys in file order; the plain json type would sort them and the bytes
    // would differ.
    auto root = nlohmann::ordered_json::parse(text);
    changed = false;
    for (auto& tower : root["visitTowers"])
        for (auto& room : tower["rooms"])
            for (auto& occ : room["occupants"])
                if (occ.contains("isSword") && occ["isSword"] == false) {
                    occ.erase("isSword");
                    changed = true;
                }
    return root.dump(1, ' ', true) + "\n";
}

TEST(LevelWriter, EveryShippedLevelWritesBackInItsOwnLayout) {
    int checked = 0, identical = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(LF_ASSET_DIR) + "/levels")) {
        if (entry.path().extension() != ".json") continue;
        const std::string text = ReadAll(entry.path().string());
        std::string error;
        auto level = ParseLevelFile(text, entry.path().string(), error);
        ASSERT_TRUE(level) << error;
        const std::string written = LevelWriter::Write(*level);
        bool changed = false;
        EXPECT_EQ(written, WithoutDefaults(text, changed)) << entry.path();
        if (!changed) {
            // With no default dropped, the file itself must match, which also shows that the dump
            // above has the files' own layout.
            EXPECT_EQ(written, text) << entry.path();
            ++identical;
        }
        // And the written text is the same level to the solver.
        auto again = ParseLevelFile(written, "again", error);
        ASSERT_TRUE(again) << error;
        EXPECT_EQ(LevelWriter::Write(*again), written) << "writing is not stable for " << entry.path();
        ++checked;
    }
    // A missing level would otherwise go unnoticed, since the loop checks just what it finds.
    EXPECT_EQ(checked, 228);
    // Keeps the rewritten form from hiding a layout difference: over 150 files must match their
    // raw text.
    EXPECT_GT(identical, 150);
}

TEST(LevelWriter, EveryOptionalFieldSurvivesARoundTrip) {
    const std::string path = std::string(LF_FIXTURE_DIR) + "/levels/good/all_fields.json";
    std::string error;
    auto level = LoadLevelFile(path, error);
    ASSERT_TRUE(level) << error;
    const std::string written = LevelWriter::Write(*level);
    auto back = ParseLevelFile(written, path, error);
    ASSERT_TRUE(back) << error << "\n" << written;
    // Equal futures: the solver's summary and the written text agree.
    EXPECT_EQ(SolveReportJson(*back, Solve(*back)), SolveReportJson(*level, Solve(*level)));
    EXPECT_EQ(LevelWriter::Write(*back), written);
    // A field that the writer left out would be missing from both written texts, and they would
    // still agree. Comparing it with the first parsed level shows the loss.
    EXPECT_EQ(back->theme, level->theme);
    EXPECT_EQ(back->background, level->background);
    EXPECT_FLOAT_EQ(back->DurationMoveCamera, level->DurationMoveCamera);
    EXPECT_EQ(back->Hero().skinLess, level->Hero().skinLess);
    EXPECT_EQ(back->Hero().onAttackEvent, level->Hero().onAttackEvent);
    ASSERT_TRUE(back->lesson);
    // The sizes must agree before the loop indexes both step lists.
    ASSERT_EQ(back->lesson->steps.size(), level->lesson->steps.size());
    for (size_t i = 0; i < back->lesson->steps.size(); ++i) {
        EXPECT_EQ(back->lesson->steps[i].tower, level->lesson->steps[i].tower);
        EXPECT_EQ(back->lesson->steps[i].room, level->lesson->steps[i].room);
        EXPECT_EQ(back->lesson->steps[i].caption, level->lesson->steps[i].caption);
    }
}

struct HexCase {
    float r, g, b, a;
    const char* hex;
};
class LevelWriterHex : public testing::TestWithParam<HexCase> {};
TEST_P(LevelWriterHex, ColoursComeBackAsTheyWereWritten) {
    const HexCase c = GetParam();
    EXPECT_EQ(LevelWriter::HexColor(c.r, c.g, c.b, c.a), c.hex);
    Color parsed;
    ASSERT_TRUE(Color::FromHex(c.hex, parsed));
    EXPECT_EQ(LevelWriter::HexColor(parsed.r, parsed.g, parsed.b, parsed.a), c.hex);
}
// Channels are clamped to 0..1 and scaled to 255, so 2 gives ff, -1 gives 00 and 0.5 gives 127.5,
// rounded up to 80. An alpha of 1 is left out, while 204 / 255 adds cc.
INSTANTIATE_TEST_SUITE_P(Table, LevelWriterHex,
                         testing::Values(HexCase{1, 0, 0, 1, "#ff0000"}, HexCase{0, 0, 0, 0, "#00000000"},
                                         HexCase{159 / 255.f, 216 / 255.f, 1, 204 / 255.f, "#9fd8ffcc"},
                                         HexCase{2, -1, 0.5f, 1, "#ff0080"}));

}  // namespace
}  // namespace lf
