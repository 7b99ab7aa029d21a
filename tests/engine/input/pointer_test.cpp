#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/PointerHitTarget.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFixture.h"

using namespace lf;

namespace {

std::vector<std::string> g_events;

// Records every pointer event it gets, by object name.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerClickHandler {
public:
    void OnPointerDown(const PointerEventData&) override { Log("down"); }
    void OnPointerUp(const PointerEventData&) override { Log("up"); }
    void OnPointerEnter(const PointerEventData&) override { Log("enter"); }
    void OnPointerExit(const PointerEventData&) override { Log("exit"); }
    void OnPointerClick(const PointerEventData&) override { Log("click"); }

private:
    void Log(const char* what) { g_events.push_back(gameObject().name + "." + what); }
};

// A world box collider stand-in: what the physics colliders implement.
class BoxHit : public Component, public PointerHitTarget {
public:
    Vec2 size{1, 1};
    bool HitTest(Vec2 screen, const Affine& toScreen) const override {
        Vec3 world = toScreen.Inverse().Apply(Vec3(screen.x, screen.y, 0));
        Vec2 local = transform().InverseTransformPoint(world).xy();
        return Rect{-size.x / 2, -size.y / 2, size.x, size.y}.Contains(local);
    }
};

class PointerTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        g_events.clear();
    }
    GameObject* Target(GameObject* parent, const std::string& name, Vec2 size, Vec2 pos = {0, 0}) {
        Image* img = ImageRect(parent, name, size, pos);
        img->gameObject().AddComponent<Recorder>();
        return &img->gameObject();
    }
    GameObject* WorldBox(const std::string& name, Vec3 pos, int sortingOrder) {
        GameObject* o = GameObject::Create(name);
        o->transform.SetPosition(pos);
        o->AddComponent<BoxHit>();
        o->AddComponent<SpriteRenderer>()->sortingOrder = sortingOrder;
        o->AddComponent<Recorder>();
        return o;
    }
    std::string Top(Vec2 screen) {
        GameObject* o = input->Raycast(screen);
        return o ? o->name : "none";
    }
    void Tap(Vec2 screen) {
        input->PointerDown(screen, 1, true);
        input->PointerUp(screen, 1, true);
    }
};

TEST_F(PointerTest, TopmostWinsAcrossSortingOrdersAndNestedCanvases) {
    Canvas* low = ScreenCanvas("Low", 0);
    Canvas* high = ScreenCanvas("High", 5);
    Target(&high->gameObject(), "HighPanel", {100, 100}, {0, 0});
    // Created later but sorted below: order beats creation.
    GameObject* lowPanel = Target(&low->gameObject(), "LowPanel", {300, 300});
    EXPECT_EQ(Top(ScreenOf({0, 0})), "HighPanel");
    EXPECT_EQ(Top(ScreenOf({120, 0})), "LowPanel");

    // Inside one canvas a later sibling is above an earlier one.
    Target(lowPanel, "LowChildA", {80, 80}, {120, 0});
    Target(lowPanel, "LowChildB", {80, 80}, {130, 0});
    EXPECT_EQ(Top(ScreenOf({125, 0})), "LowChildB");

    // A nested canvas that overrides sorting rises above the other canvas.
    GameObject* nestedObj = &MakeRect(lowPanel, "Nested", {50, 50})->gameObject();
    auto* nested = nestedObj->AddComponent<Canvas>();
    nested->overrideSorting = true;
    nested->sortingOrder = 10;
    Target(nestedObj, "NestedButton", {40, 40});
    EXPECT_EQ(Top(ScreenOf({0, 0})), "NestedButton");
    // Without the override it belongs to its parent canvas and stays under High.
    nested->overrideSorting = false;
    EXPECT_EQ(Top(ScreenOf({0, 0})), "HighPanel");
}

TEST_F(PointerTest, ScreenCanvasesAreAboveTheWorldAndWorldSortsByOrder) {
    WorldBox("Back", {0, 0, 0}, 1);
    WorldBox("Front", {0.3f, 0, 0}, 2);
    // Screen (270, 480) is world (0, 0); 96 pixels per world unit.
    EXPECT_EQ(Top({270 + 20, 480}), "Front");
    EXPECT_EQ(Top({270 - 40, 480}), "Back");
    Canvas* world = WorldCanvas("WorldCanvas", 3);
    Target(&world->gameObject(), "WorldPanel", {20, 20});
    EXPECT_EQ(Top({270 + 5, 480}), "WorldPanel") << "a world canvas sorts with world objects";
    Canvas* ui = ScreenCanvas("Hud", -100);
    Target(&ui->gameObject(), "HudPanel", {30, 30});
    EXPECT_EQ(Top({270, 480}), "HudPanel") << "screen space over the world whatever its order";
}

TEST_F(PointerTest, GroupsAndMasksDecideWhatCanBeHit) {
    Canvas* c = ScreenCanvas("Canvas", 0);
    Target(&c->gameObject(), "Under", {400, 400});
    GameObject* over = Target(&c->gameObject(), "Over", {200, 200});
    auto* group = over->AddComponent<CanvasGroup>();
    EXPECT_EQ(Top(ScreenOf({0, 0})), "Over");
    group->blocksRaycasts = false;
    EXPECT_EQ(Top(ScreenOf({0, 0})), "Under") << "a group that does not block lets hits through";
    group->blocksRaycasts = true;

    GameObject* viewport = &MakeRect(&c->gameObject(), "Viewport", {100, 100}, {0, 150})->gameObject();
    viewport->AddComponent<RectMask>();
    Target(viewport, "Clipped", {100, 300});  // reaches outside the mask
    EXPECT_EQ(Top(ScreenOf({0, 150})), "Clipped");
    EXPECT_EQ(Top(ScreenOf({0, 100})), "Clipped");
    EXPECT_EQ(Top(ScreenOf({0, 60})), "Over") << "outside the mask the clipped part is not there";

    over->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(Top(ScreenOf({0, 0})), "Under");
}

