#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameLocalization.h"
#include "game/ui/SaveNotice.h"

namespace lf {
namespace {

// A store opened for reading only: what a read-only data folder gives.
class ReadOnlyStore final : public KeyValueStore {
public:
    std::optional<Value> Get(std::string_view key) const override {
        auto it = _values.find(std::string(key));
        return it == _values.end() ? std::nullopt : std::optional<Value>(it->second);
    }
    bool Set(std::string_view key, const Value& value) override {
        _values[std::string(key)] = value;
        return false;
    }
    std::vector<std::pair<std::string, Value>> All() const override { return {_values.begin(), _values.end()}; }
    bool ReadOnly() const override { return true; }

private:
    std::map<std::string, Value> _values;
};

struct ScreenCase {
    int width, height;
};

// The banner on screens of every shape: centred near the top, nearly as wide
// as a phone is, its message inside it at a size that reads on a phone.
class SaveNoticeLayout : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override { Store::Install(std::make_unique<ReadOnlyStore>()); }
    void TearDown() override {
        engine.reset();
        Screen::SetDesignAspect(9.0f / 16.0f);
        Store::Install(std::make_unique<MemoryStore>());
    }
    std::unique_ptr<Engine> engine;
};

TEST_P(SaveNoticeLayout, TheBannerIsCentredWideAndItsMessageReadsInsideIt) {
    const auto [w, h] = GetParam();
    engine = std::make_unique<Engine>(EngineConfig{.headless = true, .fixedFrameTime = 1.0 / 60});
    RenderConfig rc;
    rc.width = w;
    rc.height = h;
    rc.drawOnlyForScreenshots = true;
    auto* render = engine->AddSystem(std::make_unique<RenderSystem>(rc));
    ASSERT_TRUE(render->ok()) << render->error();
    engine->AddSystem(std::make_unique<UISystem>());
    Screen::FitDesignAspect(9.0f / 21.0f, 3.0f / 4.0f);  // as the home scene fits the window
    ASSERT_EQ(Screen::width(), w);
    ASSERT_EQ(Screen::height(), h);
    GameLocalization::Init();
    SaveNotice* notice = SaveNotice::Ensure();
    engine->RunFor(1.0);
    ASSERT_TRUE(notice->Showing());
    ASSERT_FALSE(notice->ShownText().empty());

    const Rect toast = RectTransformUtility::ScreenRect(*notice->toast->GetComponent<RectTransform>(), nullptr);
    const Rect text = RectTransformUtility::ScreenRect(*notice->message->GetComponent<RectTransform>(), nullptr);
    const float sw = static_cast<float>(w);
    EXPECT_NEAR(toast.x + toast.width / 2, sw / 2, 1.0f) << "centred";
    EXPECT_GE(toast.x, 0);
    EXPECT_LE(toast.x + toast.width, sw);
    EXPECT_LE(toast.y + toast.height, static_cast<float>(h));
    // A phone-shaped screen is nearly spanned; a squarer one keeps the phone's proportions.
    if (sw / static_cast<float>(h) <= 0.6f) EXPECT_GE(toast.width, 0.85f * sw);
    else EXPECT_GE(toast.width, 0.5f * sw);
    EXPECT_GE(toast.y, 0.7f * static_cast<float>(h)) << "at the top (y up)";
    EXPECT_GE(text.x, toast.x);
    EXPECT_LE(text.x + text.width, toast.x + toast.width);
    EXPECT_GE(text.y, toast.y);
    EXPECT_LE(text.y + text.height, toast.y + toast.height);
    // The size it is drawn at: fitted under the view its frame draws it with, in screen pixels.
    Renderer* r = Renderer::Current();
    ASSERT_NE(r, nullptr);
    auto* messageRect = notice->message->GetComponent<RectTransform>();
    r->SetView(Screen::ScreenToOutputMatrix() * RectTransformUtility::SpaceToScreen(*messageRect, nullptr));
    const float units = notice->message->EffectiveFontSize(r);
    r->SetView({});
    const float font = units * toast.width / 960.0f;
    EXPECT_GE(font, 0.038f * toast.width) << "shrunk below a readable size: " << units << " units";
}

INSTANTIATE_TEST_SUITE_P(Screens, SaveNoticeLayout,
                         ::testing::Values(ScreenCase{540, 960}, ScreenCase{540, 1200}, ScreenCase{768, 1024},
                                           ScreenCase{720, 1280}, ScreenCase{1080, 1920}, ScreenCase{1080, 2400}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace lf
