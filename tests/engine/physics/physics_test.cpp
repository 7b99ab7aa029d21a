#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/base/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

using namespace lf;

namespace {

// Counts what the physics tells its object.
class ContactLog : public Component, public ICollisionHandler2D {
public:
    int collisionEnter = 0, collisionExit = 0, triggerEnter = 0, triggerExit = 0;
    std::vector<std::string> others;
    Vec2 lastNormal;
    std::function<void(Collider2D&)> onTrigger;
    void OnCollisionEnter2D(const Collision2D& c) override {
        ++collisionEnter;
        others.push_back(c.gameObject->name);
        lastNormal = c.normal;
        EXPECT_EQ(&c.otherCollider->gameObject(), &gameObject());
    }
    void OnCollisionExit2D(const Collision2D&) override { ++collisionExit; }
    void OnTriggerEnter2D(Collider2D& other) override {
        ++triggerEnter;
        others.push_back(other.gameObject().name);
        if (onTrigger) onTrigger(other);
    }
    void OnTriggerExit2D(Collider2D&) override { ++triggerExit; }
};

class PhysicsTest : public ::testing::Test {
protected:
    Engine engine{{.headless = true, .fixedFrameTime = 1.0 / 60}};
    PhysicsSystem* physics = PhysicsSystem::Install(engine);

    BoxCollider2D* Box(const std::string& name, Vec2 at, Vec2 size, int layer = 0, bool trigger = false,
                       GameObject* parent = nullptr) {
        GameObject* o = parent ? parent->CreateChild(name) : GameObject::Create(name);
        o->layer = layer;
        o->transform.SetPosition({at.x, at.y, 0});
        auto* c = o->AddComponent<BoxCollider2D>();
        c->size = size;
        c->isTrigger = trigger;
        return c;
    }
    Rigidbody2D* Body(GameObject* o, float gravityScale = 1) {
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetGravityScale(gravityScale);
        return rb;
    }
    static std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->gameObject().name);
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(PhysicsTest, BodyFallsOntoTheFloorAndBothSidesHearTheContactOnce) {
    auto* floor = Box("floor", {0, 0}, {10, 1});
    auto* floorLog = floor->gameObject().AddComponent<ContactLog>();
    auto* box = Box("crate", {0, 3}, {0.5f, 0.5f});
    Body(&box->gameObject());
    auto* crateLog = box->gameObject().AddComponent<ContactLog>();
    engine.RunFor(3);
    EXPECT_NEAR(box->transform().position().y, 0.75f, 0.03f) << "resting on the floor's top (0.5) by half its height";
    EXPECT_EQ(crateLog->collisionEnter, 1);
    EXPECT_EQ(floorLog->collisionEnter, 1);
    EXPECT_EQ(crateLog->collisionExit, 0);
    EXPECT_EQ(crateLog->others, std::vector<std::string>{"floor"});
    EXPECT_EQ(floorLog->others, std::vector<std::string>{"crate"});
    EXPECT_GT(crateLog->lastNormal.y, 0.9f) << "the normal points from the floor towards the crate";
    EXPECT_LT(floorLog->lastNormal.y, -0.9f);
}

TEST_F(PhysicsTest, GravityScaleZeroHoldsAndOneLetsFallEvenAfterTheBodySlept) {
    auto* box = Box("hero", {0, 3}, {0.5f, 0.5f});
    auto* rb = Body(&box->gameObject(), 0);
    engine.RunFor(2);
    EXPECT_FLOAT_EQ(box->transform().position().y, 3);
    EXPECT_FALSE(rb->IsAwake()) << "at rest long enough to sleep";
    rb->SetGravityScale(1);
    engine.RunFor(0.5);
    EXPECT_LT(box->transform().position().y, 2.0f);
}

TEST_F(PhysicsTest, NotSimulatingFreezesTheBodyAndHidesItsColliders) {
    auto* box = Box("enemy", {0, 3}, {0.5f, 0.5f});
    auto* rb = Body(&box->gameObject());
    rb->SetSimulated(false);
    engine.RunFor(1);
    EXPECT_FLOAT_EQ(box->transform().position().y, 3);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 3}), nullptr);
    rb->SetSimulated(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 3}), box);
    engine.RunFor(0.5);
    EXPECT_LT(box->transform().position().y, 2.5f);
}

