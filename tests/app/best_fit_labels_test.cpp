#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/GameScenes.h"
#include "engine/i18n/Localization.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "game/core/Localize.h"
#include "tests/BestFitReference.h"
#include "tests/HomeSceneFixture.h"

namespace lf {
namespace {

// Every best-fit label of the home scene and the popups it holds ready, in every language the
// game ships: the size drawn is the one the walk over every size finds.
class GameBestFitLabels : public test::HomeSceneFixture {};

TEST_F(GameBestFitLabels, DrawTheSizeTheWalkFromTheTopFindsInEveryLanguage) {
    SeedQuietHome();
    MakeEngine(RegisterGameScenes);
    OpenHome();
    Renderer* renderer = Renderer::Current();
    ASSERT_NE(renderer, nullptr);
    const std::string before = Localization::CurrentLanguageCode();
    const auto languages = Localization::Languages();
    ASSERT_GT(languages.size(), 1u);
    int checked = 0, shrunk = 0;
    std::set<std::string> texts;
    for (const std::string& language : languages) {
        ASSERT_TRUE(Localization::SetCurrentLanguage(language));
        for (Localize* loc : engine->world().FindObjectsOfType<Localize>(true)) loc->OnLocalize();
        for (Text* t : engine->world().FindObjectsOfType<Text>(true)) {
            if (!t->bestFit || t->text.empty() || !t->rectTransform()) continue;
            const float expected = test::WalkedBestFit(*t);
            EXPECT_EQ(t->EffectiveFontSize(renderer), expected)
                << language << ": '" << t->text << "' in " << t->gameObject().name;
            ++checked;
            shrunk += expected < t->fontSize;
            texts.insert(t->text);
        }
    }
    Localization::SetCurrentLanguage(before);
    EXPECT_GT(texts.size(), 10u) << checked << " labels checked";
    EXPECT_GT(shrunk, 0) << "some of them shrink";
}

}  // namespace
}  // namespace lf
