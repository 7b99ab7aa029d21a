// The camera frames the board being played inside the screen's safe area:
// every shipped level opens with each room, occupant and label between the
// HUD and the banner ad, at 9:16 and at 9:20, with labels no smaller than the
// allowed size; and the checks a level designer runs refuse a board too big
// to fit.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/ads/SimulatedAdsNetwork.h"
#include "engine/ads/SimulatedAdsOverlay.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/ads/AdData.h"
#include "game/board/Solver.h"
#include "game/levelflow/BoardFit.h"
#include "engine/ui/Image.h"
#include "game/levelflow/GameController.h"
#include "game/levelflow/ScriptedPlay.h"
#include "game/units/EGameState.h"
#include "game/units/LevelMap.h"
#include "game/ui/PopupController.h"
#include "game/units/HomeTower.h"
#include "game/board/LevelFile.h"
#include "game/units/RoomTower.h"
#include "game/units/VisitTower.h"
#include "tests/game/levelflow/flow_fixture.h"

namespace lf::test {
namespace {

constexpr int kLevelCount = 228;

// Shipped levels whose board is too big for labels of BoardFit::MinLabelPoints
// (too many occupants a room, or too many rooms). They are still framed whole;
// only their label size is not held to the minimum. The level redesign empties
// this list; the test fails for a listed level that fits, so the list cannot go stale.
// 90 levels: towers of 6 or 7 rooms (the first visit tower or a later one).
// Levels whose board is too big for readable labels (none since the rooms were
// limited to what fits); the test names any entry that fits again.
const std::set<int> kTooBigToFit = {};

struct Screen2 {
    const char* name;
    int w, h;
    bool hudAtCorners = false;  // landscape: the corner buttons stand beside the board
};

class BoardFitBase : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        ads::SimulatedAdsSettings s;
        s.loadDelay = 0;
        s.autoClose = true;
        network = std::make_shared<ads::SimulatedAdsNetwork>(s);
        ads::AdsNetwork::SetCurrent(network.get());
        AdData::WriteFirstRunDefaults();
        overlay = ads::SimulatedAdsOverlay::Create(network);
    }
    template <class Pred>
    bool PumpUntil(Pred pred, double seconds = 5) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > until) return false;
            engine->StepFrames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }
    void TearDown() override {
        engine.reset();
        ads::AdsNetwork::SetCurrent(nullptr);
        network.reset();
        FlowTest::TearDown();
    }

    // What the HUD draws over the board (screen pixels, y up).
    std::vector<Rect> HudRects() const {
        std::vector<Rect> out;
        GameObject* top = gc()->skipbtn ? gc()->skipbtn->gameObject().parent() : nullptr;
        if (!top) return out;
        for (Graphic* g : top->GetComponentsInChildren<Graphic>(false))
            if (RectTransform* rt = g->rectTransform()) out.push_back(RectTransformUtility::ScreenRect(*rt, nullptr));
        return out;
    }
    // Lowest edge of the HUD over the board: of all of it, or (with the HUD in
    // the corners of a landscape screen) of what stands above these columns.
    float HudBottom(bool corners, float x0, float x1) const {
        float bottom = static_cast<float>(Screen::height());
        for (const Rect& r : HudRects())
            if (!corners || (r.x < x1 && r.x + r.width > x0)) bottom = std::min(bottom, r.y);
        return bottom;
    }
    // Top edge of the banner strip as the overlay draws it (0 when none shows).
    float BannerTop() const {
        GameObject* banner = overlay ? overlay->gameObject().Find("Banner") : nullptr;
        if (!banner || !banner->activeInHierarchy()) return 0;
        Rect r = RectTransformUtility::ScreenRect(*banner->GetComponent<RectTransform>(), nullptr);
        return r.y + r.height;
    }
    // Runs until the board takes the player's drag with the camera at rest.
    bool Settle() {
        for (int i = 0; i < 60 * 16; ++i) {
            engine->StepFrames(1);
            if (gc()->IsTouchEnabled() && !gc()->IsCameraPanning() && i > 90) return true;
        }
        return false;
    }

    // Label height of the present camera in points (BoardFit::PixelsPerPoint).
    static float LabelPoints() {
        return BoardFit::LabelWorldHeight / Camera::main()->WorldUnitsPerPixel() /
               BoardFit::PixelsPerPoint(Screen::width(), Screen::height());
    }
    // Everything of the two towers in view lies between the HUD and the banner, across the screen.
    void ExpectInSafeArea(Tower* left, Tower* right, bool hudAtCorners = false);

    std::shared_ptr<ads::SimulatedAdsNetwork> network;
    ads::SimulatedAdsOverlay* overlay = nullptr;
};

