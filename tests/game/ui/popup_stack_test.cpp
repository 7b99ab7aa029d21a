/*
 * Pins down how the popup stack behaves as popups are shown, covered and dismissed: the order of
 * the hooks, alpha and scale, the drawing order and the touch switch. The popups write their hooks
 * into one shared journal, and the fake level controller records the touch switches. SetUp steps a
 * frame to create the instances and then empties the journal. Tests often clear both lists again
 * midway, so that a comparison covers only the step being checked. An animation lasts 0.2 s, which
 * Seconds(0.3) outlasts.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/base/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/popup_fixture.h"

namespace lf::test {
namespace {

// Logs every hook as "<name>.<hook>".
class RecordingPopup : public Popup {
public:
    // Points to a list the test owns. The template sets it while building the object, early enough
    // for AfterInstantiate to be recorded too.
    std::vector<std::string>* journal = nullptr;
    std::string label;

protected:
    void Note(const char* hook) {
        if (journal) journal->push_back(label + "." + hook);
    }
    void AfterInstantiate() override { Note("AfterInstantiate"); }
    void BeforeShow() override { Note("BeforeShow"); }
    void AfterShown() override { Note("AfterShown"); }
    void BeforeDismiss() override { Note("BeforeDismiss"); }
    void AfterDismissed() override { Note("AfterDismissed"); }
    void BeforePause() override { Note("BeforePause"); }
    void AfterPaused() override { Note("AfterPaused"); }
    void BeforeResume() override { Note("BeforeResume"); }
    void AfterResumed() override { Note("AfterResumed"); }
};
// The bodies are empty because only the type matters: Show, Get and Dismiss find a popup by its
// class.
class PopupA : public RecordingPopup {};
class PopupB : public RecordingPopup {};
class PopupC : public RecordingPopup {};
// No template is made for this one, so asking for it takes the path for an unknown class.
class NeverRegistered : public Popup {};

// Makes a template whose popup is of class T. The builder copies its captures because it runs only
// when the controller creates the instance, after this function has returned.
template <class T>
Prefab Template(const std::string& name, std::vector<std::string>* journal, bool scaleDown = false) {
    return Prefab(name, [name, journal, scaleDown](GameObject& root) {
        auto* p = root.AddComponent<T>();
        p->SetContainer(PopupLayout::Frame(root, "", {400, 300}));
        p->journal = journal;
        p->label = name;
        p->isAnimScaleDown = scaleDown;
        // A fixed ease lets the scale-down test work out the scale expected at a given frame.
        p->ease = Ease::OutQuad;
    });
}

class PopupStackTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        level = MakeLevelController();
        popups = MakePopups({Template<PopupA>("PopupA", &journal), Template<PopupB>("PopupB", &journal),
                             Template<PopupC>("PopupC", &journal, true)});
        engine->StepFrames(1);  // Start: the instances are created
        a = popups->Get<PopupA>();
        b = popups->Get<PopupB>();
        c = popups->Get<PopupC>();
        ASSERT_TRUE(a && b && c);
        // Drops the AfterInstantiate entries, so each test starts with an empty journal.
        journal.clear();
    }
    static float Alpha(Popup* p) { return p->canvasGroup()->alpha; }
    // The animation scales the container, not the popup's root object.
    static float Scale(Popup* p) { return p->container()->transform.localScale().x; }
    std::vector<Popup*> StackNow() const { return popups->Stack(); }

    std::vector<std::string> journal;
    FakeLevelController* level = nullptr;
    PopupController* popups = nullptr;
    PopupA* a = nullptr;
    PopupB* b = nullptr;
    PopupC* c = nullptr;
};

TEST_F(PopupStackTest, InstancesAreCreatedOnceHiddenAndInactive) {
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_EQ(Alpha(a), 0);
    EXPECT_EQ(Scale(a), 0);
    EXPECT_EQ(a->canvas()->sortingOrder, 101);
    popups->Initialize();  // a second call creates nothing
    EXPECT_EQ(popups->Get<PopupA>(), a);
    EXPECT_TRUE(StackNow().empty());
}

TEST_F(PopupStackTest, ShowRunsBeforeShowAnimatesThenAfterShownAndSwitchesTouchOff) {
    popups->Show<PopupA>();
    // No frame has run yet: BeforeShow, the activation and the touch switch all happen inside
    // Show, and the popup takes no input until it is fully shown.
    EXPECT_EQ(journal, (std::vector<std::string>{"PopupA.BeforeShow"}));
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_FALSE(a->canvasGroup()->interactable);
    EXPECT_EQ(level->touch, (std::vector<bool>{false}));
    // Halfway through the 0.2 s animation, so alpha has to lie strictly between 0 and 1. The next
    // wait brings the total to 0.25 s, past its end.
    Seconds(0.1);
    EXPECT_GT(Alpha(a), 0);
    EXPECT_LT(Alpha(a), 1);
    Seconds(0.15);
    EXPECT_EQ(journal.back(), "PopupA.AfterShown");
    EXPECT_EQ(Alpha(a), 1);
    EXPECT_EQ(Scale(a), 1);
    EXPECT_TRUE(a->canvasGroup()->interactable);
}

TEST_F(PopupStackTest, DismissCurrentLeavesOnlyTheNewOneAndTheEmptyStackGivesTouchBack) {
    popups->Show<PopupA>();
    Seconds(0.3);
    popups->Show<PopupB>({}, ShowAction::DismissCurrent);
    EXPECT_EQ(StackNow(), (std::vector<Popup*>{b}));
    EXPECT_FALSE(a->gameObject().activeSelf());
    // The action is stored on the popup being covered, not on the new one: a itself was shown with
    // the default.
    EXPECT_EQ(a->showAction, ShowAction::DismissCurrent);
    Seconds(0.3);
    // Each Show has added a false by now. Once they are cleared, the single true can only come
    // from closing the last popup.
    level->touch.clear();
    b->Close();
    EXPECT_TRUE(StackNow().empty());
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_EQ(level->touch, (std::vector<bool>{true}));
}

TEST_F(PopupStackTest, DoNothingKeepsTheLowerOneVisibleAndResumesItUnchanged) {
    popups->Show<PopupA>();
    Seconds(0.3);
    popups->Show<PopupB>({}, ShowAction::DoNothing);
    EXPECT_EQ(StackNow(), (std::vector<Popup*>{a, b}));
    EXPECT_EQ(Alpha(a), 1);
    EXPECT_LT(a->canvas()->sortingOrder, b->canvas()->sortingOrder);
    Seconds(0.3);
    journal.clear();
    level->touch.clear();
    popups->Dismiss<PopupB>();
    // The lower popup gets its resume hooks although it was never paused or hidden.
    EXPECT_EQ(journal, (std::vector<std::string>{"PopupB.BeforeDismiss", "PopupB.AfterDismissed",
                                                 "PopupA.BeforeResume", "PopupA.AfterResumed"}));
    EXPECT_EQ(Alpha(a), 1);
    EXPECT_EQ(Scale(a), 1);
    EXPECT_TRUE(level->touch.empty());  // a popup is still open
    EXPECT_EQ(StackNow(), (std::vector<Popup*>{a}));
}

TEST_F(PopupStackTest, PauseCurrentHidesWithoutDeactivatingAndComesBackAtOnce) {
    popups->Show<PopupA>();
    Seconds(0.3);
    // Unlike DismissCurrent, this keeps the covered popup active and in the stack and hides it
    // only through alpha and scale, so it can return without being shown anew.
    popups->Show<PopupB>({}, ShowAction::PauseCurrent);
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_EQ(Alpha(a), 0);
    EXPECT_EQ(Scale(a), 0);
    EXPECT_EQ(StackNow(), (std::vector<Popup*>{a, b}));
    popups->DismissCurrent();
    // No animation: fully back within the same call.
    EXPECT_EQ(Alpha(a), 1);
    EXPECT_EQ(Scale(a), 1);
    EXPECT_TRUE(a->canvasGroup()->interactable);
}

TEST_F(PopupStackTest, ShowingTheTopPopupAgainOnlySwitchesTouchOff) {
    popups->Show<PopupA>();
    Seconds(0.3);
    journal.clear();
    level->touch.clear();
    // The popup on top must not dismiss itself to make room for itself, even with DismissCurrent.
    // No hook runs and the stack stays the same.
    popups->Show<PopupA>({}, ShowAction::DismissCurrent);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(level->touch, (std::vector<bool>{false}));
    EXPECT_EQ(StackNow(), (std::vector<Popup*>{a}));
    EXPECT_TRUE(a->gameObject().activeSelf());
}

TEST_F(PopupStackTest, ShowingOneDeeperInTheStackMovesItToTheTopAndShowsItAgain) {
    popups->Show<PopupA>();
    popups->Show<PopupB>();
    Seconds(0.3);
    journal.clear();
    // The std::string is spelled out because any_cast needs the exact type: a bare literal would
    // be stored as a const char* and the cast below would throw.
    popups->Show<PopupA>(std::string("again"));
    EXPECT_EQ(StackNow(), (std::vector<Popup*>{b, a}));
    EXPECT_EQ(journal.front(), "PopupA.BeforeShow");
    EXPECT_EQ(std::any_cast<std::string>(a->data), "again");
    EXPECT_GT(a->canvas()->sortingOrder, b->canvas()->sortingOrder);
    // Orders are handed out again after the move: b drops to the lowest place, 100 + 1, and a goes
    // above it.
    EXPECT_EQ(b->canvas()->sortingOrder, 101);
}

TEST_F(PopupStackTest, DismissAllOnAnEmptyStackDoesNothingAndEmptiesAFullOne) {
    popups->DismissAll();
    EXPECT_TRUE(journal.empty());
    // An empty stack that was already empty must not send a true either.
    EXPECT_TRUE(level->touch.empty());
    popups->Show<PopupA>();
    popups->Show<PopupB>();
    // PauseCurrent leaves b hidden but active, so DismissAll also has to deal with a popup that is
    // not visible.
    popups->Show<PopupC>({}, ShowAction::PauseCurrent);
    popups->DismissAll();
    EXPECT_TRUE(StackNow().empty());
    for (Popup* p : std::vector<Popup*>{a, b, c}) EXPECT_FALSE(p->gameObject().activeSelf());
}

TEST_F(PopupStackTest, ScaleDownIsOpaqueFromTheFirstFrameAndShrinksFromDouble) {
    popups->Show<PopupC>();
    EXPECT_EQ(Alpha(c), 1);
    EXPECT_EQ(Scale(c), 2);
    engine->StepFrames(3);
    float s = Scale(c);
    EXPECT_LT(s, 2);
    EXPECT_GT(s, 1);
    // Three frames are 0.05 s, a quarter of the 0.2 s. OutQuad gives 1 - 0.75 * 0.75 = 0.4375
    // there, so the scale is about 1.56. One frame fewer would give about 1.69 and one more about
    // 1.44, both outside the tolerance.
    EXPECT_NEAR(s, 2 - EaseValue(Ease::OutQuad, 3.0f / 60.0f / 0.2f), 0.02f);
    Seconds(0.2);
    EXPECT_EQ(Scale(c), 1);
}

TEST_F(PopupStackTest, AnimationsRunWhileTheGameIsPaused) {
    // With game time standing still, the animation can finish only if it runs on unscaled time.
    Time::SetTimeScale(0);
    popups->Show<PopupA>();
    Seconds(0.25);
    EXPECT_EQ(journal.back(), "PopupA.AfterShown");
    EXPECT_EQ(Scale(a), 1);
}

TEST_F(PopupStackTest, APopupOpensByTheClassNameOfItsTemplate) {
    popups->ShowNamed("PopupB", 5, ShowAction::DismissCurrent);
    EXPECT_EQ(StackNow(), (std::vector<Popup*>{b}));
    EXPECT_EQ(std::any_cast<int>(b->data), 5);
    EXPECT_EQ(popups->Get("PopupB"), b);
}

TEST_F(PopupStackTest, AnUnknownClassIsLoggedAndChangesNothing) {
    popups->Show<PopupA>();
    level->touch.clear();
    popups->Show<NeverRegistered>({}, ShowAction::DismissCurrent);
    popups->ShowNamed("GiftPopup", {}, ShowAction::DismissCurrent);
    EXPECT_TRUE(Logged("Cannot find that popup!"));
    EXPECT_EQ(StackNow(), (std::vector<Popup*>{a}));
    EXPECT_TRUE(level->touch.empty());
    // Without this, the line logged by the two Show calls would satisfy the next check as well.
    log.clear();
    popups->Dismiss<NeverRegistered>();
    EXPECT_TRUE(Logged("Cannot find that popup!"));
}

TEST_F(PopupStackTest, AShowActionOutOfRangeThrowsBeforeAnythingChanges) {
    popups->Show<PopupA>();
    Seconds(0.3);
    journal.clear();
    // The value 3 names no action. It has to be rejected before it is stored on a, before any hook
    // runs and before b enters the stack.
    EXPECT_THROW(popups->Show({}, b, static_cast<ShowAction>(3)), std::out_of_range);
    EXPECT_EQ(StackNow(), (std::vector<Popup*>{a}));
    EXPECT_EQ(a->showAction, ShowAction::DoNothing);
    EXPECT_TRUE(journal.empty());
}

TEST_F(PopupStackTest, DismissingOneNotInTheStackStillHidesItAndResumesTheTop) {
    popups->Show<PopupA>();
    Seconds(0.3);
    journal.clear();
    // b was never shown. The dismissal still runs both of its hooks, and a gets its resume hooks
    // although nothing covered it.
    popups->Dismiss(b);
    EXPECT_EQ(journal, (std::vector<std::string>{"PopupB.BeforeDismiss", "PopupB.AfterDismissed",
                                                 "PopupA.BeforeResume", "PopupA.AfterResumed"}));
}

TEST_F(PopupStackTest, AHideCutsAShowShortAndTheShowStillFinishes) {
    popups->Show<PopupA>();
    engine->StepFrames(2);
    popups->Dismiss<PopupA>();
    // Two frames are about 0.03 s, well inside the opening. The hide first completes the show, so
    // AfterShown still follows BeforeShow, but only after BeforeDismiss. No frame is needed for
    // any of it.
    EXPECT_EQ(journal, (std::vector<std::string>{"PopupA.BeforeShow", "PopupA.BeforeDismiss", "PopupA.AfterShown",
                                                 "PopupA.AfterDismissed"}));
    EXPECT_EQ(Alpha(a), 0);
    Seconds(0.3);  // nothing left running brings it back
    EXPECT_EQ(Alpha(a), 0);
    EXPECT_FALSE(a->gameObject().activeSelf());
}

TEST_F(PopupStackTest, PopupsSurviveASceneChange) {
    engine->world().RegisterScene("Other", 7, [](Scene&) {});
    popups->Show<PopupA>();
    engine->world().LoadScene("Other");
    // The frames let the scene change take place. MakePopups marked the controller to survive it,
    // so the same instance and the same open popup have to remain.
    engine->StepFrames(2);
    EXPECT_EQ(PopupController::Instance(), popups);
    EXPECT_EQ(StackNow(), (std::vector<Popup*>{a}));
}

// Built on PopupFixture directly, because PopupStackTest would already have made a controller with
// its own templates. The first template of a class wins, and the second is never instantiated: its
// name finds nothing and the journal holds a single entry.
TEST_F(PopupFixture, ASecondTemplateOfTheSameClassIsRefused) {
    std::vector<std::string> journal;
    PopupController* pc = MakePopups({Template<PopupA>("PopupA", &journal), Template<PopupA>("PopupA2", &journal)});
    engine->StepFrames(1);
    ASSERT_NE(pc->Get<PopupA>(), nullptr);
    EXPECT_EQ(pc->Get<PopupA>()->label, "PopupA");
    EXPECT_EQ(pc->Get("PopupA2"), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"PopupA.AfterInstantiate"}));
}

}  // namespace
}  // namespace lf::test