TEST_F(PhysicsTest, OverlapReturnsTriggersOnTheMaskAndSkipsOtherLayersAndDisabledColliders) {
    constexpr int kUnits = 8, kItems = 9, kOther = 10;
    auto* search = Box("search", {0, 0}, {2, 2}, kOther, true);
    Box("enemyTrigger", {0.5f, 0}, {0.5f, 0.5f}, kUnits, true);
    Box("enemySolid", {-0.5f, 0}, {0.5f, 0.5f}, kUnits, false);
    Box("itemTrigger", {0, 0.5f}, {0.5f, 0.5f}, kItems, true);
    Box("otherLayer", {0, -0.5f}, {0.5f, 0.5f}, kOther, true);
    Box("farAway", {5, 0}, {0.5f, 0.5f}, kUnits, true);
    Box("disabled", {0.2f, 0.2f}, {0.5f, 0.5f}, kUnits, true)->SetEnabled(false);
    Box("inactive", {0.2f, -0.2f}, {0.5f, 0.5f}, kUnits, true)->gameObject().SetActive(false);
    auto* body = Box("bodyChild", {0.3f, 0.3f}, {0.2f, 0.2f}, kUnits);
    Body(&body->gameObject(), 0);
    engine.StepFrames(1);

    std::vector<Collider2D*> found;
    ContactFilter2D filter{LayerMask::Of(kUnits) | LayerMask::Of(kItems), true};
    EXPECT_EQ(search->OverlapCollider(filter, found), 4);
    EXPECT_EQ(Names(found), (std::vector<std::string>{"bodyChild", "enemySolid", "enemyTrigger", "itemTrigger"}));

    // The searching shape need not be in the world itself.
    search->SetEnabled(false);
    found.clear();
    EXPECT_EQ(search->OverlapCollider(filter, found), 4);
    search->SetEnabled(true);

    found.clear();
    Physics2D::OverlapCollider(*search, {LayerMask::Of(kUnits), false}, found);
    EXPECT_EQ(Names(found), (std::vector<std::string>{"bodyChild", "enemySolid"})) << "triggers excluded on request";

    // A collider enabled again is found again, at once.
    GameObject* disabled = engine.world().Find("disabled");
    ASSERT_TRUE(disabled);
    disabled->GetComponent<BoxCollider2D>()->SetEnabled(true);
    found.clear();
    search->OverlapCollider({LayerMask::Of(kUnits), true}, found);
    EXPECT_EQ(Names(found), (std::vector<std::string>{"bodyChild", "disabled", "enemySolid", "enemyTrigger"}));
}

TEST_F(PhysicsTest, OverlapUsesExactShapesNotBounds) {
    // The circle's bounds overlap the box's corner but the circle does not.
    auto* circleObj = GameObject::Create("circle");
    auto* circle = circleObj->AddComponent<CircleCollider2D>();
    circle->radius = 1;
    Box("corner", {1.6f, 1.6f}, {1, 1});
    Box("touching", {-1.4f, 0}, {1, 1});  // its right edge at -0.9, inside the circle
    std::vector<Collider2D*> found;
    circle->OverlapCollider({}, found);
    EXPECT_EQ(Names(found), std::vector<std::string>{"touching"});
    EXPECT_TRUE(circle->OverlapPoint({0.6f, 0.6f}));
    EXPECT_FALSE(circle->OverlapPoint({0.8f, 0.8f}));
}

