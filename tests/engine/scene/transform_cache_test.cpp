// World matrices are kept between calls: whatever changes a transform or one
// above it, every transform below answers what the chain of local matrices
// gives, worked out afresh.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"

using namespace lf;

namespace {

// The world matrix from the local ones, with no help from what is kept.
Affine Fresh(const GameObject& o) {
    // Each ancestor multiplies from the left, so for finger the result is root * arm * hand *
    // finger. Only local matrices are read, which keeps a stale world matrix from hiding in the
    // expected value.
    Affine m = o.transform.LocalMatrix();
    for (const GameObject* p = o.parent(); p; p = p->parent()) m = p->transform.LocalMatrix() * m;
    return m;
}

// Compares the four linear elements and the translation. The tolerance grows with the expected
// value beyond 1: an expected 200 may be off by 0.02, while an expected 0.3 may be off by 0.0001.
void ExpectNear(const Affine& got, const Affine& want, const std::string& who) {
    const float g[] = {got.a, got.b, got.c, got.d, got.tx, got.ty, got.tz};
    const float w[] = {want.a, want.b, want.c, want.d, want.tx, want.ty, want.tz};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(g[i], w[i], 1e-4f * std::max(1.0f, std::fabs(w[i]))) << who << " element " << i;
}

// One chain, root > arm > hand > finger, with other as a second root to move things under.
struct Tree {
    GameObject *root, *arm, *hand, *finger, *other;
};

// One way to disturb the tree. The name also becomes part of the test's name, so it must be unique
// and hold only characters GoogleTest accepts there.
struct Change {
    const char* name;
    std::function<void(Tree&)> apply;
};

class TransformCacheTest : public ::testing::TestWithParam<Change> {
protected:
    Engine engine{{.headless = true, .fixedFrameTime = 1.0 / 60}};
};

TEST_P(TransformCacheTest, EveryTransformBelowAChangeAnswersTheFreshChain) {
    Tree t;
    t.root = GameObject::Create("root");
    t.root->transform.SetLocalPosition({3, 1, 0});
    t.arm = t.root->CreateChild("arm");
    t.arm->transform.SetLocalRotation(30);
    t.arm->transform.SetLocalPosition({2, 0, 0});
    t.hand = t.arm->CreateChild("hand");
    // Uneven scale below a turned arm makes the order of multiplication matter; with plain moves
    // alone, a wrong order would give the same matrices.
    t.hand->transform.SetLocalScale({2, 0.5f, 1});
    t.hand->transform.SetLocalPosition({0, 4, 0});
    t.finger = t.hand->CreateChild("finger");
    t.finger->transform.SetLocalPosition({1, 1, 0});
    t.other = GameObject::Create("other");
    t.other->transform.SetLocalPosition({-5, 2, 0});
    t.other->transform.SetLocalRotation(-60);
    GameObject* all[] = {t.root, t.arm, t.hand, t.finger, t.other};
    // Kept once read.
    for (GameObject* o : all) ExpectNear(o->transform.LocalToWorld(), Fresh(*o), o->name + " before");

    // Every matrix has been read by now, so each transform has something kept that this change may
    // make stale. Without the earlier read, the check below could pass on matrices worked out for
    // the first time.
    GetParam().apply(t);
    for (GameObject* o : all) ExpectNear(o->transform.LocalToWorld(), Fresh(*o), o->name);
    // Points and positions go through the same matrices.
    const Vec3 p = t.finger->transform.position();
    // None of the changes takes finger away from hand, so its parent is never null here.
    const Vec3 q = Fresh(*t.finger->parent()).Apply(t.finger->transform.localPosition());
    EXPECT_NEAR(p.x, q.x, 1e-4f);
    EXPECT_NEAR(p.y, q.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TransformCacheTest,
    ::testing::Values(
        Change{"RootMoved", [](Tree& t) { t.root->transform.SetLocalPosition({-7, 9, 0}); }},
        Change{"MiddleTurned", [](Tree& t) { t.arm->transform.SetLocalRotation(75); }},
        Change{"MiddleScaled", [](Tree& t) { t.hand->transform.SetLocalScale({-1, 3, 1}); }},
        Change{"LeafPlacedInTheWorld", [](Tree& t) { t.finger->transform.SetPosition({10, -3, 0}); }},
        Change{"MiddleTurnedInTheWorld", [](Tree& t) { t.hand->transform.SetRotation(200); }},
        Change{"SameValueSetAgain", [](Tree& t) { t.arm->transform.SetLocalRotation(30); }},
        Change{"MovedUnderAnotherKeepingItsPlace", [](Tree& t) { t.hand->SetParent(t.other, true); }},
        Change{"MovedUnderAnotherAsItIs", [](Tree& t) { t.hand->SetParent(t.other, false); }},
        Change{"MadeARoot", [](Tree& t) { t.hand->SetParent(nullptr, false); }},
        Change{"ChildAddedThenParentMoved",
               [](Tree& t) {
                   // Added after the first reads and absent from the test's own list, so it is
                   // read once, then checked here after the root four levels above it has moved.
                   GameObject* nail = t.finger->CreateChild("nail");
                   nail->transform.SetLocalPosition({0.5f, 0, 0});
                   (void)nail->transform.LocalToWorld();
                   t.root->transform.SetLocalPosition({1, 1, 0});
                   ExpectNear(nail->transform.LocalToWorld(), Fresh(*nail), "nail");
               }},
        Change{"ChangesAboveAndBelowInOneGo",
               [](Tree& t) {
                   // Reading hand between the changes brings only part of the chain up to date.
                   // The later change to arm must still reach both hand and finger, and finger has
                   // not been read since its own move.
                   t.finger->transform.SetLocalPosition({2, 2, 0});
                   t.root->transform.SetLocalRotation(90);
                   (void)t.hand->transform.LocalToWorld();
                   t.arm->transform.SetLocalScale({0.5f, 0.5f, 1});
               }}),
    [](const auto& info) { return std::string(info.param.name); });

// A moved world position keeps its meaning: a child placed in the world reads back where it was put.
TEST(TransformCacheWorld, APositionSetInTheWorldReadsBackAfterItsParentMoves) {
    Engine engine{{.headless = true, .fixedFrameTime = 1.0 / 60}};
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = parent->CreateChild("child");
    child->transform.SetPosition({4, 4, 0});
    // The child keeps its local position, so moving the parent by 1 along x carries it from 4 to
    // 5.
    parent->transform.SetLocalPosition({1, 0, 0});
    const Vec3 p = child->transform.position();
    EXPECT_NEAR(p.x, 5, 1e-5f);
    EXPECT_NEAR(p.y, 4, 1e-5f);
}

}  // namespace
