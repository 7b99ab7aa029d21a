#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/BestFitReference.h"
#include "tests/engine/ui/UiFixture.h"

namespace lf {
namespace {

// A best-fit label in rectangles from far too narrow to roomy, one pixel of width at a time
// around each size's edge: the size drawn is the one the walk over every size finds, wherever
// the guess from the unhinted widths lands (above, on or below it).
struct FitCase {
    const char* name;
    const char* text;
    float fontSize;
    float outline;
    float minFontSize;
    bool wrap;
};

class BestFit : public test::UiFixture, public ::testing::WithParamInterface<FitCase> {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        renderer = Renderer::CreateOffscreen(540, 960);
        ASSERT_TRUE(renderer);
        Renderer::SetCurrent(renderer.get());
    }
    void TearDown() override {
        Renderer::SetCurrent(nullptr);
        UiFixture::TearDown();
    }
    std::unique_ptr<Renderer> renderer;
};

TEST_P(BestFit, DrawsTheFirstSizeThatFitsFromTheTop) {
    ASSERT_FALSE(TextCache::DefaultFontPath().empty());
    const FitCase& c = GetParam();
    Canvas* canvas = ScreenCanvas("Canvas", 0);
    RectTransform* rt = MakeRect(&canvas->gameObject(), "Label", {100, 100});
    Text* label = rt->gameObject().AddComponent<Text>();
    label->text = c.text;
    label->fontSize = c.fontSize;
    label->outlineWidth = c.outline;
    label->minFontSize = c.minFontSize;
    label->wrap = c.wrap;
    label->bestFit = true;
    // The label's natural size, then widths from a fifth of it to past it.
    rt->sizeDelta = {4000, 4000};
    const Vec2 natural = label->PreferredSize();
    ASSERT_GT(natural.x, 0);
    int shrunk = 0, smallest = 0;
    const int step = c.wrap ? 7 : 1;  // a wrapped label is drawn to be measured: fewer widths
    for (int w = static_cast<int>(natural.x * 0.2f); w <= static_cast<int>(natural.x * 1.05f); w += step) {
        rt->sizeDelta = {static_cast<float>(w), c.wrap ? natural.y * 1.6f : natural.y * 1.02f};
        const float expected = test::WalkedBestFit(*label);
        ASSERT_EQ(label->EffectiveFontSize(renderer.get()), expected) << "width " << w;
        shrunk += expected < c.fontSize;
        smallest += expected <= c.minFontSize;
    }
    EXPECT_GT(shrunk, 0) << "the sweep reaches sizes below the top";
    if (!c.wrap) {
        EXPECT_GT(smallest, 0) << "and the smallest allowed";
    }
}

// The labels of the first screen, popup titles and captions, a fallback-font line, a number,
// a wrapped message, and a height that only a smaller size fits.
INSTANTIATE_TEST_SUITE_P(Labels, BestFit,
                         ::testing::Values(FitCase{"Title", "Lanternfall", 160, 14, 80, false},
                                           FitCase{"Loading", "Loading...", 52, 4.7f, 26, false},
                                           FitCase{"PopupTitle", "DAILY REWARD", 64, 5.8f, 32, false},
                                           FitCase{"NoOutline", "Wg, j! fi", 37, 0, 10, false},
                                           FitCase{"FallbackFont", "\xD0\x9D\xD0\xB0\xD0\xB3\xD1\x80\xD0\xB0\xD0\xB4\xD0\xB0 7", 40, 3, 12, false},
                                           FitCase{"Number", "12,345,678", 30, 0, 8, false},
                                           FitCase{"Wrapped", "Collect the lanterns before dawn", 36, 2, 18, true}),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST_F(BestFit, ATooLowRectangleShrinksTheLineToItsHeight) {
    Canvas* canvas = ScreenCanvas("Canvas", 0);
    RectTransform* rt = MakeRect(&canvas->gameObject(), "Label", {2000, 30});
    Text* label = rt->gameObject().AddComponent<Text>();
    label->text = "Play";
    label->fontSize = 80;
    label->minFontSize = 10;
    label->bestFit = true;
    const float size = label->EffectiveFontSize(renderer.get());
    EXPECT_LT(size, 30);
    EXPECT_EQ(size, test::WalkedBestFit(*label));
    label->fontSize = size;
    EXPECT_LE(label->PreferredSize().y, 30.5f);
}

}  // namespace
}  // namespace lf
