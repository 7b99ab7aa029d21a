// The home screen's panels as a player opens them, on a phone's tall and taller
// screens: where their parts land on the screen, headless at 1/60 s.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "app/GameScenes.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameOrder.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/levelflow/GameSceneBuilder.h"
#include "game/ui/Popup.h"
#include "tests/HomeSceneFixture.h"

namespace lf {
namespace {

struct Size {
    int w, h;
};

// Text for failure messages: position first, then width x height.
std::string Show(const Rect& r) {
    return "(" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height) + ")";
}

// Adds a choice of screen size and lookups by object name to the home fixture. A test calls Open
// first, clicks buttons by name, finds the parts with Shown and Named, and compares the rectangles
// that On gives for them.
class ScreenLayout : public test::HomeSceneFixture {
protected:
    // The fixture's engine, drawing at the phone's size.
    void Open(Size s) {
        engine = test::MakeHeadlessGameEngine(s.w, s.h);
        RegisterGameScenes(engine->world());
        // Process-wide and separate from the size given to the engine; the two are set alike so
        // that the measured rectangles are in this case's pixels.
        Screen::SetOutputSize(s.w, s.h);
        SeedQuietHome();
        // Written after SeedQuietHome, so that these values stand, and before OpenHome, so that
        // the home screen starts with both keys at "0".
        Data::SetString(AD_KEY::ANDROID_IS_FULL, "0");
        Data::SetString(AD_KEY::ANDROID_IS_BANNER, "0");
        OpenHome();
    }
    void TearDown() override {
        // The base class finishes first; then the output size, which outlives the fixture, goes
        // back to 540 x 960 for the tests that follow in this process.
        HomeSceneFixture::TearDown();
        Screen::SetOutputSize(540, 960);
    }
    // The object must carry a RectTransform. As y grows upwards, `y` is the bottom edge and `y +
    // height` the top one.
    static Rect On(GameObject& o) { return RectTransformUtility::ScreenRect(*o.GetComponent<RectTransform>(), nullptr); }
    // The first active object of that name under `root`, depth first.
    static GameObject* Named(GameObject& root, const std::string& name) {
        // `root` itself is not compared. An inactive child is passed over with everything below
        // it, and a child's whole subtree is searched before its next sibling, so a deep match
        // under the first child wins over the second child itself. Null means no active match.
        for (auto& ch : root.children()) {
            if (!ch->activeInHierarchy()) continue;
            if (ch->name == name) return ch.get();
            if (GameObject* o = Named(*ch, name)) return o;
        }
        return nullptr;
    }
    // The open popup of that class name.
    GameObject* Shown(const std::string& popup) {
        // A popup that exists but is hidden, itself or through a parent, does not count; the
        // result is then null, which the tests assert against.
        for (Popup* p : engine->world().FindObjectsOfType<Popup>())
            if (p->gameObject().name == popup && p->gameObject().activeInHierarchy()) return &p->gameObject();
        return nullptr;
    }
};

// Every title ribbon of a panel the home screen opens: the ribbon art is 420 x
// 96, drawn aspect-fitted in its box, with its coloured band on rows 8..74.
struct RibbonCase {
    const char* button;
    const char* popup;
};

class RibbonTitles : public ScreenLayout, public ::testing::WithParamInterface<std::tuple<RibbonCase, Size>> {};

TEST_P(RibbonTitles, TheTitleSitsOnTheMiddleOfTheRibbonsBand) {
    const auto [c, size] = GetParam();
    Open(size);
    ASSERT_TRUE(Click(c.button)) << c.button;
    engine->RunFor(0.5);  // scaled in
    GameObject* top = Shown(c.popup);
    ASSERT_NE(top, nullptr) << c.popup;
    GameObject* ribbon = Named(*top, "Ribbon");
    ASSERT_NE(ribbon, nullptr);
    // Sought from the ribbon's parent, so the title may be a sibling of the ribbon or lie inside
    // it.
    GameObject* title = Named(*ribbon->parent(), "Title");
    ASSERT_NE(title, nullptr);
    const Rect r = On(*ribbon);
    // Aspect-fitted art stops growing at whichever side of its box it reaches first. A box of 420
    // x 120 gives min(120, 420 * 96 / 420) = 96, which leaves 12 empty rows above the art and 12
    // below.
    const float drawnH = std::min(r.height, r.width * 96.0f / 420.0f);
    // Screen rectangles are y up: the art's top row is its highest.
    const float artTop = r.y + (r.height + drawnH) * 0.5f;
    // Art rows count downwards while y grows upwards, hence the subtraction. For the 420 x 120 box
    // at y = 0 the art's top is (120 + 96) / 2 = 108, and the band reaches from 108 - 8 = 100 down
    // to 108 - 74 = 34.
    const float bandTop = artTop - drawnH * 8 / 96, bandBottom = artTop - drawnH * 74 / 96;
    const Rect t = On(*title);
    const float middle = t.y + t.height * 0.5f;
    // In that box this is (100 + 34) / 2 = 67, while the box's own middle is 60. The tolerance is
    // a tenth of the band's 66, so 6.6: a title simply centred in the box is 7 off and fails.
    const float bandMiddle = (bandTop + bandBottom) * 0.5f;
    // Centred on the band, give or take a tenth of it: a title straddling an edge reads as misplaced.
    EXPECT_NEAR(middle, bandMiddle, (bandTop - bandBottom) * 0.1f)
        << c.popup << " title " << Show(t) << " ribbon " << Show(r);
}

// Nine panels on two screen heights make 18 cases. The strings are names of scene objects, so a
// button or popup renamed there has to be renamed here.
INSTANTIATE_TEST_SUITE_P(
    Panels, RibbonTitles,
    ::testing::Combine(::testing::Values(RibbonCase{"SettingButton", "SettingPopup"},
                                         RibbonCase{"LeaderboardButton", "LeaderboardLoginPopup"},
                                         RibbonCase{"SkinButton", "SkinPopup"},
                                         RibbonCase{"DailyQuestButton", "DailyQuestPopup"},
                                         RibbonCase{"AchievementButton", "AchievementPopup"},
                                         RibbonCase{"RescuePartyButton", "RescuePartyPopup"},
                                         RibbonCase{"FacebookButton", "FacebookPopup"},
                                         RibbonCase{"DailyEvent", "DailyRewardPopupEvent"},
                                         RibbonCase{"LuckySpinButton", "LuckySpinPopup"}),
                       ::testing::Values(Size{540, 960}, Size{540, 1200})),
    [](const auto& info) {
        const Size s = std::get<1>(info.param);
        // Gives names such as "SettingPopup_540x960". GoogleTest wants each name in a suite to be
        // unique and free of spaces and punctuation.
        return std::string(std::get<0>(info.param).popup) + "_" + std::to_string(s.w) + "x" + std::to_string(s.h);
    });

// The list rows of a panel, and the coin counter over them, stay on its cream
// inside: the panel art's frame is 22 of its 480 columns on each side.
struct RowsCase {
    const char* button;
    const char* popup;
    const char* row;  // the parts' name prefix
};

class PanelRows : public ScreenLayout, public ::testing::WithParamInterface<std::tuple<RowsCase, Size>> {};

TEST_P(PanelRows, EveryPartLiesWithinThePanelsFrame) {
    const auto [c, size] = GetParam();
    Open(size);
    ASSERT_TRUE(Click(c.button)) << c.button;
    engine->RunFor(0.5);
    GameObject* popup = Shown(c.popup);
    ASSERT_NE(popup, nullptr) << c.popup;
    GameObject* panel = Named(*popup, "Container");
    ASSERT_NE(panel, nullptr);
    const Rect p = On(*panel);
    // The frame scales with the panel: one drawn 360 wide has 360 * 22 / 480 = 16.5 at each side.
    const float frame = p.width * 22 / 480;
    std::vector<GameObject*> rows;
    // Gathers the outermost matches. Once a part matches, its own children are not searched, so a
    // row is measured as one rectangle and nested parts that share the prefix are not added.
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        for (auto& ch : o.children()) {
            if (!ch->activeInHierarchy()) continue;
            // rfind with position 0 can match at the start alone, which makes this a prefix test:
            // numbered rows match, while a name with the word further in does not.
            if (ch->name.rfind(c.row, 0) == 0) rows.push_back(ch.get());
            else collect(*ch);
        }
    };
    collect(*panel);
    // Without this, a renamed row would leave the loop below with nothing to compare, and the test
    // would pass.
    ASSERT_FALSE(rows.empty()) << c.row;
    for (GameObject* row : rows) {
        const Rect r = On(*row);
        // Half a pixel is allowed for rounding. For a panel at x = 30 and 480 wide, a row may
        // start at 30 + 22 - 0.5 = 51.5 or later and must end by 30 + 480 - 22 + 0.5 = 488.5.
        // Heights are not compared, so rows scrolled out of view do no harm.
        EXPECT_GE(r.x, p.x + frame - 0.5f) << row->name << " " << Show(r) << " panel " << Show(p);
        EXPECT_LE(r.x + r.width, p.x + p.width - frame + 0.5f) << row->name << " " << Show(r) << " panel " << Show(p);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, PanelRows,
    ::testing::Combine(::testing::Values(RowsCase{"DailyQuestButton", "DailyQuestPopup", "DailyQuestItem"},
                                         RowsCase{"AchievementDailyQuestButton", "AchievementDailyQuestPopup",
                                                  "DailyQuestItem"},
                                         RowsCase{"AchievementButton", "AchievementPopup", "AchievementItem"},
                                         RowsCase{"AchievementButton", "AchievementPopup", "CoinTotal"}),
                       ::testing::Values(Size{540, 960}, Size{540, 1200})),
    [](const auto& info) {
        const Size s = std::get<1>(info.param);
        const RowsCase& c = std::get<0>(info.param);
        // The row's prefix is part of the name because "AchievementPopup" appears twice, once for
        // its items and once for "CoinTotal"; without it two cases would share a name.
        return std::string(c.popup) + "_" + c.row + "_" + std::to_string(s.w) + "x" + std::to_string(s.h);
    });

// Prices on the castle and skins screens: red while the player cannot pay them,
// white once he can, grouped by thousands (the first castles cost 300 to 550).
struct PriceCase {
    int32_t coins;
    bool red;
};

class Prices : public ScreenLayout, public ::testing::WithParamInterface<PriceCase> {
protected:
    // Red and White leave a wide gap between them. A greyed or half-faded price is neither, so it
    // fails the castle test whether the player can pay or not.
    static bool Red(const Color& c) { return c.r > 0.9f && c.g < 0.5f && c.b < 0.5f; }
    static bool White(const Color& c) { return c.r > 0.99f && c.g > 0.99f && c.b > 0.99f; }
    // The active texts named `name` under `root`.
    static std::vector<Text*> Texts(GameObject& root, const std::string& name) {
        std::vector<Text*> out;
        // Unlike Named, this takes each match and goes on below it, so the result holds all the
        // active texts of that name and not just the first.
        std::function<void(GameObject&)> walk = [&](GameObject& o) {
            for (auto& ch : o.children()) {
                if (!ch->activeInHierarchy()) continue;
                if (Text* t = ch->GetComponent<Text>(); t && ch->name == name) out.push_back(t);
                walk(*ch);
            }
        };
        walk(root);
        return out;
    }
};

TEST_P(Prices, ThePricesOfTheCastlesReadRedWhileThePlayerCannotPay) {
    Open({540, 960});
    // Set before the screen is opened, so the prices are coloured for this balance from the start.
    Data::SetCoinTotal(GetParam().coins);
    ASSERT_TRUE(Click("CastleButton"));
    ASSERT_TRUE(Click("BuildButton"));
    GameObject* popup = Shown("CastlePopup");
    ASSERT_NE(popup, nullptr);
    const auto costs = Texts(*popup, "Cost");
    ASSERT_FALSE(costs.empty());
    for (Text* t : costs) {
        // Both colours are checked, one as present and the other as absent, so a price must be
        // plainly red or plainly white.
        EXPECT_EQ(GetParam().red, Red(t->color)) << t->text;
        EXPECT_EQ(!GetParam().red, White(t->color)) << t->text;
    }
}

TEST_P(Prices, TheSkinsPriceOnItsDisabledButtonReadsRedAndGrouped) {
    Open({540, 960});
    Data::SetCoinTotal(GetParam().coins);
    ASSERT_TRUE(Click("SkinButton"));
    GameObject* popup = Shown("SkinPopup");
    ASSERT_NE(popup, nullptr);
    GameObject* cell = Named(*popup, "SKIN_HERO_2");  // "Blue Knight", 1,000 coins
    ASSERT_NE(cell, nullptr);
    // The skin costs 1,000, which 0 and 299 do not reach and 50000 does, so the `red` flag made
    // for the castle prices picks the right button here as well. Named passes over inactive
    // objects, so finding the button also proves that it is the one on show.
    GameObject* shown = Named(*cell, GetParam().red ? "buttonDisableBuy" : "buttonBuy");
    ASSERT_NE(shown, nullptr);
    const auto labels = Texts(*shown, "Label");
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->text, "1,000");
    EXPECT_EQ(GetParam().red, Red(labels[0]->color));
}

