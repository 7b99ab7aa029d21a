/*
 * Drives the interactive widgets the way a player would, through pointer, wheel, text and focus
 * input, and reads back the state they leave. The scroll and focus tests share a list builder
 * whose sizes are round numbers, so each expected position can be added up by hand. Input is given
 * in canvas units turned into screen points, and frames are stepped where layout, gliding or label
 * updates need time to run. The event test stands apart and needs no scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/render/FrameOrder.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UiFixture.h"

using namespace lf;

namespace {

class WidgetsTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine.AddSystem(std::make_unique<UISystem>());
    }
    // A 300x200 viewport at the canvas centre with a list of `rows` rows of 100 units.
    ScrollRect* List(int rows, std::vector<Button*>* buttons = nullptr) {
        Canvas* c = ScreenCanvas("Canvas", 0);
        auto* view = MakeRect(&c->gameObject(), "View", {300, 200});
        view->gameObject().AddComponent<Image>();
        view->gameObject().AddComponent<RectMask>();
        auto* scroll = view->gameObject().AddComponent<ScrollRect>();
        // Gliding is off by default here so that a drag ends exactly where the pointer left it.
        scroll->inertia = false;
        // The height starts at 0 because the size fitter sets it from the rows: five rows make
        // 500. Anchor and pivot at the top let the list grow downwards.
        auto* content = MakeRect(&view->gameObject(), "Content", {300, 0}, {0, 0}, {0.5f, 1}, {0.5f, 1});
        content->gameObject().AddComponent<VerticalLayoutGroup>();
        content->gameObject().AddComponent<ContentSizeFitter>();
        for (int i = 0; i < rows; ++i) {
            Image* row = ImageRect(&content->gameObject(), "Row" + std::to_string(i), {300, 100});
            auto* b = row->gameObject().AddComponent<Button>();
            // Buttons are handed out in row order, which the focus test relies on.
            if (buttons) buttons->push_back(b);
        }
        scroll->content = content;
        // One frame lets the layout run, so callers get a list with its real size and position.
        engine.StepFrames(1);
        return scroll;
    }
    // The pivot is the content's top edge, so this is that edge's height above the view's centre.
    // It is 100 at the top of the list, half the view's 200, and grows as the list scrolls down.
    float ContentTop(ScrollRect* s) { return s->content->transform().localPosition().y; }
};

TEST_F(WidgetsTest, ScrollViewDragsItsContentAndStopsAtTheEnds) {
    std::vector<Button*> buttons;
    ScrollRect* s = List(5, &buttons);
    int clicks = 0;
    for (auto* b : buttons) b->onClick.AddListener([&] { ++clicks; });
    EXPECT_NEAR(ContentTop(s), 100, 1e-3) << "starts at the top";
    EXPECT_NEAR(s->verticalNormalizedPosition(), 1, 1e-4);
    // Drag up by 150: the list moves up; the press on a row does not click.
    input->PointerDown(ScreenOf({0, 50}));
    // The first move is a short one that starts the drag. The distance still counts from the
    // press: 200 - 50 = 150.
    input->PointerMove(ScreenOf({0, 70}));
    input->PointerMove(ScreenOf({0, 200}));
    input->PointerUp(ScreenOf({0, 200}));
    EXPECT_NEAR(ContentTop(s), 100 + 150, 1e-3);
    EXPECT_EQ(clicks, 0);
    // Far beyond the end: 500 of content in 200 of view moves at most 300.
    input->PointerDown(ScreenOf({0, 0}));
    input->PointerMove(ScreenOf({0, 20}));
    input->PointerMove(ScreenOf({0, 900}));
    input->PointerUp(ScreenOf({0, 900}));
    EXPECT_NEAR(ContentTop(s), 100 + 300, 1e-3);
    EXPECT_NEAR(s->verticalNormalizedPosition(), 0, 1e-4);
    // The wheel scrolls back towards the top.
    input->Scroll(ScreenOf({0, 0}), 2);
    EXPECT_NEAR(ContentTop(s), 400 - 80, 1e-3);
    // A row visible inside the view still clicks.
    engine.StepFrames(1);
    // The list's top is at 320, so the view's centre is 320 down the content, in row 3. Press and
    // release at one point make a click, not a drag.
    input->PointerDown(ScreenOf({0, 0}));
    input->PointerUp(ScreenOf({0, 0}));
    EXPECT_EQ(clicks, 1);
    // Rows scrolled out of the view are masked: a tap above the view reaches nothing.
    EXPECT_EQ(input->Raycast(ScreenOf({0, 150})), nullptr);
    s->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(ContentTop(s), 100, 1e-3);
}

TEST_F(WidgetsTest, ScrollViewGlidesAfterAFlick) {
    // Twenty rows leave 2000 - 200 = 1800 units of travel, giving the glide room.
    ScrollRect* s = List(20);
    s->inertia = true;
    input->PointerDown(ScreenOf({0, 0}));
    for (int i = 1; i <= 4; ++i) {
        input->PointerMove(ScreenOf({0, 30.0f * i}));
        // A frame after each move lets time pass, so that the drag has a speed: 30 units a frame.
        engine.StepFrames(1);
    }
    input->PointerUp(ScreenOf({0, 120}));
    float atRelease = ContentTop(s);
    engine.StepFrames(10);
    EXPECT_GT(ContentTop(s), atRelease + 10) << "keeps moving after the release";
    engine.StepFrames(600);
    float settled = ContentTop(s);
    engine.StepFrames(10);
    EXPECT_NEAR(ContentTop(s), settled, 1e-3) << "and comes to rest";
}

TEST_F(WidgetsTest, InputFieldTakesTypedTextUpToItsLimit) {
    Canvas* c = ScreenCanvas("Canvas", 0);
    Image* box = ImageRect(&c->gameObject(), "Field", {300, 60});
    Text* label = MakeRect(&box->gameObject(), "Text", {280, 50})->gameObject().AddComponent<Text>();
    GameObject* placeholder = &MakeRect(&box->gameObject(), "Placeholder", {280, 50})->gameObject();
    auto* field = box->gameObject().AddComponent<InputField>();
    field->textComponent = label;
    field->placeholder = placeholder;
    field->characterLimit = 5;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
    engine.StepFrames(1);
    EXPECT_TRUE(placeholder->activeSelf());

    field->OnTextInput("x");  // not focused: ignored
    EXPECT_EQ(field->text(), "");
    input->PointerDown(ScreenOf({0, 0}));
    input->PointerUp(ScreenOf({0, 0}));
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(input->textFocus(), field);
    field->OnTextInput("Zo\xC3\xAB");  // "Zoë": three characters, four bytes
    // The tab is dropped without using up a place. Three characters are there already, so "l" and
    // "a" fill the limit of five and "X" is refused.
    field->OnTextInput("\tlaX");
    EXPECT_EQ(field->text(), "Zo\xC3\xAB" "la") << "control characters dropped, five characters kept";
    // The three presses take "a", "l" and the two-byte "ë". Removing single bytes would leave half
    // a character behind.
    field->OnTextKey(ITextInputReceiver::Key::Backspace);
    field->OnTextKey(ITextInputReceiver::Key::Backspace);
    field->OnTextKey(ITextInputReceiver::Key::Backspace);
    EXPECT_EQ(field->text(), "Zo") << "backspace removes whole characters";
    engine.StepFrames(1);
    EXPECT_FALSE(placeholder->activeSelf());
    // This only asks that the label starts with the text, since a caret may follow it while the
    // field has focus.
    EXPECT_EQ(label->text.rfind("Zo", 0), 0u);
    // Return ends the edit: the listener hears the final text once and the field gives up the text
    // focus.
    field->OnTextKey(ITextInputReceiver::Key::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Zo"}));
    EXPECT_EQ(input->textFocus(), nullptr);
    engine.StepFrames(1);
    EXPECT_EQ(label->text, "Zo") << "no caret once the edit ended";
}

TEST(UIEventTest, ListenersMayRemoveThemselvesWhileCalled) {
    UIEvent<int> ev;
    std::vector<int> calls;
    // Captured by reference, because the first listener is added before the second one's id is
    // known.
    int second = 0;
    ev.AddListener([&](int v) {
        calls.push_back(v);
        ev.RemoveListener(second);
    });
    second = ev.AddListener([&](int v) { calls.push_back(v * 10); });
    ev.AddListener([&](int v) { calls.push_back(v * 100); });
    ev.Invoke(1);
    ev.Invoke(2);
    // The first listener removes the second before its turn, so 10 never appears even in the first
    // call, and the third still runs. Removing the same id again in the second call does no harm.
    EXPECT_EQ(calls, (std::vector<int>{1, 100, 2, 200}));
    ev.RemoveAllListeners();
    ev.Invoke(3);
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(WidgetsTest, TextNumbersUseTheCurrentSeparator) {
    Canvas* c = ScreenCanvas("Canvas", 0);
    Text* t = MakeRect(&c->gameObject(), "Power", {200, 50})->gameObject().AddComponent<Text>();
    t->SetNumber(12345);
    EXPECT_EQ(t->text, "12,345");
    // The lowest int is written as a subtraction because 2147483648 itself does not fit an int. It
    // has no positive counterpart either, so its digits cannot come from simply negating it.
    t->SetNumber(-2147483647 - 1);
    EXPECT_EQ(t->text, "-2,147,483,648");
}


// The focus ring in a masked list: moving the focus scrolls the focused row
// into view, both ways, and the list's mask clips the ring.
TEST_F(WidgetsTest, FocusScrollsTheFocusedRowIntoViewAndTheMaskClipsItsRing) {
    // The focus is reached through static calls, so this drops any provider set before, and Clear
    // at the end keeps the focus from reaching later tests.
    UiFocus::SetRootProvider({});
    std::vector<Button*> buttons;
    ScrollRect* s = List(8, &buttons);
    RectTransform* view = s->GetComponent<RectTransform>();
    // Compares only top and bottom, with half a pixel allowed for rounding.
    auto inView = [&](Button* b) {
        const Rect r = RectTransformUtility::ScreenRect(*b->GetComponent<RectTransform>(), nullptr);
        const Rect v = RectTransformUtility::ScreenRect(*view, nullptr);
        return r.y >= v.y - 0.5f && r.y + r.height <= v.y + v.height + 0.5f;
    };
    for (size_t i = 0; i < buttons.size(); ++i) {
        // With nothing focused yet, the first move lands on row 0.
        ASSERT_TRUE(UiFocus::Move(1));
        ASSERT_EQ(UiFocus::focused(), buttons[i]);
        EXPECT_TRUE(inView(buttons[i])) << "row " << i << " scrolled into view";
    }
    EXPECT_NEAR(s->verticalNormalizedPosition(), 0, 1e-4) << "the last row: the list's end";
    // The focus is on row 7 already, so the way back starts at row 6. The index is signed so that
    // the loop can end below 0.
    for (int i = static_cast<int>(buttons.size()) - 2; i >= 0; --i) {
        ASSERT_TRUE(UiFocus::Move(-1));
        EXPECT_TRUE(inView(buttons[static_cast<size_t>(i)])) << "row " << i << " on the way back";
    }
    EXPECT_NEAR(ContentTop(s), 100, 1e-3) << "back at the top";
    // Row 0 touches the view's top: its ring reaches past it and is clipped there.
    const Rect v = RectTransformUtility::ScreenRect(*view, nullptr);
    int ringParts = 0;
    // The ring is looked for in the list of things to draw, where each part carries the clip it
    // will be drawn with. Its parts are recognised by their parent's name.
    for (const DrawNode& n : FrameOrder::Build(engine.world())) {
        GameObject* p = n.object->parent();
        if (!p || p->name != "FocusRing") continue;
        ++ringParts;
        EXPECT_TRUE(n.clipped);
        EXPECT_NEAR(n.clip.y, v.y, 0.5f);
        EXPECT_NEAR(n.clip.height, v.height, 0.5f);
    }
    EXPECT_EQ(ringParts, 8) << "two outlines of four sides";
    UiFocus::Clear();
}

}  // namespace