class BoardFitTest : public BoardFitBase, public ::testing::WithParamInterface<Screen2> {};

// Everything of the two towers in view: rooms, figures, labels, pictures.
struct Seen {
    std::string what;
    Rect screen;
};

std::vector<Seen> Visible(Tower* t) {
    std::vector<Seen> out;
    if (!t) return out;
    const Camera* cam = Camera::main();
    for (auto& r : t->slots) {
        RoomTower* room = r.Get();
        if (!room) continue;
        out.push_back({room->gameObject().name, RectTransformUtility::ScreenRect(*room->rectTransform(), cam)});
        for (Text* text : room->gameObject().GetComponentsInChildren<Text>(false))
            if (!text->text.empty())
                out.push_back({room->gameObject().name + " label '" + text->text + "'",
                               RectTransformUtility::ScreenRect(*text->rectTransform(), cam)});
        // A figure as drawn in its pose now.
        for (SkeletonGraphic* s : room->gameObject().GetComponentsInChildren<SkeletonGraphic>(false)) {
            const Rect wr = BoardFit::FigureBounds(*s);
            if (wr.width <= 0) continue;
            const Vec2 a = cam->WorldToScreenPoint({wr.x, wr.y, 0});
            const Vec2 b = cam->WorldToScreenPoint({wr.x + wr.width, wr.y + wr.height, 0});
            const GameObject* who = &s->gameObject();
            while (who->parent() && who->parent() != &room->gameObject()) who = who->parent();
            out.push_back({room->gameObject().name + " figure " + who->name, Rect{a.x, a.y, b.x - a.x, b.y - a.y}});
        }
    }
    return out;
}

void BoardFitBase::ExpectInSafeArea(Tower* left, Tower* right, bool hudAtCorners) {
    const float banner = BannerTop();
    ASSERT_GT(banner, 0);
    ASSERT_LT(HudBottom(false, 0, 0), static_cast<float>(Screen::height()));
    const float w = static_cast<float>(Screen::width());
    std::vector<Seen> seen = Visible(left);
    for (auto& s : Visible(right)) seen.push_back(s);
    ASSERT_FALSE(seen.empty());
    for (const Seen& s : seen) {
        const Rect& r = s.screen;
        const float hud = HudBottom(hudAtCorners, r.x, r.x + r.width);
        EXPECT_TRUE(r.x >= -0.5f && r.x + r.width <= w + 0.5f && r.y >= banner - 0.5f && r.y + r.height <= hud + 0.5f)
            << s.what << " at x " << r.x << ".." << r.x + r.width << ", y " << r.y << ".." << r.y + r.height
            << " outside 0.." << w << " x " << banner << ".." << hud;
    }
}

