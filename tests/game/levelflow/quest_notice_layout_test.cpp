// The daily quest notice, slid in over a level on screens of every shape: on
// screen, and clear of the buttons at the left edge above it and their badges.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/core/DailyQuestResources.h"
#include "game/core/ResourcesController.h"
#include "game/daily/NotiQuest.h"
#include "game/daily/NotiQuestController.h"
#include "tests/game/levelflow/flow_fixture.h"

namespace lf::test {
namespace {

struct NoticeScreen {
    const char* name;
    int w, h;
};

// The parameter comes through WithParamInterface because FlowTest is already a fixture;
// TestWithParam would bring in a second Test base.
class QuestNoticeLayout : public FlowTest, public ::testing::WithParamInterface<NoticeScreen> {};

// The comparisons are strict, so rectangles that only share an edge do not overlap: one from x 0
// to 10 and one starting at x 10 fail the test 10 < 10.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string Show(const Rect& r) {
    return "(" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height) + ")";
}

TEST_P(QuestNoticeLayout, TheCardSlidesInOnScreenClearOfTheLeftButtonsAndTheirBadges) {
    const NoticeScreen s = GetParam();
    // The screen size is set before the scene opens, so everything is laid out for this shape from
    // the start.
    Screen::SetOutputSize(s.w, s.h);
    OpenAndSettle();
    Data::SetCurrentLevel(5);  // notices show from the fourth level on
    DailyQuestResources* quests = ResourcesController::DailyQuest.get();
    ASSERT_NE(quests, nullptr);
    DailyQuestDay* day = quests->DailyQuestDayCurrent();
    ASSERT_TRUE(day && !day->DailyQuestDayItems.empty());
    NotiQuestController* c = NotiQuestController::Instance();
    ASSERT_NE(c, nullptr);
    // Clearing the shown mark and saving it gives Show a notice that still has to be presented.
    day->DailyQuestDayItems[0].SetIsShownNoti(false);
    c->Save(day->DailyQuestDayItems[0]);
    NotiQuest* card = c->Show();
    ASSERT_NE(card, nullptr);
    // Both left buttons with their badges lit: the rescue party's shows while its event runs.
    GameObject* bar = gc()->skipbtn->gameObject().parent();
    std::vector<GameObject*> buttons;
    for (const char* name : {"CastleButton", "RescuePartyButton"}) {
        GameObject* b = bar->Find(name);
        ASSERT_NE(b, nullptr) << name;
        b->SetActive(true);
        GameObject* badge = b->Find("Badge");
        ASSERT_NE(badge, nullptr) << name;
        badge->SetActive(true);
        buttons.push_back(b);
    }
    Seconds(0.5);  // slid in; it stays two seconds
    // The card must lie wholly inside the output, though it may touch an edge: on a 540 wide
    // screen, x + width may be at most 540.
    const Rect r = RectTransformUtility::ScreenRect(*card->GetComponent<RectTransform>(), nullptr);
    EXPECT_GE(r.x, 0) << Show(r);
    EXPECT_LE(r.x + r.width, static_cast<float>(s.w)) << Show(r);
    EXPECT_GE(r.y, 0) << Show(r);
    EXPECT_LE(r.y + r.height, static_cast<float>(s.h)) << Show(r);
    for (GameObject* b : buttons) {
        const Rect button = RectTransformUtility::ScreenRect(*b->GetComponent<RectTransform>(), nullptr);
        // The badge is measured on its own because a child can reach outside its button's
        // rectangle.
        const Rect badge = RectTransformUtility::ScreenRect(*b->Find("Badge")->GetComponent<RectTransform>(), nullptr);
        EXPECT_FALSE(Overlap(r, button)) << b->name << " " << Show(button) << " card " << Show(r);
        EXPECT_FALSE(Overlap(r, badge)) << b->name << " badge " << Show(badge) << " card " << Show(r);
    }
}

// The suffix becomes part of the test name, where GoogleTest accepts no spaces or punctuation such
// as a colon, hence "9x16" rather than "9:16".
INSTANTIATE_TEST_SUITE_P(Screens, QuestNoticeLayout,
                         ::testing::Values(NoticeScreen{"9x16", 540, 960}, NoticeScreen{"9x20", 540, 1200},
                                           NoticeScreen{"3x4", 768, 1024}, NoticeScreen{"16x9", 1920, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lf::test