// 299 is one coin short of the cheapest castle, the closest the player can come and still see red;
// 50000 covers the castles and the skin.
INSTANTIATE_TEST_SUITE_P(Coins, Prices, ::testing::Values(PriceCase{0, true}, PriceCase{299, true}, PriceCase{50000, false}),
                         [](const auto& info) { return "Coins" + std::to_string(info.param.coins); });

class ScreenSizes : public ScreenLayout, public ::testing::WithParamInterface<Size> {};

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
// Shared edges count as inside, so a rectangle lies inside itself.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The worlds screen: each card's name reads between its picture and its button.
TEST_P(ScreenSizes, EveryWorldCardShowsItsNameClearOfItsPictureAndButton) {
    Open(GetParam());
    ASSERT_TRUE(Click("CastleButton"));
    ASSERT_TRUE(Click("WorldButton"));
    GameObject* popup = Shown("WorldCollectPopup");
    ASSERT_NE(popup, nullptr);
    for (const char* world : {"Earth", "Desert", "Iceland", "Inferno", "Jade", "Olympus"}) {
        GameObject* card = Named(*popup, std::string("WorldCollect") + world);
        ASSERT_NE(card, nullptr) << world;
        GameObject* name = Named(*card, "Name");
        GameObject* picture = Named(*card, "BackgroundFrame");
        GameObject* button = Named(*card, std::string("VisitButton") + world);
        // A card shows either its visit button or its lock, depending on the world. Named sees
        // active objects alone, so a null for the first leads to the second, and the name must
        // stay clear of whichever is shown.
        if (!button) button = Named(*card, std::string("LockButton") + world);
        ASSERT_TRUE(name && picture && button) << world;
        const Rect n = On(*name), b = On(*button);
        EXPECT_TRUE(Inside(n, On(*card))) << world << " name " << Show(n);
        EXPECT_FALSE(Overlap(n, b)) << world << " name " << Show(n) << " button " << Show(b);
        EXPECT_FALSE(Overlap(n, On(*picture))) << world << " name " << Show(n);
    }
}