TEST_P(BoardFitTest, EveryShippedLevelOpensWithItsWholeBoardBetweenTheHudAndTheBanner) {
    Screen::SetOutputSize(GetParam().w, GetParam().h);
    OpenAndSettle();
    ASSERT_TRUE(PumpUntil([&] { return overlay->BannerShown(); })) << "the test measures against a banner on screen";
    std::vector<int> notFitting, fitAfterAll;
    std::map<int, std::string> reasons;
    for (int n = 1; n <= kLevelCount; ++n) {
        SCOPED_TRACE("level " + std::to_string(n) + " at " + GetParam().name);
        const std::string path = std::string(LF_ASSET_DIR) + "/levels/" + LevelFileName(n);
        ASSERT_TRUE(gc()->LoadLevel(n - 1, path));
        ASSERT_TRUE(Settle());
        LevelMap* m = map();
        ASSERT_NE(m, nullptr);
        Tower* left = m->homeTower.Get();
        ExpectInSafeArea(left, m->visitTower(), GetParam().hudAtCorners);
        EXPECT_EQ(BoardFit::HudAtCorners(Screen::width(), Screen::height()), GetParam().hudAtCorners);
        // The figures a designer's check works with are no smaller than the board laid out.
        {
            std::string err;
            auto lf = LoadLevelFile(path, err);
            ASSERT_TRUE(lf) << err;
            auto most = [](const LevelTower& t) {
                size_t m = 0;
                for (auto& r : t.rooms) m = std::max(m, r.occupants.size());
                return static_cast<int>(m);
            };
            const Vec2 formula = BoardFit::PairSize(
                static_cast<int>(lf->homeTower.rooms.size()), most(lf->homeTower), true,
                static_cast<int>(lf->visitTowers[0].rooms.size()), most(lf->visitTowers[0]), gc()->IsSeaBackground);
            const Rect laid = BoardFit::BoardBounds(left, m->visitTower());
            EXPECT_LE(laid.width, formula.x + 0.05f);
            EXPECT_LE(laid.height, formula.y + 0.05f) << "laid " << laid.y << ".." << laid.y + laid.height;
        }
        // Label size: 0.44 world units seen through the camera, in points.
        const float px = LabelPoints();
        const bool readable = px >= BoardFit::MinLabelPoints - 0.01f;
        std::string error;
        auto file = LoadLevelFile(path, error);
        ASSERT_TRUE(file) << error;
        const bool fits = BoardFit::CheckLevel(*file, error);
        if (!kTooBigToFit.count(n)) {
            EXPECT_TRUE(readable) << "labels " << px << " px";
        } else if (fits) {
            fitAfterAll.push_back(n);
        }
        if (!fits) {
            notFitting.push_back(n);
            reasons[n] = error;
        }
    }
    std::ostringstream listed;
    for (int n : notFitting) listed << n << ",";
    std::ostringstream stale;
    for (int n : fitAfterAll) stale << n << ",";
    EXPECT_TRUE(fitAfterAll.empty()) << "these fit now; take them off kTooBigToFit: " << stale.str();
    for (int n : notFitting)
        EXPECT_TRUE(kTooBigToFit.count(n)) << reasons[n] << " (all: " << listed.str() << ")";
}

// Levels of several visit towers, played by their shortest win: each visit
// tower, as it becomes current (the camera moved on from the one cleared),
// is framed whole with the tower before it. A band of levels a case.
struct VisitCase {
    Screen2 screen;
    int first, last;
};
class BoardFitVisitTest : public BoardFitBase, public ::testing::WithParamInterface<VisitCase> {};

