// The world keeps its list of live components from frame to frame while nothing in the trees
// changes. Each case changes the trees one way, between frames or in the middle of an update, and
// pins which callbacks the next frames make and in which order: a list left stale shows here.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"

using namespace lf;

namespace {

std::vector<std::string> g_calls;

// Logs neither Awake nor OnEnable, so the expected lists say nothing of them. The unnamed
// namespace keeps this class apart from the Probe of the lifecycle tests.
class Probe : public Component {
public:
    explicit Probe(std::string id) : _id(std::move(id)) {}
    std::function<void()> onUpdate;

protected:
    void Start() override { g_calls.push_back(_id + ".Start"); }
    void Update() override {
        g_calls.push_back(_id + ".Update");
        if (onUpdate) {
            // The hook fires on one Update only. It is moved to a local first, so the closure
            // stays alive while it runs, whatever it does to the trees, and the member is cleared
            // explicitly because a moved-from std::function has no specified content.
            auto once = std::move(onUpdate);
            onUpdate = nullptr;
            once();
        }
    }
    void LateUpdate() override { g_calls.push_back(_id + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(_id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(_id + ".OnDestroy"); }

private:
    std::string _id;
};

// Three roots A, B, C, each with one probe (a, b, c), started and updated once.
struct Trees {
    Engine engine{{.headless = true, .fixedFrameTime = 1.0 / 60}};
    GameObject* A = nullptr;
    GameObject* B = nullptr;
    GameObject* C = nullptr;
    Probe* a = nullptr;
    Probe* b = nullptr;
    Probe* c = nullptr;
    Trees() {
        A = GameObject::Create("A");
        B = GameObject::Create("B");
        C = GameObject::Create("C");
        a = A->AddComponent<Probe>("a");
        b = B->AddComponent<Probe>("b");
        c = C->AddComponent<Probe>("c");
        // Gets the three Start calls out of the way and lets the world build its list, so every
        // case begins from a list already in use. A Start seen later can only belong to a probe
        // the case added.
        engine.StepFrames(1);
        g_calls.clear();
    }
};

using Calls = std::vector<std::string>;

// One change with the exact calls of the two frames after it. The second list shows what the world
// settles into once the change has been taken in.
struct Case {
    const char* name;
    // Run between frames, or inside a.Update on the first frame stepped when `midUpdate`.
    std::function<void(Trees&)> change;
    // Since a is first in the order, a change made inside a.Update comes before b and c have had
    // their turn in that frame.
    bool midUpdate;
    Calls firstFrame;
    Calls secondFrame;
};

// GoogleTest finds this by its name and argument types and uses it to print the parameter;
// otherwise it would dump the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class UpdateListTest : public ::testing::TestWithParam<Case> {};

TEST_P(UpdateListTest, FramesFollowTheChange) {
    const Case& k = GetParam();
    Trees t;
    // The lambda holds k and t by reference; both live until the test ends, past the only frame in
    // which the hook runs.
    if (k.midUpdate) t.a->onUpdate = [&] { k.change(t); };
    else k.change(t);
    // Drops what the change itself called back. Destroying B at once, for example, logs
    // b.OnDisable and b.OnDestroy before any frame is stepped, and the expected lists leave these
    // out.
    g_calls.clear();
    t.engine.StepFrames(1);
    EXPECT_EQ(g_calls, k.firstFrame);
    g_calls.clear();
    // For a change made during an update, this is the first frame whose list is made after it, so
    // additions and new positions show up here.
    t.engine.StepFrames(1);
    EXPECT_EQ(g_calls, k.secondFrame);
}

// Every Update comes before the first LateUpdate, and both passes use the same order.
const Calls kAll{"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"};
const Calls kAC{"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"};
const Calls kAB{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"};

// The expected order walks the roots by sibling index and takes an object's own components before
// its children: b2 on B follows b, while a1 on a child of A falls between a and b. Starts of new
// probes come ahead of all updates.
INSTANTIATE_TEST_SUITE_P(
    Changes, UpdateListTest,
    ::testing::Values(
        Case{"Nothing", [](Trees&) {}, false, kAll, kAll},
        Case{"ComponentAdded", [](Trees& t) { t.B->AddComponent<Probe>("b2"); }, false,
             {"b2.Start", "a.Update", "b.Update", "b2.Update", "c.Update", "a.LateUpdate", "b.LateUpdate",
              "b2.LateUpdate", "c.LateUpdate"},
             {"a.Update", "b.Update", "b2.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "b2.LateUpdate",
              "c.LateUpdate"}},
        Case{"RootAdded", [](Trees&) { GameObject::Create("D")->AddComponent<Probe>("d"); }, false,
             {"d.Start", "a.Update", "b.Update", "c.Update", "d.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate",
              "d.LateUpdate"},
             {"a.Update", "b.Update", "c.Update", "d.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate",
              "d.LateUpdate"}},
        Case{"ChildAdded", [](Trees& t) { t.A->CreateChild("A1")->AddComponent<Probe>("a1"); }, false,
             {"a1.Start", "a.Update", "a1.Update", "b.Update", "c.Update", "a.LateUpdate", "a1.LateUpdate",
              "b.LateUpdate", "c.LateUpdate"},
             {"a.Update", "a1.Update", "b.Update", "c.Update", "a.LateUpdate", "a1.LateUpdate", "b.LateUpdate",
              "c.LateUpdate"}},
        Case{"ObjectDeactivated", [](Trees& t) { t.B->SetActive(false); }, false, kAC, kAC},
        Case{"ComponentDisabled", [](Trees& t) { t.b->SetEnabled(false); }, false, kAC, kAC},
        Case{"DisabledAndEnabledAgain",
             [](Trees& t) {
                 // The two calls cancel out: b keeps its place in the order and gets no second
                 // Start.
                 t.b->SetEnabled(false);
                 t.b->SetEnabled(true);
             },
             false, kAll, kAll},
        Case{"MovedFirst", [](Trees& t) { t.C->SetSiblingIndex(0); }, false,
             {"c.Update", "a.Update", "b.Update", "c.LateUpdate", "a.LateUpdate", "b.LateUpdate"},
             {"c.Update", "a.Update", "b.Update", "c.LateUpdate", "a.LateUpdate", "b.LateUpdate"}},
        Case{"Reparented", [](Trees& t) { t.A->SetParent(t.C); }, false,
             {"b.Update", "c.Update", "a.Update", "b.LateUpdate", "c.LateUpdate", "a.LateUpdate"},
             {"b.Update", "c.Update", "a.Update", "b.LateUpdate", "c.LateUpdate", "a.LateUpdate"}},
        Case{"ObjectDestroyedAtOnce", [](Trees& t) { GameObject::DestroyImmediate(t.B); }, false, kAC, kAC},
        Case{"ComponentDestroyedAtFrameEnd", [](Trees& t) { GameObject::Destroy(t.b); }, false,
             {"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate", "b.OnDisable", "b.OnDestroy"}, kAC},
        Case{"ObjectDestroyedAtFrameEnd", [](Trees& t) { GameObject::Destroy(t.B); }, false,
             {"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate", "b.OnDisable", "b.OnDestroy"}, kAC},
        // In the middle of an update the frame keeps the list it began with, less what is gone.
        Case{"MidObjectDestroyedAtOnce", [](Trees& t) { GameObject::DestroyImmediate(t.C); }, true,
             {"a.Update", "c.OnDisable", "c.OnDestroy", "b.Update", "a.LateUpdate", "b.LateUpdate"}, kAB},
        Case{"MidComponentDestroyedAtOnce", [](Trees& t) { t.engine.world().DestroyNow(t.c); }, true,
             {"a.Update", "c.OnDisable", "c.OnDestroy", "b.Update", "a.LateUpdate", "b.LateUpdate"}, kAB},
        // The new probe may take the freed one's memory: it still waits for the next frame.
        Case{"MidDestroyedThenCreated",
             [](Trees& t) {
                 // The frame's list may still hold the address where c lived. If e is given that
                 // same address, comparing addresses alone would take it for c and update it in
                 // this frame, before its Start.
                 GameObject::DestroyImmediate(t.C);
                 GameObject::Create("E")->AddComponent<Probe>("e");
             },
             true, {"a.Update", "c.OnDisable", "c.OnDestroy", "b.Update", "a.LateUpdate", "b.LateUpdate"},
             {"e.Start", "a.Update", "b.Update", "e.Update", "a.LateUpdate", "b.LateUpdate", "e.LateUpdate"}},
        Case{"MidDestroyedAtFrameEnd", [](Trees& t) { GameObject::Destroy(t.C); }, true,
             {"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "c.OnDisable", "c.OnDestroy"}, kAB},
        // Moved under an object already marked: it goes with that object.
        Case{"MidMovedUnderDoomed",
             [](Trees& t) {
                 // C was never marked itself, yet it is skipped for the rest of the frame and
                 // destroyed with B. Both objects get OnDisable before either gets OnDestroy.
                 GameObject::Destroy(t.B);
                 t.C->SetParent(t.B);
             },
             true, {"a.Update", "a.LateUpdate", "b.OnDisable", "c.OnDisable", "b.OnDestroy", "c.OnDestroy"},
             {"a.Update", "a.LateUpdate"}},
        Case{"MidDeactivated", [](Trees& t) { t.C->SetActive(false); }, true,
             {"a.Update", "c.OnDisable", "b.Update", "a.LateUpdate", "b.LateUpdate"}, kAB},
        Case{"MidComponentAdded", [](Trees& t) { t.B->AddComponent<Probe>("b2"); }, true, kAll,
             {"b2.Start", "a.Update", "b.Update", "b2.Update", "c.Update", "a.LateUpdate", "b.LateUpdate",
              "b2.LateUpdate", "c.LateUpdate"}},
        Case{"MidMovedFirst", [](Trees& t) { t.C->SetSiblingIndex(0); }, true, kAll,
             {"c.Update", "a.Update", "b.Update", "c.LateUpdate", "a.LateUpdate", "b.LateUpdate"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// LateUpdate runs once per frame's updates: a second call without updates between does nothing.
TEST(UpdateListLate, LateUpdatesRunOncePerUpdatePass) {
    Trees t;
    World& w = t.engine.world();
    // Calls the passes directly instead of StepFrames, so that LateUpdate can be asked for twice.
    // The list kAll holds a single LateUpdate per probe, so anything the second call did would
    // show as extra entries.
    w.RunStartsAndUpdates();
    w.RunLateUpdates();
    w.RunLateUpdates();
    EXPECT_EQ(g_calls, kAll);
}

}  // namespace
