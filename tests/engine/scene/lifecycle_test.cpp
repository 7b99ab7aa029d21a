/*
 * Runs a headless engine frame by frame and checks which callbacks components receive, and in what
 * order. Probe components append their id and the callback name to the shared g_log, and the tests
 * compare it with an exact list, clearing it between steps so that a list covers one step. Adding,
 * activating and enabling call back at once unless a BuildScope is open or the object is inactive,
 * while Start, the updates and a requested destruction wait for StepFrames. The fixture gives each
 * test an empty log and its own engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"

using namespace lf;

namespace {

// Kept outside the probes, so that what OnDisable and OnDestroy write can still be read once the
// probe is gone.
std::vector<std::string> g_log;

// Records every lifecycle call with its name.
class Probe : public Component {
public:
    explicit Probe(std::string id) : _id(std::move(id)) {}
    // Runs on every Update, after the probe has logged itself, so whatever the hook causes lands
    // behind that entry in g_log.
    std::function<void(Probe&)> onUpdate;

protected:
    void Awake() override { g_log.push_back(_id + ".Awake"); }
    void OnEnable() override { g_log.push_back(_id + ".OnEnable"); }
    void Start() override { g_log.push_back(_id + ".Start"); }
    void Update() override {
        g_log.push_back(_id + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { g_log.push_back(_id + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(_id + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(_id + ".OnDestroy"); }

private:
    std::string _id;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    Engine engine{{.headless = true, .fixedFrameTime = 1.0 / 60}};
};

using Log_ = std::vector<std::string>;

TEST_F(LifecycleTest, FullOrderFromCreationToDestruction) {
    GameObject* o = GameObject::Create("o");
    o->AddComponent<Probe>("a");
    EXPECT_EQ(g_log, (Log_{"a.Awake", "a.OnEnable"}));
    g_log.clear();

    engine.StepFrames(2);
    // Start comes once, ahead of the first Update; the second frame adds only the two update
    // calls.
    EXPECT_EQ(g_log, (Log_{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
    g_log.clear();

    GameObject::Destroy(o);
    EXPECT_EQ(g_log, Log_{}) << "destruction waits for the end of the frame";
    // Taken after the request and still true, because the object lives until the frame ends.
    // Afterwards the Ref reads false, while the raw pointer o would dangle.
    Ref<GameObject> ref(o);
    EXPECT_TRUE(ref);
    engine.StepFrames(1);
    // An object pending destruction is no longer updated.
    EXPECT_EQ(g_log, (Log_{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, BuildScopeDefersAwakeUntilFieldsAreSet) {
    int seenValue = -1;
    struct Reader : Component {
        int value = 0;
        int* seen = nullptr;
        void Awake() override { *seen = value; }
    };
    {
        // Awake writes through `seen`, which is null until set below, so it must not run inside
        // AddComponent. It runs when the scope closes, and by then value is 42.
        World::BuildScope scope;
        auto* r = GameObject::Create("r")->AddComponent<Reader>();
        r->seen = &seenValue;
        r->value = 42;
        EXPECT_EQ(seenValue, -1);
    }
    EXPECT_EQ(seenValue, 42);
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartNextFrame) {
    GameObject* spawner = GameObject::Create("spawner");
    bool spawned = false;
    // The flag limits this to one child, since the hook runs again on the second frame.
    spawner->AddComponent<Probe>("s")->onUpdate = [&](Probe&) {
        if (spawned) return;
        spawned = true;
        GameObject::Create("child")->AddComponent<Probe>("c");
    };
    g_log.clear();
    engine.StepFrames(1);
    EXPECT_EQ(g_log, (Log_{"s.Start", "s.Update", "c.Awake", "c.OnEnable", "s.LateUpdate"}));
    g_log.clear();
    engine.StepFrames(1);
    // All starts precede all updates, so c.Start comes before s.Update although c follows s in the
    // update order.
    EXPECT_EQ(g_log, (Log_{"c.Start", "s.Update", "c.Update", "s.LateUpdate", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyedDuringUpdateIsSkippedAndGoneAtFrameEnd) {
    GameObject* victim = GameObject::Create("victim");
    victim->AddComponent<Probe>("v");
    GameObject* killer = GameObject::Create("killer");
    killer->SetSiblingIndex(0);  // updates before the victim
    // The hook holds a raw pointer that dangles after this frame, so the test must not step a
    // second one with it in place.
    killer->AddComponent<Probe>("k")->onUpdate = [victim](Probe&) { GameObject::Destroy(victim); };
    engine.StepFrames(1);
    // Starts all run before any Update, so the victim starts; after the request it is skipped.
    EXPECT_EQ(g_log, (Log_{"v.Awake", "v.OnEnable", "k.Awake", "k.OnEnable", "k.Start", "v.Start", "k.Update",
                           "k.LateUpdate", "v.OnDisable", "v.OnDestroy"}));
    EXPECT_EQ(engine.world().activeScene().roots().size(), 1u);
}

TEST_F(LifecycleTest, DeactivatingDisablesWholeSubtreeAndReactivatingEnablesIt) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = root->CreateChild("child");
    GameObject* grandchild = child->CreateChild("grandchild");
    root->AddComponent<Probe>("r");
    child->AddComponent<Probe>("c");
    grandchild->AddComponent<Probe>("g");
    g_log.clear();

    root->SetActive(false);
    EXPECT_EQ(g_log, (Log_{"r.OnDisable", "c.OnDisable", "g.OnDisable"}));
    EXPECT_FALSE(grandchild->activeInHierarchy());
    // The object's own flag is untouched by its parent's; only the answer for the whole hierarchy
    // changes. That is why reactivating the root can restore each object to its own setting.
    EXPECT_TRUE(grandchild->activeSelf());
    g_log.clear();
    engine.StepFrames(1);
    EXPECT_EQ(g_log, Log_{}) << "nothing updates under an inactive parent";

    child->SetActive(false);  // already inactive in the hierarchy: no callbacks
    EXPECT_EQ(g_log, Log_{});
    root->SetActive(true);
    EXPECT_EQ(g_log, (Log_{"r.OnEnable"})) << "the child stays off by its own flag";
    g_log.clear();
    child->SetActive(true);
    EXPECT_EQ(g_log, (Log_{"c.OnEnable", "g.OnEnable"}));
}

TEST_F(LifecycleTest, AwakeWaitsForFirstActivation) {
    GameObject* o = GameObject::Create("o");
    o->SetActive(false);
    o->AddComponent<Probe>("p");
    EXPECT_EQ(g_log, Log_{});
    o->SetActive(true);
    EXPECT_EQ(g_log, (Log_{"p.Awake", "p.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsNotStartedUntilEnabled) {
    GameObject* o = GameObject::Create("o");
    Probe* p = o->AddComponent<Probe>("p");
    // By now the probe has had Awake and OnEnable but no Start. Disabling postpones Start instead
    // of dropping it: it comes in the first frame after enabling.
    p->SetEnabled(false);
    g_log.clear();
    engine.StepFrames(2);
    EXPECT_EQ(g_log, Log_{});
    p->SetEnabled(true);
    engine.StepFrames(1);
    EXPECT_EQ(g_log, (Log_{"p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingComponentOnlyLeavesObject) {
    GameObject* o = GameObject::Create("o");
    Probe* p = o->AddComponent<Probe>("p");
    Ref<Probe> ref(p);
    Ref<GameObject> obj(o);
    GameObject::Destroy(p);
    engine.StepFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(obj);
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
}

TEST_F(LifecycleTest, DestroyImmediateDuringDestructionChainIsSafe) {
    // OnDestroy of a parent component destroys a sibling object at once.
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    struct KillsOther : Component {
        Ref<GameObject> other;
        // Runs while the world is already destroying a, so b leaves the scene in the middle of
        // that work. Nothing else asks for b to be destroyed.
        void OnDestroy() override { GameObject::DestroyImmediate(other.Get()); }
    };
    a->AddComponent<KillsOther>()->other = b;
    Ref<GameObject> rb(b);
    GameObject::Destroy(a);
    engine.StepFrames(1);
    EXPECT_FALSE(rb);
    EXPECT_TRUE(engine.world().activeScene().roots().empty());
}

}  // namespace