TEST_P(BoardFitVisitTest, EveryLaterVisitTowerIsFramedWholeWhenItBecomesCurrent) {
    Screen::SetOutputSize(GetParam().screen.w, GetParam().screen.h);
    int checked = 0;
    for (int n = GetParam().first; n <= GetParam().last; ++n) {
        const std::string path = std::string(LF_ASSET_DIR) + "/levels/" + LevelFileName(n);
        std::string error;
        auto file = LoadLevelFile(path, error);
        ASSERT_TRUE(file) << error;
        if (file->visitTowers.size() < 2) continue;
        const SolveResult solved = Solve(*file);
        ASSERT_TRUE(solved.winnable) << "level " << n;
        // The game scene opens at this level, as after the win of the one before.
        SetLevel(n, n - 1);
        OpenAndSettle();
        ASSERT_TRUE(PumpUntil([&] { return overlay->BannerShown(); })) << "the test measures against a banner on screen";
        ASSERT_TRUE(Settle()) << "level " << n;
        ScriptedPlay play(*engine);
        ASSERT_TRUE(play.Attach());
        ASSERT_TRUE(play.WaitReady());
        ASSERT_EQ(map()->visitTowers.size(), file->visitTowers.size()) << "level " << n << " is the one loaded";
        int current = map()->indexVisitTower;
        for (const std::string& step : solved.shortest) {
            bool tap = false;
            int room = 0;
            ASSERT_TRUE(ScriptedPlay::ParseStep(step, tap, room)) << step;
            const auto result = tap ? play.Tap(room) : play.Drag(room);
            ASSERT_NE(result, ScriptedPlay::StepResult::Refused)
                << "level " << n << " " << step << " touch " << gc()->IsTouchEnabled() << " visit " << map()->indexVisitTower;
            LevelMap* m = map();
            if (result == ScriptedPlay::StepResult::Ended || !m || m->indexVisitTower == current) continue;
            current = m->indexVisitTower;
            SCOPED_TRACE("level " + std::to_string(n) + " visit tower " + std::to_string(current) + " at " +
                         GetParam().screen.name);
            // The camera's move to the new tower ends, and frames it.
            ASSERT_TRUE(PumpUntil([&] { return !gc()->IsCameraPanning(); }, 10));
            Tower* before = m->visitTowers[static_cast<size_t>(current - 1)].Get();
            ExpectInSafeArea(before, m->visitTower());
            const Rect laid = BoardFit::BoardBounds(before, m->visitTower());
            EXPECT_GE(LabelPoints(), BoardFit::MinLabelPoints - 0.01f)
                << "board " << laid.width << " x " << laid.height << " (" << laid.x << ", " << laid.y << ")";
            ++checked;
        }
        EXPECT_EQ(gc()->GameState, EGameState::Win) << "level " << n;
    }
    EXPECT_GT(checked, 0) << "every band holds levels of several towers";
}

std::vector<VisitCase> VisitCases() {
    std::vector<VisitCase> out;
    for (Screen2 s : {Screen2{"9x16", 540, 960}, Screen2{"9x20", 540, 1200}})
        for (int first = 1; first <= kLevelCount; first += 19) out.push_back({s, first, std::min(first + 18, kLevelCount)});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Bands, BoardFitVisitTest, ::testing::ValuesIn(VisitCases()), [](const auto& info) {
    return std::string(info.param.screen.name) + "_" + std::to_string(info.param.first) + "_" +
           std::to_string(info.param.last);
});

struct CheckCase {
    const char* name;
    const char* level;
    bool fits;
};
class BoardFitCheckTest : public ::testing::TestWithParam<CheckCase> {};

std::string Rooms(int count, int occupants) {
    std::string out;
    for (int r = 0; r < count; ++r) {
        if (r) out += ",";
        out += R"({"occupants":[)";
        for (int o = 0; o < occupants; ++o) out += std::string(o ? "," : "") + R"({"class":"EnemyBear","power":1})";
        out += "]}";
    }
    return out;
}

