/*
 * Plays particle emitters in a headless engine and compares their particle counts, motion,
 * colours, lifetimes and pixels with values worked out by hand. Emitter() builds a silent emitter,
 * the test sets its fields, and Play starts it; RunFor or StepFrames then moves time on in fixed
 * frames of 1/60 s. Bursts at time zero are there as soon as Play returns, so several tests look
 * at the particles without running a frame. The random seed, the time scale and the one-shot mark
 * are shared beyond a single emitter, so tests that use them set or drain them first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

using namespace lf;

namespace {

class ParticlesTest : public ::testing::Test {
protected:
    // The fixed frame time makes runs independent of the machine's speed: RunFor(0.1) is about six
    // frames of 1/60 s. The seed makes random lifetimes and directions the same in each run.
    Engine engine{{.headless = true, .fixedFrameTime = 1.0 / 60, .seed = 7}};

    // A stopped emitter; the test sets it up and plays it.
    ParticleEmitter* Emitter(const std::string& name = "fx", GameObject* parent = nullptr) {
        // The build scope lasts until the function returns, so playOnAwake is already false and
        // the rate already zero when it closes. A test therefore sees only the particles it asks
        // for by a burst, a rate or Emit.
        GameObject* o = parent ? parent->CreateChild(name) : GameObject::Create(name);
        World::BuildScope scope;
        auto* e = o->AddComponent<ParticleEmitter>();
        e->playOnAwake = false;
        e->rateOverTime = 0;
        return e;
    }
};

TEST_F(ParticlesTest, BurstAppearsAtOnceAndParticlesDieAfterTheirLifetime) {
    auto* e = Emitter();
    // A burst is a time in the cycle and a count: 20 particles at 0 s.
    e->bursts = {{0, 20}};
    e->duration = 0.2f;
    e->startLifetimeMin = e->startLifetimeMax = 0.5f;
    e->Play();
    EXPECT_EQ(e->particleCount(), 20);
    // 0.45 s is past the 0.2 s cycle but short of the 0.5 s lifetime, so all 20 remain; at 0.55 s
    // they are gone and the emitter no longer counts as playing.
    engine.RunFor(0.45);
    EXPECT_EQ(e->particleCount(), 20);
    engine.RunFor(0.1);
    EXPECT_EQ(e->particleCount(), 0);
    EXPECT_FALSE(e->IsPlaying());
}

TEST_F(ParticlesTest, RateEmitsOverTheCycleThenStopsUnlessLooping) {
    auto* e = Emitter();
    e->rateOverTime = 30;
    e->duration = 1;
    // A lifetime longer than the whole run means no particle dies, so the count equals the number
    // emitted: 30 a second for 1 s gives 30, give or take one at the frame edges.
    e->startLifetimeMin = e->startLifetimeMax = 5;
    e->Play();
    engine.RunFor(1.0);
    EXPECT_NEAR(e->particleCount(), 30, 1);
    EXPECT_FALSE(e->IsEmitting());
    EXPECT_TRUE(e->IsPlaying()) << "still playing while its particles live";
    engine.RunFor(1.0);
    EXPECT_NEAR(e->particleCount(), 30, 1);

    auto* loop = Emitter("loop");
    loop->rateOverTime = 30;
    loop->looping = true;
    loop->bursts = {{0.5f, 5}};
    loop->startLifetimeMin = loop->startLifetimeMax = 10;
    loop->Play();
    engine.RunFor(3.0);
    // The duration is left at its default, and the expected sum rests on a cycle of one second: 3
    // s at 30 a second is 90, and the bursts at 0.5, 1.5 and 2.5 s add 3 times 5.
    EXPECT_NEAR(loop->particleCount(), 90 + 15, 2) << "rate plus one burst per cycle";
    EXPECT_TRUE(loop->IsEmitting());
}

TEST_F(ParticlesTest, SpeedDirectionSpreadAndGravity) {
    auto* e = Emitter();
    e->bursts = {{0, 200}};
    e->startSpeedMin = 2;
    e->startSpeedMax = 3;
    e->direction = 90;
    // The spread is the full width of the fan, centred on the direction: 90 degrees around 90
    // reaches from 45 to 135.
    e->spread = 90;
    e->startLifetimeMin = e->startLifetimeMax = 10;
    e->Play();
    for (const auto& p : e->particles()) {
        float speed = p.velocity.Length();
        EXPECT_GE(speed, 2 - 1e-4f);
        EXPECT_LE(speed, 3 + 1e-4f);
        float angle = std::atan2(p.velocity.y, p.velocity.x) / kDegToRad;
        EXPECT_GE(angle, 45 - 1e-3f);
        EXPECT_LE(angle, 135 + 1e-3f);
    }
    auto* g = Emitter("gravity");
    g->bursts = {{0, 1}};
    g->startSpeedMin = g->startSpeedMax = 0;
    g->gravity = {0, -10};
    g->startLifetimeMin = g->startLifetimeMax = 10;
    g->Play();
    engine.RunFor(1.0);
    ASSERT_EQ(g->particleCount(), 1);
    // After 1 s at -10 the speed is -10 and the way is half of 10, so -5. The position has the
    // wider tolerance because adding up 60 separate steps can end about 0.08 away from the exact
    // curve.
    EXPECT_NEAR(g->particles()[0].velocity.y, -10, 0.01f);
    EXPECT_NEAR(g->particles()[0].position.y, -5, 0.2f);
}

TEST_F(ParticlesTest, StartColourSetAtRunTimeAndColourAndSizeOverLife) {
    auto* e = Emitter();
    e->startLifetimeMin = e->startLifetimeMax = 1;
    e->startSizeMin = e->startSizeMax = 0.4f;
    e->colorOverLife.keys = {{0, Color(1, 1, 1, 1)}, {1, Color(1, 1, 1, 0)}};
    e->sizeOverLife.keys = {{0, 1}, {1, 0.5f}};
    e->Play();
    // Changed after Play but before Emit, so the three particles must take the new colour. The
    // rate is zero and there is no burst, so no others exist.
    e->startColor = Color(0.8f, 0.1f, 0.1f, 1);  // the blood tint of this enemy
    e->Emit(3);
    engine.RunFor(0.5);
    ASSERT_EQ(e->particleCount(), 3);
    const auto& p = e->particles()[0];
    // At half of the 1 s life the alpha key pair 1 to 0 gives 0.5 and the size pair 1 to 0.5 gives
    // 0.75. Both multiply the start values: red stays 0.8, and the size is 0.4 times 0.75, or 0.3.
    Color c = e->ColorOf(p);
    EXPECT_NEAR(c.r, 0.8f, 1e-3);
    EXPECT_NEAR(c.g, 0.1f, 1e-3);
    EXPECT_NEAR(c.a, 0.5f, 0.02f);
    EXPECT_NEAR(e->SizeOf(p), 0.3f, 0.01f);
}

TEST_F(ParticlesTest, StopClearRestartAndIsPlaying) {
    auto* e = Emitter();
    e->looping = true;
    e->rateOverTime = 60;
    e->startLifetimeMin = e->startLifetimeMax = 2;
    e->Play();
    engine.RunFor(0.5);
    EXPECT_TRUE(e->IsPlaying());
    int before = e->particleCount();
    EXPECT_GT(before, 20);
    e->Stop();
    // An explicit Stop ends IsPlaying at once, although particles are still alive. An emitter
    // whose cycle merely runs out goes on playing until its last particle dies.
    EXPECT_FALSE(e->IsPlaying());
    EXPECT_FALSE(e->IsEmitting());
    // The oldest particle is about 1 s old by the end of this run, half its lifetime, so any
    // change in the count could only come from new emission.
    engine.RunFor(0.5);
    EXPECT_EQ(e->particleCount(), before) << "stopping lets live particles finish";
    e->Clear();
    EXPECT_EQ(e->particleCount(), 0);
    e->Restart();
    EXPECT_TRUE(e->IsPlaying());
    engine.RunFor(0.25);
    EXPECT_NEAR(e->particleCount(), 15, 1);
    // With both flags set, the live particles go as well, unlike after the plain Stop above.
    e->Stop(true, true);
    EXPECT_EQ(e->particleCount(), 0);
}

TEST_F(ParticlesTest, PlayAndStopReachChildEmitters) {
    auto* root = Emitter("root");
    auto* child = Emitter("spark", &root->gameObject());
    child->bursts = {{0, 4}};
    root->Play();
    EXPECT_EQ(child->particleCount(), 4);
    EXPECT_TRUE(child->IsPlaying());
    root->Stop();
    EXPECT_FALSE(child->IsPlaying());
}

TEST_F(ParticlesTest, CopiesThatDestroyThemselvesAreGoneAfterTheirLifetime) {
    for (int i = 0; i < 3; ++i) {
        auto* e = Emitter("hitCopy");
        e->stopAction = ParticleEmitter::StopAction::Destroy;
        e->bursts = {{0, 10}};
        e->duration = 0.2f;
        e->startLifetimeMin = 0.3f;
        e->startLifetimeMax = 0.6f;
        e->Play();
    }
    auto* kept = Emitter("kept");
    kept->bursts = {{0, 1}};
    kept->startLifetimeMin = kept->startLifetimeMax = 0.1f;
    kept->Play();
    // The lifetimes are drawn between 0.3 and 0.6 s. At 0.5 s some of the 30 particles are left;
    // at 0.7 s even the longest possible life is over, so each copy must have removed its object.
    engine.RunFor(0.5);
    EXPECT_NE(engine.world().Find("hitCopy"), nullptr) << "some particles still live";
    engine.RunFor(0.2);
    EXPECT_EQ(engine.world().Find("hitCopy"), nullptr);
    EXPECT_NE(engine.world().Find("kept"), nullptr) << "without the stop action the object stays";
}

TEST_F(ParticlesTest, SelfDestroyingCopyWaitsForItsChildEffects) {
    auto* root = Emitter("thunder");
    root->stopAction = ParticleEmitter::StopAction::Destroy;
    root->bursts = {{0, 1}};
    root->duration = 0.1f;
    root->startLifetimeMin = root->startLifetimeMax = 0.1f;
    auto* child = Emitter("afterglow", &root->gameObject());
    child->bursts = {{0, 1}};
    child->duration = 0.1f;
    // The root's own particle is gone after about 0.1 s, but the child's lives for 1 s. The root
    // must still be there at 0.5 s, since destroying it would take the child along, and be gone by
    // 1.1 s.
    child->startLifetimeMin = child->startLifetimeMax = 1.0f;
    root->Play();
    engine.RunFor(0.5);
    EXPECT_NE(engine.world().Find("thunder"), nullptr);
    engine.RunFor(0.6);
    EXPECT_EQ(engine.world().Find("thunder"), nullptr);
}

TEST_F(ParticlesTest, SeededRunsRepeatAndPausedGameFreezesParticles) {
    // Collects the x velocities, in which the random directions of a full 360 degree spread show
    // as soon as Play returns.
    auto positions = [&](ParticleEmitter* e) {
        std::vector<float> v;
        for (auto& p : e->particles()) v.push_back(p.velocity.x);
        return v;
    };
    auto make = [&] {
        auto* e = Emitter();
        e->bursts = {{0, 5}};
        e->spread = 360;
        e->startLifetimeMin = e->startLifetimeMax = 10;
        return e;
    };
    Random::Seed(99);
    auto* a = make();
    a->Play();
    // Seeding again just before the second emitter is built makes both draw the same numbers. Any
    // other random draw between a seed and its Play would break the match.
    Random::Seed(99);
    auto* b = make();
    b->Play();
    EXPECT_EQ(positions(a), positions(b));

    // Frames still run at scale 0, but no game time passes in them. The scale is not tied to one
    // emitter, so it goes back to 1 before the check.
    Time::SetTimeScale(0);
    Vec2 before = a->particles()[0].position;
    engine.StepFrames(10);
    Time::SetTimeScale(1);
    EXPECT_EQ(a->particles()[0].position, before);
}

TEST_F(ParticlesTest, LocalSpaceParticlesMoveWithTheObject) {
    auto* e = Emitter();
    e->simulationSpace = ParticleEmitter::Space::Local;
    e->bursts = {{0, 1}};
    e->startSpeedMin = e->startSpeedMax = 0;
    e->startLifetimeMin = e->startLifetimeMax = 10;
    // Moved before Play, so that the spawn position tells the two spaces apart: local particles
    // start at (0, 0), world ones at (3, 0).
    e->gameObject().transform.SetPosition({3, 0, 0});
    e->Play();
    EXPECT_EQ(e->particles()[0].position, Vec2(0, 0)) << "kept relative to the emitter";
    auto* w = Emitter("world");
    w->bursts = {{0, 1}};
    w->gameObject().transform.SetPosition({3, 0, 0});
    w->startSpeedMin = w->startSpeedMax = 0;
    w->Play();
    EXPECT_EQ(w->particles()[0].position, Vec2(3, 0));
}

TEST_F(ParticlesTest, DrawsPlainQuadsIntoAnOffscreenSurface) {
    auto renderer = Renderer::CreateOffscreen(64, 64);
    ASSERT_TRUE(renderer);
    // World (-1..1) -> pixels (0..64, y down).
    renderer->SetView(Affine{32, 0, 0, -32, 32, 32, 0});
    renderer->Clear(Color::Black());
    auto* e = Emitter();
    // One still quad of 0.5 units is 16 pixels wide and covers about 24 to 40 on both axes, so
    // (32, 32) lies inside it and (2, 2) on the cleared background.
    e->bursts = {{0, 1}};
    e->startSpeedMin = e->startSpeedMax = 0;
    e->startSizeMin = e->startSizeMax = 0.5f;
    e->startColor = Color(1, 0, 0, 1);
    e->startLifetimeMin = e->startLifetimeMax = 1;
    e->Play();
    e->Draw(*renderer, DrawContext{});
    PixelImage img = renderer->ReadPixels();
    // The mask drops the lowest byte, so only the colour is compared: full red in the top byte,
    // nothing in the next two.
    EXPECT_EQ(img.Pixel(32, 32) & 0xFFFFFF00u, 0xFF000000u) << std::hex << img.Pixel(32, 32);
    EXPECT_EQ(img.Pixel(2, 2) & 0xFFFFFF00u, 0x00000000u);
}

// A particle moving along +x with a stretch covers the ground behind and ahead
// of it, not just its own square; across its motion it keeps its size.
TEST_F(ParticlesTest, AStretchedParticleIsDrawnAlongItsMotion) {
    auto renderer = Renderer::CreateOffscreen(64, 64);
    ASSERT_TRUE(renderer);
    renderer->SetView(Affine{32, 0, 0, -32, 32, 32, 0});
    for (const bool stretched : {false, true}) {
        renderer->Clear(Color::Black());
        auto* e = Emitter(stretched ? "streak" : "square");
        e->bursts = {{0, 1}};
        e->direction = 0;
        e->startSpeedMin = e->startSpeedMax = 4;  // world units a second, along +x
        e->startSizeMin = e->startSizeMax = 0.25f;
        e->startColor = Color(1, 0, 0, 1);
        e->startLifetimeMin = e->startLifetimeMax = 1;
        e->velocityStretch = stretched ? 0.2f : 0;  // 0.8 units long
        e->Play();
        e->Draw(*renderer, DrawContext{});
        PixelImage img = renderer->ReadPixels();
        // Pixel 43 is 11 to the right of the centre. The plain square of 0.25 units ends 4 pixels
        // out, at 36, while the 0.8 unit streak reaches almost 13. Six pixels across the motion
        // lie outside both.
        const bool reachesAlong = (img.Pixel(32 + 11, 32) & 0xFF000000u) == 0xFF000000u;
        EXPECT_EQ(reachesAlong, stretched) << std::hex << img.Pixel(43, 32);
        EXPECT_EQ(img.Pixel(32, 32 + 6) & 0xFFFFFF00u, 0u) << "no wider across its motion";
        GameObject::Destroy(&e->gameObject());
    }
}

TEST_F(ParticlesTest, WorldParticlesInheritingScaleAreSizedInTheObjectsUnits) {
    GameObject* canvas = GameObject::Create("canvas");
    // One unit of the canvas is 0.01 world units. An emitter that inherits the scale turns size 40
    // into 0.4 and speed 100 into 1; the other keeps the numbers as they are.
    canvas->transform.SetLocalScale({0.01f, 0.01f, 1});
    for (const bool inherit : {false, true}) {
        auto* e = Emitter(inherit ? "inherits" : "plain", canvas);
        e->bursts = {{0, 1}};
        e->startSizeMin = e->startSizeMax = 40;
        e->startSpeedMin = e->startSpeedMax = 100;
        e->inheritScale = inherit;
        e->Play();
        ASSERT_EQ(e->particleCount(), 1);
        EXPECT_FLOAT_EQ(e->particles()[0].size, inherit ? 0.4f : 40.0f);
        EXPECT_FLOAT_EQ(e->particles()[0].velocity.Length(), inherit ? 1.0f : 100.0f);
    }
}

}  // namespace

namespace {

// A burst that ends marks the frames it is alive in (so the windowed loop keeps its full rate);
// a looping effect, a finished burst and a stopped one do not.
TEST_F(ParticlesTest, OnlyABurstThatEndsCountsAsOneShotMotion) {
    auto* loop = Emitter("loop");
    loop->looping = true;
    loop->rateOverTime = 30;
    loop->Play();
    // Reading the mark also resets it, so this call drops whatever was raised earlier and the next
    // one speaks only for the 0.2 s between them.
    ParticleEmitter::TakeOneShotUpdated();
    engine.RunFor(0.2);
    EXPECT_FALSE(ParticleEmitter::TakeOneShotUpdated()) << "a looping effect is idle motion";

    auto* burst = Emitter("burst");
    burst->bursts = {{0, 10}};
    burst->duration = 0.1f;
    burst->startLifetimeMin = burst->startLifetimeMax = 0.3f;
    burst->Play();
    // The looping emitter is still running here, so the mark has to come from the burst alone.
    engine.RunFor(1.0 / 60);
    EXPECT_TRUE(ParticleEmitter::TakeOneShotUpdated());
    EXPECT_FALSE(ParticleEmitter::TakeOneShotUpdated()) << "taken once";
    engine.RunFor(1.0 / 60);
    EXPECT_TRUE(ParticleEmitter::TakeOneShotUpdated()) << "still alive the next frame";
    engine.RunFor(0.6);
    // Drops the mark left by the burst's last live frames; the single frame after it is then
    // judged by itself.
    ParticleEmitter::TakeOneShotUpdated();
    engine.RunFor(1.0 / 60);
    EXPECT_EQ(burst->particleCount(), 0);
    EXPECT_FALSE(ParticleEmitter::TakeOneShotUpdated()) << "over: nothing moves";
}

}  // namespace
