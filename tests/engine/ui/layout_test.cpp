/*
 * Checks where layout groups, grids and size fitters put their children and how large they make
 * them. The layout tests build a canvas tree with the fixture's helpers, run the pass directly
 * through Layout or as part of a frame through UISystem, and compare corners and sizes with
 * hand-worked numbers. Coordinates are canvas units with y pointing up, so a stack from the top
 * has falling y values. One suite varies padding and alignment; another changes a tower between
 * passes to show that nothing outdated is kept.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiFixture.h"

using namespace lf;

namespace {

class LayoutTest : public test::UiFixture {
protected:
    // A 400x600 group at the canvas centre, pivot centred: its rectangle spans x -200..200, y -300..300.
    GameObject* Group() {
        Canvas* c = ScreenCanvas("Canvas", 0);
        return &MakeRect(&c->gameObject(), "Group", {400, 600})->gameObject();
    }
    // rect() gives the corner relative to the child's pivot and the local position places that
    // pivot in the parent, so the sum does not depend on the pivot. A 60x80 child with pivot (0,
    // 1) at (-190, 215) has its rect corner at (0, -80), giving (-190, 135). Local scale is not
    // applied here, and the child must have a RectTransform.
    static Vec2 LowerLeft(GameObject* child) {
        auto* rt = child->GetComponent<RectTransform>();
        Rect r = rt->rect();
        Vec3 p = child->transform.localPosition();
        return {p.x + r.x, p.y + r.y};
    }
};

struct StackCase {
    const char* name;
    bool vertical;
    TextAnchor alignment;
    // The order is left, right, top, bottom: {10, 20, 30, 40} leaves 370 by 530 inside the 400x600
    // group.
    Padding padding;
    float spacing;
    // Lower-left corners of three children of 100x50, 60x80 and 120x40, in the group's local space.
    Vec2 expected[3];
};

class StackLayout : public LayoutTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(StackLayout, PlacesChildrenWithPaddingSpacingAndAlignment) {
    const StackCase& c = GetParam();
    GameObject* g = Group();
    HorizontalOrVerticalLayoutGroup* group;
    if (c.vertical) group = g->AddComponent<VerticalLayoutGroup>();
    else group = g->AddComponent<HorizontalLayoutGroup>();
    group->padding = c.padding;
    group->spacing = c.spacing;
    group->childAlignment = c.alignment;
    GameObject* a = &MakeRect(g, "A", {100, 50})->gameObject();
    GameObject* b = &MakeRect(g, "B", {60, 80}, {0, 0}, {0, 0}, {0, 1})->gameObject();  // odd pivot must not matter
    GameObject* d = &MakeRect(g, "C", {120, 40})->gameObject();
    Layout();
    GameObject* kids[3] = {a, b, d};
    for (int i = 0; i < 3; ++i) {
        Vec2 ll = LowerLeft(kids[i]);
        EXPECT_NEAR(ll.x, c.expected[i].x, 1e-3) << c.name << " child " << i;
        EXPECT_NEAR(ll.y, c.expected[i].y, 1e-3) << c.name << " child " << i;
    }
}

// The first case runs 300 - 30 - 50 = 220, then 220 - 5 - 80 = 135, then 135 - 5 - 40 = 90. In the
// lower right case the right edge is 200 - 20 = 180, so widths 100, 60 and 120 give x of 80, 120
// and 60. Horizontal upper children share a top edge at 270, so their lower corners differ with
// height.
INSTANTIATE_TEST_SUITE_P(
    Groups, StackLayout,
    ::testing::Values(
        // Vertical from the top: y = 300 - top - sizes - spacing.
        StackCase{"VerticalUpperLeft", true, TextAnchor::UpperLeft, {10, 20, 30, 40}, 5,
                  {{-190, 220}, {-190, 135}, {-190, 90}}},
        // Centred across: x = -200 + left + (inner - w) / 2 with inner = 400 - 10 - 20.
        StackCase{"VerticalUpperCenter", true, TextAnchor::UpperCenter, {10, 20, 30, 40}, 5,
                  {{-190 + 135, 220}, {-190 + 155, 135}, {-190 + 125, 90}}},
        // Lower alignment: the run (50+80+40 + 2*5 = 180) sits on the bottom padding (-300 + 40).
        StackCase{"VerticalLowerRight", true, TextAnchor::LowerRight, {10, 20, 30, 40}, 5,
                  {{80, -260 + 130}, {120, -260 + 45}, {60, -260}}},
        // Horizontal from the left: x = -200 + left, then widths and spacing.
        StackCase{"HorizontalUpperLeft", false, TextAnchor::UpperLeft, {10, 20, 30, 40}, 7,
                  {{-190, 220}, {-190 + 107, 190}, {-190 + 174, 230}}},
        // Middle: the run of 280 + 14 = 294 centred in 370; each child centred in the inner height 530.
        StackCase{"HorizontalMiddleCenter", false, TextAnchor::MiddleCenter, {10, 20, 30, 40}, 7,
                  {{-190 + 38, -260 + 240}, {-190 + 145, -260 + 225}, {-190 + 212, -260 + 245}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, GridFillsRowsWithCellsPaddingAndSpacing) {
    GameObject* g = Group();
    auto* grid = g->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 80};
    grid->spacing = {10, 20};
    grid->padding = {15, 0, 25, 0};
    std::vector<GameObject*> kids;
    for (int i = 0; i < 5; ++i) kids.push_back(&MakeRect(g, "Cell" + std::to_string(i), {7, 7})->gameObject());
    Layout();
    // Flexible: (400 - 15 + 10) / 110 = 3 columns, so 2 rows.
    int cols, rows;
    // One spacing is added to the width because the last column needs no gap after it; 395 / 110
    // is 3.59, cut to 3.
    grid->GridShape(5, cols, rows);
    EXPECT_EQ(cols, 3);
    EXPECT_EQ(rows, 2);
    for (int i = 0; i < 5; ++i) {
        Vec2 ll = LowerLeft(kids[i]);
        // Cells fill a row from the left before the next row begins below it. Cell 4 is in column
        // 1, row 1: x = -185 + 110 = -75 and y = 275 - 100 - 80 = 95.
        float x = -200 + 15 + (i % 3) * 110.0f;
        float y = 300 - 25 - (i / 3) * 100.0f - 80;
        EXPECT_NEAR(ll.x, x, 1e-3) << i;
        EXPECT_NEAR(ll.y, y, 1e-3) << i;
        EXPECT_EQ(kids[i]->GetComponent<RectTransform>()->size(), Vec2(100, 80)) << "cells are sized";
    }
    // Setting the fields is enough for the next pass to use them. Two columns put cell 4 in row 2,
    // at y = 275 - 200 - 80 = -5.
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    Layout();
    EXPECT_NEAR(LowerLeft(kids[4]).y, 300 - 25 - 2 * 100.0f - 80, 1e-3) << "fifth cell on the third row";
    // Axis 1 is the height: top padding, three rows and the two gaps between them, 305 in all.
    EXPECT_NEAR(grid->PreferredSize(1), 25 + 3 * 80 + 2 * 20, 1e-3);
}

TEST_F(LayoutTest, InactiveAndIgnoringChildrenTakeNoSlot) {
    GameObject* g = Group();
    g->AddComponent<VerticalLayoutGroup>();
    GameObject* a = &MakeRect(g, "A", {100, 50})->gameObject();
    GameObject* hidden = &MakeRect(g, "Hidden", {100, 50})->gameObject();
    GameObject* free = &MakeRect(g, "Free", {100, 50}, {33, 44})->gameObject();
    free->AddComponent<LayoutElement>()->ignoreLayout = true;
    GameObject* b = &MakeRect(g, "B", {100, 50})->gameObject();
    // Hidden and Free both stand between A and B; if either kept its slot, B would sit 50 lower,
    // at 150 instead of 200.
    hidden->SetActive(false);
    Layout();
    EXPECT_NEAR(LowerLeft(a).y, 250, 1e-3);
    EXPECT_NEAR(LowerLeft(b).y, 200, 1e-3) << "B follows A directly";
    EXPECT_NEAR(free->transform.localPosition().x, 33, 1e-3) << "an ignoring child stays where it was put";
}

TEST_F(LayoutTest, MarginsChangedAtRunTimeMoveChildrenThatFrame) {
    GameObject* g = Group();
    auto* v = g->AddComponent<VerticalLayoutGroup>();
    GameObject* a = &MakeRect(g, "A", {100, 50})->gameObject();
    engine.AddSystem(std::make_unique<UISystem>());
    engine.StepFrames(1);
    EXPECT_NEAR(LowerLeft(a).x, -200, 1e-3);
    // Plain writes to the padding, with no call to mark the group, must reach the next frame's
    // pass. A negative value pushes the child past the group's edge: -200 - 10 = -210.
    v->padding.left = -10;
    v->padding.top = 270;
    engine.StepFrames(1);
    EXPECT_NEAR(LowerLeft(a).x, -210, 1e-3);
    EXPECT_NEAR(LowerLeft(a).y, 300 - 270 - 50, 1e-3);
}

TEST_F(LayoutTest, ControlledChildrenExpandToFill) {
    GameObject* g = Group();
    auto* h = g->AddComponent<HorizontalLayoutGroup>();
    h->childControlWidth = h->childControlHeight = true;
    h->childForceExpandWidth = h->childForceExpandHeight = true;
    h->padding = {0, 0, 0, 0};
    h->spacing = 10;
    auto* a = MakeRect(g, "A", {50, 50});
    auto* b = MakeRect(g, "B", {50, 50});
    b->gameObject().AddComponent<LayoutElement>()->preferredWidth = 150;
    Layout();
    // 390 of width: preferred 50 + 150, the 190 left split evenly.
    EXPECT_NEAR(a->size().x, 145, 1e-3);
    EXPECT_NEAR(b->size().x, 245, 1e-3);
    EXPECT_NEAR(a->size().y, 600, 1e-3);
}

// The towers' case: a column with a size fitter, whose rooms count with their scale.
TEST_F(LayoutTest, FitterFollowsShrinkingChildAndCanBeToggledToRelayout) {
    Canvas* c = ScreenCanvas("Canvas", 0);
    // Pivot (0.5, 0) puts the tower's origin at its base, so it grows upwards while the base stays
    // at y -400.
    auto* tower = MakeRect(&c->gameObject(), "Tower", {200, 10}, {0, -400}, {0.5f, 0.5f}, {0.5f, 0});
    auto* v = tower->gameObject().AddComponent<VerticalLayoutGroup>();
    v->padding = {0, 0, 100, 0};
    // Rooms count with height times scale, so one at half scale takes 75 instead of 150.
    v->childScaleHeight = true;
    v->childAlignment = TextAnchor::LowerCenter;
    auto* fit = tower->gameObject().AddComponent<ContentSizeFitter>();
    std::vector<RectTransform*> rooms;
    for (int i = 0; i < 3; ++i) rooms.push_back(MakeRect(&tower->gameObject(), "Room" + std::to_string(i), {200, 150}));
    Layout();
    EXPECT_NEAR(tower->size().y, 100 + 450, 1e-3);
    EXPECT_NEAR(tower->transform().localPosition().y, -400, 1e-3) << "a fitter grows around the pivot";

    rooms[1]->transform().SetLocalScale({1, 0.5f, 1});
    fit->SetEnabled(false);
    Layout();
    EXPECT_NEAR(tower->size().y, 550, 1e-3) << "a disabled fitter leaves the size alone";
    fit->SetEnabled(true);  // switching it on lays the tower out at once
    EXPECT_NEAR(tower->size().y, 100 + 150 + 75 + 150, 1e-3);
    // The lowest room sits on the bottom; the shrunk one right above it.
    Vec2 low = LowerLeft(&rooms[2]->gameObject());
    EXPECT_NEAR(low.y, 0, 1e-3);
    // LowerLeft leaves out the scale, so the bottom is worked out here: centre minus half the
    // scaled height, 187.5 - 37.5 = 150, which is the top of the room below.
    float midBottom = rooms[1]->transform().localPosition().y - 0.5f * 150 * 0.5f;
    EXPECT_NEAR(midBottom, 150, 1e-3);
}

TEST_F(LayoutTest, ShrinkTweenWithFitterToggleClosesTheGap) {
    engine.AddSystem(std::make_unique<UISystem>());
    Canvas* c = ScreenCanvas("Canvas", 0);
    auto* tower = MakeRect(&c->gameObject(), "Tower", {200, 10}, {0, -400}, {0.5f, 0.5f}, {0.5f, 0});
    auto* v = tower->gameObject().AddComponent<VerticalLayoutGroup>();
    v->childScaleHeight = true;
    auto* fit = tower->gameObject().AddComponent<ContentSizeFitter>();
    auto* top = MakeRect(&tower->gameObject(), "Top", {200, 100});
    auto* gone = MakeRect(&tower->gameObject(), "Gone", {200, 100});
    Ref<ContentSizeFitter> f = fit;
    // Each step of the tween switches the fitter off and on, which lays the tower out again with
    // the room's current scale.
    Tween::Scale(&gone->gameObject(), Vec3(1, 0, 1), 0.5f).OnUpdate([f] {
        f->SetEnabled(false);
        f->SetEnabled(true);
    });
    engine.RunFor(0.25);
    float half = tower->size().y;
    // Halfway through, the height is Top's 100 plus what is left of the other room. The wide
    // bounds do not depend on the exact ease: linear gives about 150, OutQuad about 125.
    EXPECT_GT(half, 110);
    EXPECT_LT(half, 190);
    engine.RunFor(0.3);
    EXPECT_NEAR(tower->size().y, 100, 1e-3);
    EXPECT_NEAR(LowerLeft(&top->gameObject()).y, 0, 1e-3) << "the top room came down to the base";
}

// The pass skips subtrees that never held a layout part; a part that arrives
// later below plain objects, by a new component or by a move, is laid out
// from that frame on.
TEST_F(LayoutTest, PartsArrivingBelowPlainObjectsAreLaidOut) {
    Canvas* c = ScreenCanvas("Canvas", 0);
    GameObject* holder = GameObject::Create("Holder", &c->gameObject());  // no rectangle
    GameObject* inner = GameObject::Create("Inner", holder);
    engine.AddSystem(std::make_unique<UISystem>());
    // This frame runs the pass while nothing below Holder is a layout part, so the branch is
    // already one it skips when the group arrives.
    engine.StepFrames(1);

    // A group built below the plain objects after the pass ran once.
    GameObject* g = &MakeRect(inner, "Group", {400, 600})->gameObject();
    g->AddComponent<VerticalLayoutGroup>();
    GameObject* a = &MakeRect(g, "A", {100, 50})->gameObject();
    engine.StepFrames(1);
    EXPECT_NEAR(LowerLeft(a).y, 250, 1e-3) << "the group stacks its child at its top";

    // A fitted group made elsewhere, then moved below them.
    GameObject* loose = GameObject::Create("Loose");
    auto* fitted = loose->AddComponent<RectTransform>();
    loose->AddComponent<VerticalLayoutGroup>();
    loose->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    MakeRect(loose, "B", {100, 70});
    MakeRect(loose, "C", {100, 30});
    GameObject* plain = GameObject::Create("Plain", holder);
    loose->SetParent(plain, false);
    // The move under Plain is the last change, so it alone has to bring the branch back into the
    // pass. B and C add up to 70 + 30 = 100.
    engine.StepFrames(1);
    EXPECT_NEAR(fitted->size().y, 100, 1e-3) << "the fitter sized it to its children";
}

// A group that refuses input, added above a button after it first drew, greys it.
TEST_F(LayoutTest, AGroupAddedAboveAButtonLaterMakesItNonInteractable) {
    Canvas* c = ScreenCanvas("Canvas", 0);
    GameObject* panel = GameObject::Create("Panel", &c->gameObject());
    Image* picture = ImageRect(panel, "Button", {100, 50});
    auto* button = picture->gameObject().AddComponent<Button>();
    // Lets the button take its normal colour with no group above it, so an answer remembered from
    // these frames would fail the checks below.
    engine.StepFrames(2);
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_EQ(picture->tint, button->normalColor);
    panel->AddComponent<CanvasGroup>()->interactable = false;
    engine.StepFrames(1);
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(picture->tint, button->disabledColor);
}


// A group works its children out once a layout pass. A change between passes (or between a
// pass and a measure asked outside one) must show in the next: the tower of three 150-high
// rooms under a 100 roof margin is measured straight away and laid out the next frame.
struct TowerChange {
    const char* name;
    // Called between two passes. The outside object is a 200x80 rectangle beside the tower, there
    // to be moved in or to take a room.
    std::function<void(GameObject& tower, std::vector<GameObject*>& rooms, GameObject& outside)> change;
    float height;
};

// gtest finds this overload through the type's namespace and prints the case by its name in
// messages instead of dumping its bytes.
void PrintTo(const TowerChange& c, std::ostream* os) { *os << c.name; }

class TowerChildrenChange : public LayoutTest, public ::testing::WithParamInterface<TowerChange> {};

TEST_P(TowerChildrenChange, ShowsInTheNextMeasureAndLayout) {
    Canvas* c = ScreenCanvas("Canvas", 0);
    auto* tower = MakeRect(&c->gameObject(), "Tower", {200, 10}, {0, -400}, {0.5f, 0.5f}, {0.5f, 0});
    auto* v = tower->gameObject().AddComponent<VerticalLayoutGroup>();
    v->padding = {0, 0, 100, 0};
    tower->gameObject().AddComponent<ContentSizeFitter>();
    std::vector<GameObject*> rooms;
    for (int i = 0; i < 3; ++i) rooms.push_back(&MakeRect(&tower->gameObject(), "Room" + std::to_string(i), {200, 150})->gameObject());
    GameObject* outside = &MakeRect(&c->gameObject(), "Outside", {200, 80})->gameObject();
    // Two passes settle the tower first, so that any children worked out and kept by a pass are
    // there to go stale.
    Layout();
    Layout();
    ASSERT_NEAR(tower->size().y, 550, 1e-3);
    GetParam().change(tower->gameObject(), rooms, *outside);
    // No pass runs between the change and this call, so the group has to notice the change by
    // itself.
    EXPECT_NEAR(v->PreferredSize(1), GetParam().height, 1e-3) << "measured outside a pass";
    Layout();
    EXPECT_NEAR(tower->size().y, GetParam().height, 1e-3) << "laid out the next frame";
    Layout();
    EXPECT_NEAR(tower->size().y, GetParam().height, 1e-3) << "and the frame after";
}

// Each height is 100 plus the rooms that count: 100 + 3 * 150 = 550, 400 with one room fewer, 630
// with the 80-high outsider, 650 with one room at 250. A destroyed room must drop out of the
// measure at once, since no frame is stepped between Destroy and PreferredSize.
INSTANTIATE_TEST_SUITE_P(
    Changes, TowerChildrenChange,
    ::testing::Values(
        TowerChange{"Nothing", [](GameObject&, std::vector<GameObject*>&, GameObject&) {}, 550},
        TowerChange{"RoomHidden", [](GameObject&, std::vector<GameObject*>& rooms, GameObject&) { rooms[1]->SetActive(false); }, 400},
        TowerChange{"RoomAdded",
                    [](GameObject& tower, std::vector<GameObject*>&, GameObject& outside) { outside.SetParent(&tower, false); }, 630},
        TowerChange{"RoomMovedOut",
                    [](GameObject&, std::vector<GameObject*>& rooms, GameObject& outside) { rooms[0]->SetParent(&outside, false); }, 400},
        TowerChange{"RoomDestroyed", [](GameObject&, std::vector<GameObject*>& rooms, GameObject&) { GameObject::Destroy(rooms[2]); }, 400},
        TowerChange{"RoomLeftOutOfTheLayout",
                    [](GameObject&, std::vector<GameObject*>& rooms, GameObject&) {
                        // Adding the component changes neither the hierarchy nor a size, so
                        // watching only those would miss it.
                        rooms[1]->AddComponent<LayoutElement>()->ignoreLayout = true;
                    },
                    400},
        TowerChange{"RoomTaller",
                    [](GameObject&, std::vector<GameObject*>& rooms, GameObject&) {
                        // Writes the field directly, with no setter to signal the change, so the
                        // group must read the size anew when measured.
                        rooms[1]->GetComponent<RectTransform>()->sizeDelta.y = 250;
                    },
                    650}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