TEST_F(PhysicsTest, QueriesSeeObjectsMovedByCodeAndScaledShapes) {
    auto* box = Box("moved", {0, 0}, {1, 1});
    engine.StepFrames(1);
    box->gameObject().transform.SetPosition({10, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({10.4f, 0}), box);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    box->gameObject().transform.SetLocalScale({3, 1, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({11.4f, 0}), box) << "world scale widens the box";
}

TEST_F(PhysicsTest, ColliderUnderAScaledUiLikeParentFollowsItsBody) {
    // A world-space canvas: a parent scaled to 1/100, children measured in UI units.
    GameObject* canvas = GameObject::Create("canvas");
    canvas->transform.SetLocalScale({0.01f, 0.01f, 1});
    GameObject* item = canvas->CreateChild("item");
    item->transform.SetLocalPosition({0, 300, 0});  // 3 world units up
    auto* rb = item->AddComponent<Rigidbody2D>();
    GameObject* shape = item->CreateChild("shape");
    auto* box = shape->AddComponent<BoxCollider2D>();
    box->size = {50, 50};  // 0.5 world units
    Box("floor", {0, 0}, {10, 1});
    engine.RunFor(3);
    EXPECT_NEAR(item->transform.position().y, 0.75f, 0.03f);
    EXPECT_NEAR(item->transform.localPosition().y, 75, 3) << "written back in the canvas's units";
    EXPECT_EQ(box->attachedRigidbody(), rb);
    Rect b = box->bounds();
    EXPECT_NEAR(b.width, 0.5f, 1e-4);
}

TEST_F(PhysicsTest, BodiesAddedAndRemovedAtRunTime) {
    auto* coin = Box("coin", {0, 3}, {0.3f, 0.3f});
    Box("floor", {0, 0}, {10, 1});
    engine.RunFor(0.5);
    EXPECT_FLOAT_EQ(coin->transform().position().y, 3) << "a shape without a body stays put";
    auto* rb = Body(&coin->gameObject());
    EXPECT_EQ(coin->attachedRigidbody(), rb);
    engine.RunFor(0.3);
    float y = coin->transform().position().y;
    EXPECT_LT(y, 2.8f);
    GameObject::Destroy(rb);
    engine.StepFrames(1);
    y = coin->transform().position().y;
    engine.RunFor(0.5);
    EXPECT_FLOAT_EQ(coin->transform().position().y, y) << "without its body the coin stops";
    EXPECT_EQ(Physics2D::OverlapPoint({0, y}), coin) << "and is a static shape again";
    EXPECT_EQ(physics->BodyCount(), 0u);
}

TEST_F(PhysicsTest, TriggerZoneReportsEnterAndExitToBothSides) {
    auto* zone = Box("zone", {0, 2}, {4, 0.5f}, 0, true);
    auto* zoneLog = zone->gameObject().AddComponent<ContactLog>();
    auto* ball = GameObject::Create("ball");
    ball->transform.SetPosition({0, 4, 0});
    ball->AddComponent<CircleCollider2D>()->radius = 0.2f;
    Body(ball);
    auto* ballLog = ball->AddComponent<ContactLog>();
    engine.RunFor(2);
    EXPECT_LT(ball->transform.position().y, 0) << "a trigger does not stop it";
    EXPECT_EQ(zoneLog->triggerEnter, 1);
    EXPECT_EQ(zoneLog->triggerExit, 1);
    EXPECT_EQ(ballLog->triggerEnter, 1);
    EXPECT_EQ(ballLog->triggerExit, 1);
    EXPECT_EQ(ballLog->collisionEnter, 0);
}

TEST_F(PhysicsTest, HandlersMayDisableAndDestroyInsideTheCallback) {
    auto* zone = Box("pickup", {0, 2}, {1, 0.5f}, 0, true);
    auto* log = zone->gameObject().AddComponent<ContactLog>();
    int entered = 0;
    log->onTrigger = [zone, &entered](Collider2D&) {
        ++entered;
        zone->SetEnabled(false);
        GameObject::Destroy(&zone->gameObject());
    };
    for (float x : {-0.2f, 0.2f}) {
        auto* ball = GameObject::Create("ball");
        ball->transform.SetPosition({x, 4, 0});
        ball->AddComponent<CircleCollider2D>()->radius = 0.2f;
        Body(ball);
    }
    engine.RunFor(1.5);
    EXPECT_EQ(engine.world().Find("pickup"), nullptr);
    EXPECT_EQ(entered, 1) << "disabled in its first callback: the second ball is not reported";
    EXPECT_EQ(physics->ColliderCount(), 2u);
}

TEST_F(PhysicsTest, ImpulseChangesVelocityByImpulseOverMass) {
    auto* box = Box("puck", {0, 0}, {0.5f, 2});
    auto* rb = Body(&box->gameObject(), 0);
    rb->SetMass(2);
    rb->AddForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, 2, 1e-4);
    engine.RunFor(1);
    EXPECT_NEAR(box->transform().position().x, 2, 0.05f);
}

TEST_F(PhysicsTest, ImpulseBeforeTheBodyIsInTheWorldIsKept) {
    GameObject* o = GameObject::Create("late");
    Rigidbody2D* rb;
    {
        World::BuildScope scope;
        rb = o->AddComponent<Rigidbody2D>();
        rb->SetGravityScale(0);
        rb->AddForce({3, 0}, ForceMode2D::Impulse);
        EXPECT_FALSE(rb->IsInWorld());
    }
    EXPECT_TRUE(rb->IsInWorld());
    EXPECT_NEAR(rb->velocity().x, 3, 1e-4);
}

TEST_F(PhysicsTest, IgnoredLayerPairsPassThroughEachOther) {
    Box("floor", {0, 0}, {10, 1}, 3);
    auto* ghost = Box("ghost", {0, 2}, {0.5f, 0.5f}, 4);
    Body(&ghost->gameObject());
    Physics2D::IgnoreLayerCollision(3, 4);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(4, 3));
    engine.RunFor(1.5);
    EXPECT_LT(ghost->transform().position().y, -1);
}

TEST_F(PhysicsTest, PausedClockStopsTheWorld) {
    auto* box = Box("crate", {0, 3}, {0.5f, 0.5f});
    Body(&box->gameObject());
    Time::SetTimeScale(0);
    engine.StepFrames(30);
    Time::SetTimeScale(1);
    EXPECT_FLOAT_EQ(box->transform().position().y, 3);
}

}  // namespace

TEST_F(PhysicsTest, ShapesScaledDownToAlmostNothingLeaveTheWorldInsteadOfFailing) {
    // A thin floor shrinking to nothing: its corners come closer than Box2D can weld.
    auto* floor = Box("floor", {0, 0}, {3, 0.2f});
    auto* crate = Box("crate", {0, 1}, {0.5f, 0.5f});
    Body(&crate->gameObject());
    engine.StepFrames(2);
    std::vector<Collider2D*> found;
    ContactFilter2D all;
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {1, 1}, 0, all, found), 1);
    for (float s : {0.1f, 0.01f, 0.004f, 0.001f, 0.f}) {
        floor->transform().SetLocalScale({s, s, 1});
        engine.StepFrames(1);
    }
    found.clear();
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {1, 1}, 0, all, found), 0) << "a degenerate shape is out of the world";
    floor->transform().SetLocalScale({1, 1, 1});
    engine.StepFrames(1);
    found.clear();
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {1, 1}, 0, all, found), 1) << "and back in once it has a size again";
}
