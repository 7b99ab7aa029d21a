/*
 * Exercises the scene layer through a headless Engine: handles to destroyed objects, the object
 * tree and its transforms, searches, prefabs, scene loads and singletons. The fixture gives each
 * test a new Engine. The effects of Destroy and LoadScene are checked after a frame has been
 * stepped, those of DestroyImmediate and LoadSceneNow at once. Objects expected to die are watched
 * through Ref, because a raw pointer cannot tell whether its object still exists.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Singleton.h"

using namespace lf;

namespace {

struct Counter : Component {
    int value = 0;
};

struct Manager : Singleton<Manager> {
    int id = 0;
};

class SceneTest : public ::testing::Test {
protected:
    Engine engine{{.headless = true, .fixedFrameTime = 1.0 / 60}};
};

TEST_F(SceneTest, RefsReadNullAfterDestructionAndSlotsAreNotConfused) {
    GameObject* a = GameObject::Create("a");
    Counter* c = a->AddComponent<Counter>();
    // Both refs are taken while the objects live, one to the object and one to its component,
    // since destroying the object must clear both kinds.
    Ref<GameObject> ra(a);
    Ref<Counter> rc(c);
    GameObject::DestroyImmediate(a);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rc);
    EXPECT_EQ(rc.Get(), nullptr);
    // A new object may reuse the freed slot; the old ref must not resolve to it.
    GameObject* b = GameObject::Create("b");
    Counter* d = b->AddComponent<Counter>();
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rc);
    EXPECT_EQ(Ref<Counter>(d).Get(), d);
    // Upcast refs and As<> downcasts.
    Ref<Component> base = Ref<Counter>(d);
    // As<> goes back down to the component's real type, so the round trip ends at the same object.
    EXPECT_EQ(base.As<Counter>().Get(), d);
}

TEST_F(SceneTest, ChildrenAreDestroyedWithParent) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = root->CreateChild("child");
    // The ref watches a component on the child, so it clears only if destroying the root reaches
    // the child and what is attached to it.
    Ref<Counter> rc(child->AddComponent<Counter>());
    GameObject::Destroy(root);
    engine.StepFrames(1);
    EXPECT_FALSE(rc);
}

TEST_F(SceneTest, FindByNamePathTypeAndIndex) {
    GameObject* home = GameObject::Create("HomeController");
    GameObject* daily = home->CreateChild("DailyReward");
    GameObject* button = daily->CreateChild("Button");
    GameObject* other = home->CreateChild("Other");
    other->AddComponent<Counter>()->value = 7;
    // A path searched from the world starts with the root's own name, while one searched from an
    // object starts at its children.
    EXPECT_EQ(engine.world().Find("HomeController/DailyReward/Button"), button);
    EXPECT_EQ(home->Find("DailyReward/Button"), button);
    EXPECT_EQ(engine.world().Find("HomeController/Missing"), nullptr);
    EXPECT_EQ(home->GetChild(1), other);
    // An index past the last child gives null; home has only children 0 and 1.
    EXPECT_EQ(home->GetChild(9), nullptr);
    EXPECT_EQ(engine.world().FindObjectOfType<Counter>()->value, 7);
    // The Counter sits on a sibling branch, and only the line of parents is searched. The next
    // check shows that the search begins with the object itself.
    EXPECT_EQ(button->GetComponentInParent<Counter>(), nullptr);
    EXPECT_EQ(other->GetComponentInParent<Counter>()->value, 7);
    // Inactive objects are skipped unless asked for.
    other->SetActive(false);
    EXPECT_EQ(engine.world().FindObjectOfType<Counter>(), nullptr);
    EXPECT_NE(engine.world().FindObjectOfType<Counter>(true), nullptr);
}

TEST_F(SceneTest, SetParentKeepsWorldPositionAndReordersSiblings) {
    GameObject* a = GameObject::Create("a");
    a->transform.SetLocalPosition({10, 0, 0});
    a->transform.SetLocalScale({2, 2, 1});
    GameObject* b = GameObject::Create("b");
    b->transform.SetLocalPosition({12, 4, 0});
    // With true the world position is kept and the local values are solved from the parent: x is
    // (12 - 10) / 2 = 1, and the scale is 1 / 2 = 0.5.
    b->SetParent(a, true);
    EXPECT_NEAR(b->transform.position().x, 12, 1e-5);
    EXPECT_NEAR(b->transform.position().y, 4, 1e-5);
    EXPECT_NEAR(b->transform.localPosition().x, 1, 1e-5);
    EXPECT_NEAR(b->transform.localScale().x, 0.5, 1e-5);
    GameObject* c = a->CreateChild("c");
    EXPECT_EQ(c->GetSiblingIndex(), 1);
    // Moving c to the front pushes b from index 0 to 1.
    c->SetAsFirstSibling();
    EXPECT_EQ(a->GetChild(0), c);
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    // A cycle is refused.
    a->SetParent(c);
    // c is a child of a, so the request is dropped and a stays a root.
    EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(SceneTest, RotatedParentTransformsPoints) {
    GameObject* p = GameObject::Create("p");
    p->transform.SetLocalRotation(90);
    GameObject* ch = p->CreateChild("ch");
    ch->transform.SetLocalPosition({1, 0, 0});
    // Angles are in degrees and turn counterclockwise, so a quarter turn takes (1, 0) to (0, 1).
    // The tolerance absorbs the rounding of sine and cosine.
    EXPECT_NEAR(ch->transform.position().x, 0, 1e-5);
    EXPECT_NEAR(ch->transform.position().y, 1, 1e-5);
    EXPECT_NEAR(ch->transform.rotation(), 90, 1e-5);
}

TEST_F(SceneTest, PrefabInstancesHaveTheirOwnState) {
    Prefab prefab("Coin", [](GameObject& o) {
        o.AddComponent<Counter>()->value = 5;
        o.CreateChild("Shine");
    });
    GameObject* first = prefab.Instantiate();
    GameObject* second = prefab.Instantiate(first);
    // Changed only after both instances exist, so a shared Counter would show up as 9 in the
    // second one.
    first->GetComponent<Counter>()->value = 9;
    EXPECT_EQ(second->GetComponent<Counter>()->value, 5);
    EXPECT_EQ(second->parent(), first);
    EXPECT_EQ(second->name, "Coin");
    EXPECT_NE(second->Find("Shine"), nullptr);
    PrefabLibrary::Register("Items/Coin", prefab);
    EXPECT_TRUE(PrefabLibrary::Find("Items/Coin"));
    EXPECT_FALSE(PrefabLibrary::Find("Items/Nope"));
}

TEST_F(SceneTest, SceneLoadsByNameAndIndexKeepSurvivors) {
    World& w = engine.world();
    // The HomeScene builder holds this local by reference while the engine outlives the test body,
    // so that scene may be loaded only as long as the body runs.
    int homeBuilds = 0;
    w.RegisterScene("LoadingScene", 0, [](Scene& s) { s.CreateRoot("Loader"); });
    // The build index is the number given here and not the order of registration: this is the
    // second scene, yet its index is 2.
    w.RegisterScene("HomeScene", 2, [&](Scene& s) {
        ++homeBuilds;
        s.CreateRoot("Home");
    });
    ASSERT_TRUE(w.LoadSceneNow("LoadingScene"));
    // Keeper is a child on purpose: the later search for Loader/Keeper succeeds only if the parent
    // survives the load along with it.
    GameObject* keeper = w.Find("Loader")->CreateChild("Keeper");
    Ref<Counter> kept(keeper->AddComponent<Counter>());
    GameObject::DontDestroyOnLoad(keeper);  // the whole root survives
    GameObject* temp = GameObject::Create("Temp");
    // Temp belongs to the scene being left and is not kept, so this ref must clear when HomeScene
    // takes over.
    Ref<GameObject> rtemp(temp);

    ASSERT_TRUE(w.LoadScene(2));
    EXPECT_EQ(w.activeScene().name(), "LoadingScene") << "a load takes effect at the end of the frame";
    engine.StepFrames(1);
    EXPECT_EQ(w.activeScene().name(), "HomeScene");
    EXPECT_EQ(w.activeScene().buildIndex(), 2);
    EXPECT_EQ(homeBuilds, 1);
    EXPECT_FALSE(rtemp);
    EXPECT_TRUE(kept);
    EXPECT_NE(w.Find("Loader/Keeper"), nullptr);
    // An unknown name or index is reported by the return value.
    EXPECT_FALSE(w.LoadScene("NoSuchScene"));
    EXPECT_FALSE(w.LoadScene(9));
}

TEST_F(SceneTest, AsyncLoadCompletesOnALaterFrame) {
    World& w = engine.world();
    w.RegisterScene("GameScene", 3, [](Scene& s) { s.CreateRoot("Board"); });
    auto op = w.LoadSceneAsync("GameScene");
    ASSERT_TRUE(op);
    bool completed = false;
    // Set before any frame is stepped, so the callback is in place when the load finishes.
    op->completed = [&] { completed = true; };
    // The load needs two frames: after the first it is neither done nor built, after the second it
    // is both.
    engine.StepFrames(1);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(w.Find("Board"), nullptr);
    engine.StepFrames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(completed);
    EXPECT_NE(w.Find("Board"), nullptr);
}

TEST_F(SceneTest, SingletonRegistersLatestClearsOnDestroyAndSearchesOnMiss) {
    EXPECT_EQ(Manager::Instance(), nullptr);
    GameObject* g1 = GameObject::Create("m1");
    Manager* m1 = g1->AddComponent<Manager>();
    m1->id = 1;
    EXPECT_EQ(Manager::Instance(), m1);
    Manager* m2 = GameObject::Create("m2")->AddComponent<Manager>();
    m2->id = 2;
    EXPECT_EQ(Manager::Instance(), m2) << "the most recent one wins";
    GameObject::DestroyImmediate(&m2->gameObject());
    // RegisteredInstance only reads the registration, so it has to be asked before Instance, whose
    // search finds m1 and registers it again.
    EXPECT_EQ(Manager::RegisteredInstance(), nullptr);
    // The earlier one was never removed from the scene: the search finds it.
    EXPECT_EQ(Manager::Instance(), m1);
    EXPECT_EQ(Manager::RegisteredInstance(), m1);
}

}  // namespace
