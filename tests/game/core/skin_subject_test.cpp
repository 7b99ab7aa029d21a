/*
 * Exercises SubjectSkinChange as a list of observers: what Subscribe, Next and the returned tokens
 * do when observers come and go, even in the middle of a round. The fixture holds a headless
 * engine and one subject on a fresh object; a test subscribes observers, sends records with Next
 * and checks what was heard. Tokens are kept in local variables because Dispose on them is how an
 * observer is removed here.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/core/SubjectSkinChange.h"

namespace lf {
namespace {

struct Watcher : IObserver<SkinData> {
    std::vector<std::string> seen;
    // Optional hook for acting from inside the subject's loop. It runs after the id is stored, so
    // an observer that removes itself here still has that call in seen.
    std::function<void()> onNext;
    void OnCompleted() override {}
    void OnError(const std::exception&) override {}
    void OnNext(const SkinData& s) override {
        seen.push_back(s.Id);
        if (onNext) onNext();
    }
};

// An observer that is a component, like the feature-head widget.
struct HeadWidget : Component, IObserver<SkinData> {
    int calls = 0;
    void OnCompleted() override {}
    void OnError(const std::exception&) override {}
    void OnNext(const SkinData&) override { ++calls; }
};

SkinData Skin(const char* id) {
    SkinData s;
    s.Id = id;
    return s;
}

class SubjectTest : public ::testing::Test {
protected:
    // Must stay above subject: members are initialised in this order, and the initialiser of
    // subject already creates an object and a component.
    Engine engine{{.headless = true, .fixedFrameTime = 1.0 / 60}};
    SubjectSkinChange* subject = GameObject::Create("character")->AddComponent<SubjectSkinChange>();
};

TEST_F(SubjectTest, ObserversHearEveryRecordInSubscriptionOrder) {
    std::vector<std::string> order;
    Watcher a, b;
    a.onNext = [&] { order.push_back("a"); };
    b.onNext = [&] { order.push_back("b"); };
    auto ta = subject->Subscribe(&a);
    auto tb = subject->Subscribe(&b);
    subject->Next(Skin("S1"));
    subject->Next(Skin("S2"));
    EXPECT_EQ(a.seen, (std::vector<std::string>{"S1", "S2"}));
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "a", "b"}));
}

TEST_F(SubjectTest, SubscribingTwiceAddsOnceAndEitherTokenRemoves) {
    Watcher w;
    auto first = subject->Subscribe(&w);
    auto second = subject->Subscribe(&w);
    EXPECT_EQ(subject->ObserverCount(), 1u);
    subject->Next(Skin("S1"));
    EXPECT_EQ(w.seen.size(), 1u) << "called once, not twice";
    second->Dispose();
    EXPECT_EQ(subject->ObserverCount(), 0u);
    subject->Next(Skin("S2"));
    EXPECT_EQ(w.seen.size(), 1u);
    first->Dispose();  // already gone: nothing happens
    second->Dispose();
    // Spent tokens do not block a new subscription; it counts as a fresh entry and hears S3.
    auto again = subject->Subscribe(&w);
    subject->Next(Skin("S3"));
    EXPECT_EQ(w.seen.back(), "S3");
}

TEST_F(SubjectTest, DisposingTheOtherObserverDuringNextSkipsIt) {
    Watcher a, b;
    // Declared empty first so the hook can capture it by reference; it is filled only after a has
    // subscribed, which puts a ahead of b in the round.
    std::unique_ptr<IDisposable> tb;
    a.onNext = [&] { tb->Dispose(); };
    auto ta = subject->Subscribe(&a);
    tb = subject->Subscribe(&b);
    subject->Next(Skin("S1"));
    EXPECT_EQ(a.seen.size(), 1u);
    EXPECT_TRUE(b.seen.empty()) << "removed before its turn";
}

TEST_F(SubjectTest, AnObserverMayDisposeItselfWhileBeingCalled) {
    Watcher a, b;
    std::unique_ptr<IDisposable> ta;
    a.onNext = [&] { ta->Dispose(); };
    ta = subject->Subscribe(&a);
    auto tb = subject->Subscribe(&b);
    subject->Next(Skin("S1"));
    // The second record shows that b kept its place after a left during the first: a has heard one
    // record, b two.
    subject->Next(Skin("S2"));
    EXPECT_EQ(a.seen.size(), 1u);
    EXPECT_EQ(b.seen.size(), 2u);
}

TEST_F(SubjectTest, ADestroyedObserverComponentIsDroppedNotCalled) {
    GameObject* head = GameObject::Create("head");
    auto* widget = head->AddComponent<HeadWidget>();
    auto token = subject->Subscribe(widget);
    subject->Next(Skin("S1"));
    EXPECT_EQ(widget->calls, 1);
    GameObject::DestroyImmediate(head);  // forgot to unsubscribe
    subject->Next(Skin("S2"));           // must not touch the freed widget (ASan would tell)
    // Counted after Next, with no Dispose yet, so the drop comes from the subject noticing the
    // dead component and not from the token.
    EXPECT_EQ(subject->ObserverCount(), 0u);
    token->Dispose();
}

TEST_F(SubjectTest, ATokenOutlivingItsSubjectIsHarmless) {
    Watcher w;
    auto token = subject->Subscribe(&w);
    GameObject::DestroyImmediate(&subject->gameObject());
    token->Dispose();
    SUCCEED();
}

}  // namespace
}  // namespace lf