// The skins screen's worn cell: its tick reads beside the "In use" caption, not behind it.
TEST_P(ScreenSizes, TheWornSkinsTickSitsBesideItsCaption) {
    Open(GetParam());
    ASSERT_TRUE(Click("SkinButton"));
    GameObject* popup = Shown("SkinPopup");
    ASSERT_NE(popup, nullptr);
    GameObject* mark = Named(*popup, "usedLabel");
    ASSERT_NE(mark, nullptr);
    GameObject* caption = Named(*mark, "Label");
    ASSERT_NE(caption, nullptr);
    std::vector<GameObject*> ticks;
    // The tick is recognised by its sprite, not by a name. Unlike Named, this also looks at the
    // object it starts from, so the art is found whether the marker carries it itself or a child
    // does.
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        if (auto* img = o.GetComponent<Image>(); img && img->sprite == "art/ui/used_label.svg") ticks.push_back(&o);
        for (auto& ch : o.children())
            if (ch->activeInHierarchy()) collect(*ch);
    };
    collect(*mark);
    // Exactly one, so that the comparison below is about the tick the player sees and not about
    // one of several.
    ASSERT_EQ(ticks.size(), 1u);
    const Rect t = On(*ticks[0]), c = On(*caption);
    EXPECT_FALSE(Overlap(t, c)) << "tick " << Show(t) << " caption " << Show(c);
    EXPECT_NEAR(t.width, t.height, 1) << "a round tick drawn round";
}