TEST_F(PointerTest, PressDraggedOffAndReleasedDoesNotClick) {
    Canvas* c = ScreenCanvas("Canvas", 0);
    Target(&c->gameObject(), "A", {100, 100}, {-100, 0});
    Target(&c->gameObject(), "B", {100, 100}, {100, 0});
    input->PointerDown(ScreenOf({-100, 0}));
    input->PointerMove(ScreenOf({100, 0}));
    input->PointerUp(ScreenOf({100, 0}));
    EXPECT_EQ(g_events, (std::vector<std::string>{"A.enter", "A.down", "A.exit", "B.enter", "A.up"}));

    g_events.clear();
    input->PointerDown(ScreenOf({100, 0}));
    input->PointerMove(ScreenOf({110, 10}));
    input->PointerUp(ScreenOf({110, 10}));
    EXPECT_EQ(g_events, (std::vector<std::string>{"B.down", "B.up", "B.click"})) << "a wobble inside still clicks";
}

TEST_F(PointerTest, ButtonClicksOnlyWhenReleasedOverItAndInteractable) {
    Canvas* c = ScreenCanvas("Canvas", 0);
    GameObject* b = &ImageRect(&c->gameObject(), "Button", {200, 80})->gameObject();
    auto* button = b->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    input->PointerDown(ScreenOf({0, 0}));
    input->PointerMove(ScreenOf({0, 200}));
    input->PointerUp(ScreenOf({0, 200}));
    EXPECT_EQ(clicks, 0) << "dragged off and released";
    // Coming back before the release still clicks: the press never left the button for another handler.
    input->PointerDown(ScreenOf({0, 0}));
    input->PointerMove(ScreenOf({0, 200}));
    input->PointerMove(ScreenOf({10, 0}));
    input->PointerUp(ScreenOf({10, 0}));
    EXPECT_EQ(clicks, 1);
    b->AddComponent<CanvasGroup>()->interactable = false;
    Tap(ScreenOf({0, 0}));
    EXPECT_EQ(clicks, 1) << "a non-interactable group silences the button";
}

TEST_F(PointerTest, ToggleFlipsAndShowsItsMark) {
    Canvas* c = ScreenCanvas("Canvas", 0);
    GameObject* t = &ImageRect(&c->gameObject(), "Toggle", {80, 80})->gameObject();
    GameObject* mark = &ImageRect(t, "Mark", {40, 40})->gameObject();
    mark->GetComponent<Image>()->raycastTarget = false;
    auto* toggle = t->AddComponent<Toggle>();
    toggle->graphic = mark;
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    engine.StepFrames(1);
    EXPECT_FALSE(mark->activeSelf());
    Tap(ScreenOf({0, 0}));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(mark->activeSelf());
    Tap(ScreenOf({0, 0}));
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(PointerTest, SwitchesBlockEvents) {
    Canvas* c = ScreenCanvas("Hud", 0);
    Target(&c->gameObject(), "HudButton", {60, 60}, {-200, -400});
    WorldBox("Room", {0, 0, 0}, 0);

    InputSystem::SetBoardInputEnabled(false);
    Tap({270, 480});
    EXPECT_TRUE(g_events.empty()) << "the board takes nothing while its input is off";
    Tap(ScreenOf({-200, -400}));
    EXPECT_EQ(g_events, (std::vector<std::string>{"HudButton.enter", "HudButton.down", "HudButton.up",
                                                  "HudButton.click", "HudButton.exit"}))
        << "screen UI keeps working";

    g_events.clear();
    InputSystem::SetBoardInputEnabled(true);
    InputSystem::SetEnabled(false);
    Tap({270, 480});
    Tap(ScreenOf({-200, -400}));
    EXPECT_TRUE(g_events.empty()) << "the global switch blocks everything";

    InputSystem::SetEnabled(true);
    Tap({270, 480});
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"Room.enter", "Room.down", "Room.up", "Room.click", "Room.exit"}));
}

TEST_F(PointerTest, EventsBubbleToTheNearestHandler) {
    Canvas* c = ScreenCanvas("Canvas", 0);
    GameObject* room = &MakeRect(&c->gameObject(), "Room", {200, 200})->gameObject();
    room->AddComponent<Recorder>();
    ImageRect(room, "Frame", {200, 200});  // the picture is what is hit
    Tap(ScreenOf({0, 0}));
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"Room.enter", "Room.down", "Room.up", "Room.click", "Room.exit"}));
}

TEST_F(PointerTest, MouseHoverEntersAndExitsWithoutPress) {
    Canvas* c = ScreenCanvas("Canvas", 0);
    Target(&c->gameObject(), "A", {100, 100});
    input->PointerMove(ScreenOf({0, 0}));
    input->PointerMove(ScreenOf({10, 0}));
    input->PointerMove(ScreenOf({300, 0}));
    EXPECT_EQ(g_events, (std::vector<std::string>{"A.enter", "A.exit"}));
}

}  // namespace
