/*
 * Checks SvgDeclaredSize in two ways. A table of small texts pins down what counts as a declared
 * size, and then the art folder is walked and each declared size is compared with the surface
 * SDL_image makes from the same file. Both halves read an empty optional as "no usable size": the
 * table expects it for some texts, and the walk passes over such files.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "engine/render/SvgPicture.h"

namespace lf {
namespace {

using Size = std::optional<std::pair<int, int>>;

// One text and the size expected from it, width first. The name becomes part of the test's name,
// so it must be unique and hold only letters, digits and underscores.
struct DeclaredCase {
    const char* name;
    const char* text;
    Size expected;
};

class SvgDeclared : public ::testing::TestWithParam<DeclaredCase> {};

TEST_P(SvgDeclared, ReadsPlainPixelSizesOfTheRootOnly) {
    EXPECT_EQ(SvgDeclaredSize(GetParam().text), GetParam().expected);
}

// The second case puts height before width and still expects (10, 20), so attributes are matched
// by name and not by position. Fractions are cut once the whole number is read: 64.7 gives 64 and
// 0.5e2 gives 50, while 0.4 would give 0 and counts as no size.
INSTANTIATE_TEST_SUITE_P(
    Texts, SvgDeclared,
    ::testing::Values(
        DeclaredCase{"Plain", R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="340" viewBox="0 0 300 340"/>)",
                     std::make_pair(300, 340)},
        DeclaredCase{"PxAndSingleQuotesOverLines", "<?xml version='1.0'?>\n<svg\n  height='20px'\n  width = '10px'>\n</svg>",
                     std::make_pair(10, 20)},
        DeclaredCase{"FractionsTruncate", R"(<svg width="64.7" height="0.5e2"></svg>)", std::make_pair(64, 50)},
        DeclaredCase{"CommentBeforeTheRoot", R"(<!-- <svg width="1" height="1"> --><svg width="8" height="9"/>)",
                     std::make_pair(8, 9)},
        DeclaredCase{"ChildSizesAreNotTheRoots", R"(<svg viewBox="0 0 5 5"><rect width="5" height="5"/></svg>)", std::nullopt},
        DeclaredCase{"Percent", R"(<svg width="100%" height="50"/>)", std::nullopt},
        DeclaredCase{"OtherUnit", R"(<svg width="10mm" height="5mm"/>)", std::nullopt},
        DeclaredCase{"NoHeight", R"(<svg width="10"/>)", std::nullopt},
        DeclaredCase{"Negative", R"(<svg width="-10" height="5"/>)", std::nullopt},
        DeclaredCase{"BelowAPixel", R"(<svg width="0.4" height="5"/>)", std::nullopt},
        DeclaredCase{"NotANumber", R"(<svg width="wide" height="5"/>)", std::nullopt},
        DeclaredCase{"Unterminated", R"(<svg width="10" height="5)", std::nullopt},
        DeclaredCase{"NoSvgAtAll", "<html></html>", std::nullopt},
        DeclaredCase{"SvgPrefixOfAnotherTag", R"(<svgx width="1" height="1"/><svg width="2" height="3"/>)",
                     std::make_pair(2, 3)}),
    [](const auto& info) { return std::string(info.param.name); });

// Every picture the game ships: the declared size is the one SDL_image rasterises at.
TEST(SvgDeclaredSizeTest, MatchesWhatSdlImageRasterisesForEveryShippedPicture) {
    int compared = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(LF_ASSET_DIR) + "/art")) {
        if (e.path().extension() != ".svg") continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Size declared = SvgDeclaredSize(text.str());
        if (!declared) continue;
        SDL_Surface* s = IMG_Load(e.path().c_str());
        ASSERT_NE(s, nullptr) << e.path();
        EXPECT_EQ(*declared, std::make_pair(s->w, s->h)) << e.path();
        SDL_FreeSurface(s);
        ++compared;
    }
    // Without this floor the test would also pass with nothing compared, for example if no file
    // yielded a declared size.
    EXPECT_GT(compared, 100) << "the shipped art declares its sizes";
}

}  // namespace
}  // namespace lf