// The skins screens' scrolling rows end above the panel's frame: the panel art's
// inside ends on row 610 of its 640.
TEST_P(ScreenSizes, TheSkinRowsScrollAboveThePanelsFrame) {
    Open(GetParam());
    ASSERT_TRUE(Click("SkinButton"));
    // Pressed while the skins screen is open. The loop then needs both popups active, so the first
    // must stay up under the second.
    ASSERT_TRUE(Click("ShowPrincessPopup"));
    for (const char* name : {"SkinPopup", "SkinPrincessPopup"}) {
        GameObject* popup = Shown(name);
        ASSERT_NE(popup, nullptr) << name;
        GameObject* panel = Named(*popup, "Container");
        // A missing panel ends as a null `view`, so the one assertion below covers both lookups
        // before either is used.
        GameObject* view = panel ? Named(*panel, "Viewport") : nullptr;
        ASSERT_NE(view, nullptr) << name;
        const Rect p = On(*panel), v = On(*view);
        // 640 - 610 = 30 rows of art lie below the inside, and `y` is the bottom edge. A panel
        // drawn 800 high therefore needs the viewport to start at least 800 * 30 / 640 = 37.5
        // above its own bottom.
        EXPECT_GE(v.y, p.y + p.height * 30 / 640) << name << " viewport " << Show(v) << " panel " << Show(p);
        EXPECT_LE(v.y + v.height, p.y + p.height) << name << " viewport " << Show(v) << " panel " << Show(p);
    }
}

