/*
 * Checks that a label which remembers its fitted font size never answers with a stale one. One
 * label lives through a list of changes to its text, box, font size, outline and view scale. At
 * each step a new label with the same settings has nothing remembered, so its answer is the
 * expected value.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace lf {
namespace {

// A best-fit label keeps its last fit while it is drawn unchanged; each thing the fit depends
// on, changed, gives the size a label set up afresh that way gets.
class TextFit : public test::UiFixture {};

TEST_F(TextFit, TheKeptFitFollowsTextBoxSizesAndView) {
    std::unique_ptr<Renderer> renderer = Renderer::CreateOffscreen(540, 960);
    ASSERT_TRUE(renderer);
    Canvas* canvas = ScreenCanvas("Canvas", 0);
    // Both kinds of label come from here, so they can differ only in what the steps set.
    auto make = [&](const std::string& name) {
        Text* t = MakeRect(&canvas->gameObject(), name, {200, 50})->gameObject().AddComponent<Text>();
        t->bestFit = true;
        t->fontSize = 40;
        t->minFontSize = 8;
        return t;
    };
    Text* kept = make("Kept");
    struct Step {
        const char* what;
        std::string text;
        Vec2 box;
        float fontSize, outline, viewScale;
    };
    // Most steps differ from their neighbour in few inputs, so a failure points at what the fit
    // missed. The repeated step changes nothing, and the last returns to the first settings.
    const Step steps[] = {
        {"short", "Lv:2", {200, 50}, 40, 0, 1},
        {"long", "An armoured foot soldier", {200, 50}, 40, 0, 1},
        {"same again", "An armoured foot soldier", {200, 50}, 40, 0, 1},
        {"wider box", "An armoured foot soldier", {420, 50}, 40, 0, 1},
        {"lower box", "An armoured foot soldier", {420, 20}, 40, 0, 1},
        {"smaller font", "An armoured foot soldier", {420, 50}, 24, 0, 1},
        {"outline", "An armoured foot soldier", {420, 50}, 40, 6, 1},
        {"view scaled", "An armoured foot soldier", {420, 50}, 40, 0, 2},
        {"view shrunk", "An armoured foot soldier", {420, 50}, 40, 0, 0.03f},
        {"back", "Lv:2", {200, 50}, 40, 0, 1},
    };
    std::set<float> sizes;
    int n = 0;
    for (const Step& s : steps) {
        kept->text = s.text, kept->fontSize = s.fontSize, kept->outlineWidth = s.outline;
        kept->GetComponent<RectTransform>()->sizeDelta = s.box;
        Text* fresh = make("Fresh" + std::to_string(n++));
        fresh->text = s.text, fresh->fontSize = s.fontSize, fresh->outlineWidth = s.outline;
        fresh->GetComponent<RectTransform>()->sizeDelta = s.box;
        Layout();
        Affine view;
        // Only the two diagonal terms are set, which scales the view evenly without turning it.
        view.a = view.d = s.viewScale;
        renderer->SetView(view);
        const float expected = fresh->EffectiveFontSize(renderer.get());
        EXPECT_FLOAT_EQ(kept->EffectiveFontSize(renderer.get()), expected) << s.what;
        // The second call comes with nothing changed in between, so it checks the answer given
        // when a kept fit may be used.
        EXPECT_FLOAT_EQ(kept->EffectiveFontSize(renderer.get()), expected) << s.what << ", asked twice";
        sizes.insert(expected);
    }
    // Without this the comparison could pass on labels that all fit at one size.
    EXPECT_GE(sizes.size(), 5u) << "the steps change the fit";
    EXPECT_TRUE(sizes.count(40.0f)) << "short text keeps its size";
}

}  // namespace
}  // namespace lf