std::string Level(int homeRooms, const std::vector<std::pair<int, int>>& visits, const char* theme = nullptr) {
    std::string out = R"({"condition":"KillAll",)";
    if (theme) out += std::string(R"("theme":")") + theme + R"(",)";
    out += R"("homeTower":{"rooms":[{"occupants":[{"class":"Player","power":50}]})";
    for (int r = 1; r < homeRooms; ++r) out += R"(,{"occupants":[]})";
    out += R"(]},"visitTowers":[)";
    for (size_t i = 0; i < visits.size(); ++i)
        out += std::string(i ? "," : "") + R"({"rooms":[)" + Rooms(visits[i].first, visits[i].second) + "]}";
    return out + "]}";
}

TEST_P(BoardFitCheckTest, TheLevelCheckRefusesABoardTooBigForReadableLabels) {
    std::string error;
    auto level = ParseLevelFile(GetParam().level, "fixture.json", error);
    if (!level) {
        // Rooms wider than the level format allows never reach the camera.
        EXPECT_FALSE(GetParam().fits) << error;
        EXPECT_NE(error.find("fixture.json"), std::string::npos) << error;
        EXPECT_NE(error.find("visitTowers["), std::string::npos) << error;
        return;
    }
    EXPECT_EQ(BoardFit::CheckLevel(*level, error), GetParam().fits) << error;
    if (!GetParam().fits) {
        EXPECT_NE(error.find("fixture.json"), std::string::npos) << error;
        EXPECT_NE(error.find("visitTowers["), std::string::npos) << error;
    }
}

const std::string kSmall = Level(1, {{3, 3}});
const std::string kFiveHigh = Level(1, {{5, 2}});
const std::string kSixHigh = Level(1, {{6, 1}});
const std::string kFourWide = Level(1, {{2, 3}, {1, 4}});
const std::string kFiveWide = Level(1, {{2, 5}});
const std::string kSixWide = Level(1, {{2, 6}});
const std::string kHomeGrowsTooTall = Level(3, {{4, 1}});  // 3 + 3 torn down = 6 rooms
const std::string kSeaFiveHigh = Level(1, {{5, 1}}, "sea");
const std::string kSecondTowerTooTall = Level(1, {{2, 1}, {6, 1}});

INSTANTIATE_TEST_SUITE_P(
    Boards, BoardFitCheckTest,
    ::testing::Values(CheckCase{"ThreeByThree", kSmall.c_str(), true}, CheckCase{"FiveRoomsHigh", kFiveHigh.c_str(), true},
                      CheckCase{"SixRoomsHigh", kSixHigh.c_str(), false},
                      CheckCase{"FourOccupantsWide", kFourWide.c_str(), true},
                      CheckCase{"FiveOccupantsWide", kFiveWide.c_str(), false},
                      CheckCase{"SixOccupantsWide", kSixWide.c_str(), false},
                      CheckCase{"HomeGrowsPastFive", kHomeGrowsTooTall.c_str(), false},
                      CheckCase{"SeaLookFiveHigh", kSeaFiveHigh.c_str(), false},
                      CheckCase{"SecondTowerTooTall", kSecondTowerTooTall.c_str(), false}),
    [](const auto& info) { return std::string(info.param.name); });

// In play: a board that grows after the camera settled is framed again.
TEST_F(BoardFitBase, ABoardThatGrowsAfterSettlingIsReframed) {
    Screen::SetOutputSize(540, 960);
    OpenAndSettle();
    ASSERT_TRUE(Settle());
    Tower* left = map()->homeTower.Get();
    Tower* right = map()->visitTower();
    Camera* cam = Camera::main();
    auto shown = [&] {
        const Vec3 p = cam->transform().position();
        return BoardFit::Shows({p.x, p.y}, cam->orthographicSize, BoardFit::BoardBounds(left, right), Screen::width(),
                               Screen::height());
    };
    ASSERT_TRUE(shown());
    const float size = cam->orthographicSize;
    engine->StepFrames(5);  // the board at rest: its bounds are read back
    GameObject* tall = right->gameObject().CreateChild("Tall");
    tall->transform.SetLocalPosition({0, 2500, 0});
    tall->AddComponent<RectTransform>()->sizeDelta = {200, 200};
    tall->AddComponent<Image>();
    EXPECT_FALSE(shown());
    engine->StepFrames(2);
    EXPECT_TRUE(shown());
    EXPECT_GT(cam->orthographicSize, size);
}

INSTANTIATE_TEST_SUITE_P(Screens, BoardFitTest,
                         ::testing::Values(Screen2{"9x16", 540, 960}, Screen2{"9x20", 540, 1200},
                                           Screen2{"16x9", 1920, 1080, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lf::test