// The pause panel over the first level's lesson: the lesson's caption and hand
// draw under the panel, not over its buttons.
TEST_P(ScreenSizes, ThePausePanelDrawsOverTheLessonOfTheFirstLevel) {
    Open(GetParam());
    // Leaves the home scene that Open brought up and goes straight to the game scene, without the
    // play button and its fade.
    ASSERT_TRUE(engine->world().LoadSceneNow(kGameSceneName));
    engine->RunFor(3);  // the opening pans; the lesson shows
    ASSERT_TRUE(Click("PauseButton"));
    // The nodes come in drawing order, so an object with a higher index covers one with a lower
    // index. The list is built after the click, when the pause panel is up.
    const std::vector<DrawNode> nodes = FrameOrder::Build(engine->world(), Camera::main());
    // True if the object itself or one of its ancestors has that name, so the parts of a panel
    // count along with its root.
    auto under = [](GameObject* o, const char* root) {
        for (; o; o = o->parent())
            if (o->name == root) return true;
        return false;
    };
    // -1 stands for "not drawn", since 0 is a valid place in the list; the assertion below tells
    // the two apart.
    int resume = -1;
    std::vector<int> lesson;
    for (size_t i = 0; i < nodes.size(); ++i) {
        GameObject* o = nodes[i].object;
        // The panel's name is asked for as well, so that another object called "Resume" elsewhere
        // in the scene is not taken for the button.
        if (o->name == "Resume" && under(o, "PausePenal")) resume = static_cast<int>(i);
        if (under(o, "Onboarding1") || under(o, "Onboarding") || under(o, "HintHand")) lesson.push_back(static_cast<int>(i));
    }
    ASSERT_GE(resume, 0);
    ASSERT_FALSE(lesson.empty()) << "the first level's lesson is on";
    // With lesson parts at 40 and 41 and the button at 57 this passes; a single part at 58 would
    // be drawn over the button and fail.
    for (int i : lesson) EXPECT_LT(i, resume) << nodes[static_cast<size_t>(i)].object->name << " draws over the panel";
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenSizes, ::testing::Values(Size{540, 960}, Size{540, 1200}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
}  // namespace lf
