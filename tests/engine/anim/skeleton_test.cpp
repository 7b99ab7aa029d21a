#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "anim_test_util.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

using namespace lf;
using namespace lf::test;

namespace {

std::vector<std::string> Images(const Skeleton& sk) {
    std::vector<SkeletonQuad> quads;
    sk.CollectQuads(quads);
    std::vector<std::string> out;
    for (auto& q : quads) out.push_back(q.attachment->image);
    return out;
}

bool Has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

TEST(SkeletonData, LoadsBonesSlotsSkinsAnimations) {
    auto data = LoadDummy();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->name(), "Dummy");
    EXPECT_EQ(data->bones().size(), 5u);
    EXPECT_EQ(data->bones()[static_cast<size_t>(data->FindBone("head"))].parent, data->FindBone("body"));
    EXPECT_EQ(data->slots().front().name, "shield") << "slots keep draw order";
    ASSERT_TRUE(data->defaultSkin());
    EXPECT_TRUE(data->FindSkin("Sword"));
    const Animation* attack = data->FindAnimation("Attack");
    ASSERT_TRUE(attack);
    EXPECT_FLOAT_EQ(attack->duration(), 0.9f);
    EXPECT_EQ(data->FindAnimation("attack"), nullptr) << "names are case-sensitive";
}

TEST(SkeletonData, DurationDefaultsToTheLatestKeyOrEvent) {
    auto data = SkeletonData::LoadJson(R"({"bones":[{"name":"root"}],
        "animations":{"A":{"bones":{"root":{"rotate":[{"time":0,"value":0},{"time":0.4,"value":5}]}},
                           "events":[{"time":0.7,"name":"E"}]}}})", "inline");
    ASSERT_TRUE(data);
    EXPECT_FLOAT_EQ(data->FindAnimation("A")->duration(), 0.7f);
}

struct BadFile {
    const char* json;
    const char* mentions;  // the field path (or line) the message must name
};

class SkeletonDataErrors : public ::testing::TestWithParam<BadFile> {};

TEST_P(SkeletonDataErrors, NameTheFileAndTheField) {
    std::string error;
    auto data = SkeletonData::LoadJson(GetParam().json, "figures/Bad.json", &error);
    EXPECT_EQ(data, nullptr);
    EXPECT_NE(error.find("figures/Bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().mentions), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SkeletonDataErrors,
    ::testing::Values(
        BadFile{R"({"bones": [ {"name": "root"}, )", "line 1"},
        BadFile{"1e400", "line 1: the number '1e400' is outside the range of a double"},
        BadFile{R"({"bones": [{"name": "root", "x": -1e400}]})", "outside the range of a double"},
        BadFile{"{\"bones\": [],\n \"bones\": []}", "line 2: the key \"bones\" is given twice in one object (lines 1 and 2)"},
        BadFile{R"({"bones": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]})",
                "nested deeper than 64 levels"},
        BadFile{R"([1, 2])", "top"},
        BadFile{R"({"bones": []})", "bones"},
        BadFile{R"({"bones": [{"name": "root"}, {"name": "a", "parent": "b"}]})", "bones[1].parent"},
        BadFile{R"({"bones": [{"name": "root"}, {"name": "root", "parent": "root"}]})", "bones[1].name"},
        BadFile{R"({"bones": [{"name": "root", "x": "3"}]})", "bones[0].x"},
        BadFile{R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "nope"}]})", "slots[0].bone"},
        BadFile{R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "color": "red"}]})",
                "slots[0].color"},
        BadFile{R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
                    "skins": {"default": {"s": {"a": {"image": "x.svg", "width": 0, "height": 1}}}}})",
                "skins.default.s.a.width"},
        BadFile{R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
                    "skins": {"default": {"s": {"a": {"image": "../secret.svg", "width": 1, "height": 1}}}}})",
                "skins.default.s.a.image"},
        BadFile{R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
                    "skins": {"default": {"s": {"a": {"image": "/etc/x.png", "width": 1, "height": 1}}}}})",
                "skins.default.s.a.image"},
        BadFile{R"({"bones": [{"name": "root"}], "skins": {"default": {"nope": {}}}})", "skins.default.nope"},
        BadFile{R"({"bones": [{"name": "root"}],
                    "animations": {"A": {"bones": {"root": {"rotate": [{"time": 0.5, "value": 1}, {"time": 0.1, "value": 2}]}}}}})",
                "animations.A.bones.root.rotate[1].time"},
        BadFile{R"({"bones": [{"name": "root"}], "animations": {"A": {"bones": {"root": {"spin": []}}}}})",
                "animations.A.bones.root.spin"},
        BadFile{R"({"bones": [{"name": "root"}], "animations": {"A": {"bones": {"root": {"rotate": [{"time": 0}]}}}}})",
                "animations.A.bones.root.rotate[0].value"},
        BadFile{R"({"bones": [{"name": "root"}], "animations": {"A": {"events": [{"time": 0.5}]}}})",
                "animations.A.events[0].name"},
        BadFile{R"({"bones": [{"name": "root"}], "animations": {"A": {"duration": 0.2, "events": [{"time": 0.5, "name": "E"}]}}})",
                "animations.A.duration"},
        BadFile{R"({"bones": [{"name": "root"}],
                    "animations": {"A": {"bones": {"root": {"rotate": [{"time": 0, "value": 1, "curve": "bouncy"}]}}}}})",
                "animations.A.bones.root.rotate[0].curve"},
        BadFile{R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
                    "animations": {"A": {"slots": {"s": {"drawOrder": [{"time": 0, "behind": "nope"}]}}}}})",
                "animations.A.slots.s.drawOrder[0].behind: unknown slot \"nope\""},
        BadFile{R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
                    "animations": {"A": {"slots": {"s": {"drawOrder": [{"time": 0, "behind": "s"}]}}}}})",
                "animations.A.slots.s.drawOrder[0].behind: a slot cannot be drawn behind itself"},
        BadFile{R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}, {"name": "t", "bone": "root"}],
                    "animations": {"A": {"slots": {"s": {"drawOrder": [{"time": 0}]}}}}})",
                "animations.A.slots.s.drawOrder[0].behind: missing"},
        BadFile{R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}, {"name": "t", "bone": "root"}],
                    "animations": {"A": {"slots": {"s": {"drawOrder": [{"time": 0.5, "behind": "t"}, {"time": 0.2, "behind": null}]}}}}})",
                "animations.A.slots.s.drawOrder[1].time"}));

// Four parts in file order; "Raise" draws the arm behind the head from 0.1 s to 0.5 s,
// "Ring" keys two parts behind each other.
std::shared_ptr<const SkeletonData> LayeredFigure() {
    std::string error;
    auto data = SkeletonData::LoadJson(R"({"bones": [{"name": "root"}],
        "slots": [{"name": "body", "bone": "root", "attachment": "body"}, {"name": "head", "bone": "root", "attachment": "head"},
                  {"name": "hat", "bone": "root", "attachment": "hat"}, {"name": "arm", "bone": "root", "attachment": "arm"}],
        "skins": {"default": {"body": {"body": {"image": "body.svg", "width": 1, "height": 1}},
                              "head": {"head": {"image": "head.svg", "width": 1, "height": 1}},
                              "hat": {"hat": {"image": "hat.svg", "width": 1, "height": 1}},
                              "arm": {"arm": {"image": "arm.svg", "width": 1, "height": 1}}}},
        "animations": {
          "Raise": {"duration": 1, "slots": {"arm": {"drawOrder": [{"time": 0.1, "behind": "head"}, {"time": 0.5, "behind": null}]}}},
          "Stack": {"duration": 1, "slots": {"arm": {"drawOrder": [{"time": 0, "behind": "hat"}]},
                                             "hat": {"drawOrder": [{"time": 0, "behind": "body"}]}}},
          "Ring": {"duration": 1, "slots": {"arm": {"drawOrder": [{"time": 0, "behind": "head"}]},
                                            "head": {"drawOrder": [{"time": 0, "behind": "arm"}]}}}}})",
                                       "inline", &error);
    EXPECT_TRUE(data) << error;
    return data;
}

struct DrawOrderCase {
    const char* animation;
    float time;
    std::vector<std::string> order;
};

class DrawOrderTimeline : public ::testing::TestWithParam<DrawOrderCase> {};

TEST_P(DrawOrderTimeline, PutsAPartJustBehindTheNamedOneWhileKeyed) {
    auto data = LayeredFigure();
    ASSERT_TRUE(data);
    Skeleton sk(data);
    sk.UpdateWorldTransform();
    data->FindAnimation(GetParam().animation)->Apply(*data, GetParam().time, sk.pose());
    EXPECT_EQ(Images(sk), GetParam().order);
    sk.SetSlotsToSetupPose();
    EXPECT_EQ(Images(sk), (std::vector<std::string>{"body.svg", "head.svg", "hat.svg", "arm.svg"})) << "the setup order is the file's";
}

INSTANTIATE_TEST_SUITE_P(
    Table, DrawOrderTimeline,
    ::testing::Values(
        DrawOrderCase{"Raise", 0.05f, {"body.svg", "arm.svg", "head.svg", "hat.svg"}},  // before the first key: its value
        DrawOrderCase{"Raise", 0.3f, {"body.svg", "arm.svg", "head.svg", "hat.svg"}},
        DrawOrderCase{"Raise", 0.7f, {"body.svg", "head.svg", "hat.svg", "arm.svg"}},
        DrawOrderCase{"Stack", 0.5f, {"arm.svg", "hat.svg", "body.svg", "head.svg"}},  // behind one that is itself moved
        DrawOrderCase{"Ring", 0.5f, {"body.svg", "head.svg", "hat.svg", "arm.svg"}}),  // a ring keeps the file order
    [](const ::testing::TestParamInfo<DrawOrderCase>& info) {
        return std::string(info.param.animation) + "At" + std::to_string(static_cast<int>(info.param.time * 100));
    });

TEST(SkeletonData, MissingFileIsAnErrorNotACrash) {
    std::string error;
    EXPECT_EQ(SkeletonData::LoadFile("/nonexistent/Figure.json", &error), nullptr);
    EXPECT_NE(error.find("/nonexistent/Figure.json"), std::string::npos);
}

TEST(Skeleton, SetupPoseDrawsDefaultSkinInSlotOrder) {
    Skeleton sk(LoadDummy());
    auto images = Images(sk);
    // No weapon or shield without a skin that provides them.
    EXPECT_EQ(images, (std::vector<std::string>{"art/Dummy/body.svg", "art/Dummy/head.svg", "art/Dummy/face.svg"}));
}

TEST(Skeleton, NamedSkinReplacesOnlyItsPartsAndUnknownSkinIsRefused) {
    Skeleton sk(LoadDummy());
    ASSERT_TRUE(sk.SetSkin("Red"));
    auto images = Images(sk);
    EXPECT_TRUE(Has(images, "art/Dummy/head_red.svg"));
    EXPECT_TRUE(Has(images, "art/Dummy/body.svg")) << "the default skin fills the rest";
    LogCapture logs;
    EXPECT_FALSE(sk.SetSkin("Purple"));
    EXPECT_EQ(sk.skinName(), "Red") << "the old skin stays";
    EXPECT_EQ(logs.Count("Purple"), 1u);
}

TEST(Skeleton, CombiningTwoSkinsShowsBothParts) {
    Skeleton sk(LoadDummy());
    ASSERT_TRUE(sk.SetCombinedSkin({"Sword", "Shield", "Red"}));
    EXPECT_EQ(sk.skinName(), "skin");
    auto images = Images(sk);
    EXPECT_TRUE(Has(images, "art/Dummy/sword.svg"));
    EXPECT_TRUE(Has(images, "art/Dummy/shield.svg"));
    EXPECT_TRUE(Has(images, "art/Dummy/head_red.svg"));
    EXPECT_FALSE(Has(images, "art/Dummy/head.svg"));
}

TEST(Skeleton, LaterSkinWinsForTheSameSlotAndMissingNamesAreReported) {
    Skeleton sk(LoadDummy());
    LogCapture logs;
    EXPECT_FALSE(sk.SetCombinedSkin({"Sword", "Nope", "Axe"}));
    EXPECT_EQ(logs.Count("Nope"), 1u);
    auto images = Images(sk);
    EXPECT_TRUE(Has(images, "art/Dummy/axe.svg"));
    EXPECT_FALSE(Has(images, "art/Dummy/sword.svg"));
}

TEST(Skeleton, SlotsToSetupPoseUndoesAttachmentChanges) {
    Skeleton sk(LoadDummy());
    ASSERT_TRUE(sk.SetAttachment("face", "face_angry"));
    EXPECT_TRUE(Has(Images(sk), "art/Dummy/face_angry.svg"));
    EXPECT_FALSE(sk.SetAttachment("face", "no_such_part"));
    EXPECT_FALSE(sk.SetAttachment("no_such_slot", "face"));
    sk.SetSlotsToSetupPose();
    EXPECT_TRUE(Has(Images(sk), "art/Dummy/face.svg"));
}

TEST(Skeleton, WorldTransformFollowsTheHierarchyAndFlip) {
    auto data = LoadDummy();
    Skeleton sk(data);
    Vec3 head = sk.BoneWorld("head").Apply({0, 0, 0});
    EXPECT_NEAR(head.y, 0.95f, 1e-5);
    Vec3 hand = sk.BoneWorld("handR").Apply({0, 0, 0});
    EXPECT_NEAR(hand.x, 0.3f, 1e-5);
    sk.flipX = true;
    sk.UpdateWorldTransform();
    EXPECT_NEAR(sk.BoneWorld("handR").Apply({0, 0, 0}).x, -0.3f, 1e-5);
    Rect b = sk.Bounds();
    EXPECT_NEAR(b.y, 0.1f, 1e-4) << "the body (0.8 tall) is centred 0.5 above the feet";
    EXPECT_NEAR(b.y + b.height, 0.95f + 0.1f + 0.25f, 1e-4);
}

TEST(Skeleton, TintAndAlphaMultiplyEveryPartAndInvisiblePartsAreSkipped) {
    Skeleton sk(LoadDummy());
    sk.color = Color(1, 0.5f, 1, 0.5f);
    std::vector<SkeletonQuad> quads;
    sk.CollectQuads(quads);
    ASSERT_FALSE(quads.empty());
    for (auto& q : quads) {
        EXPECT_FLOAT_EQ(q.color.g, 0.5f);
        EXPECT_FLOAT_EQ(q.color.a, 0.5f);
    }
    sk.color.a = 0;
    quads.clear();
    sk.CollectQuads(quads);
    EXPECT_TRUE(quads.empty());
}

// ------------------------------------------------------ components ----------

class SkeletonComponentTest : public FigureTest {};

TEST_F(SkeletonComponentTest, QuadsFollowTheObjectTransformAndTheUiScale) {
    auto* fig = MakeFigure();
    fig->gameObject().transform.SetPosition({2, 1, 0});
    std::vector<SkeletonQuad> quads;
    fig->CollectQuads(quads);
    ASSERT_FALSE(quads.empty());
    Vec3 body = quads[0].model.Apply({0, 0, 0});
    EXPECT_NEAR(body.x, 2, 1e-5);
    EXPECT_NEAR(body.y, 1.5f, 1e-5);

    GameObject* o = GameObject::Create("ui figure");
    SkeletonGraphic* g;
    {
        World::BuildScope scope;
        g = o->AddComponent<SkeletonGraphic>();
        g->skeletonData = data;
    }
    quads.clear();
    g->CollectQuads(quads);
    ASSERT_FALSE(quads.empty());
    EXPECT_NEAR(quads[0].model.Apply({0, 0, 0}).y, 50, 1e-3) << "100 UI units per skeleton unit";
    EXPECT_TRUE(g->IsUI());
    EXPECT_FALSE(fig->IsUI());
}

TEST_F(SkeletonComponentTest, StartingAnimationAndSkinFromFieldsAndTheFileIsLoadedByPath) {
    GameObject* o = GameObject::Create("by path");
    SkeletonAnimation* s;
    {
        World::BuildScope scope;
        s = o->AddComponent<SkeletonAnimation>();
        s->skeletonDataFile = std::string(LF_FIXTURE_DIR) + "/skeletons/Dummy.json";
        s->initialSkinName = "Red";
        s->startingAnimation = "Idle";
        EXPECT_EQ(s->animationState(), nullptr) << "no state before the component wakes";
    }
    ASSERT_NE(s->animationState(), nullptr);
    EXPECT_EQ(s->animationState()->GetCurrent(0)->name(), "Idle");
    EXPECT_EQ(s->skeleton()->skinName(), "Red");
    // Shared data: a second figure of the same file reuses it.
    EXPECT_EQ(SkeletonDataCache::Get(s->skeletonDataFile), s->skeletonData);
}

TEST(SkeletonDataCacheTest, APreloadAndTheCallersShareOneLoadOfEachFile) {
    SkeletonDataCache::Clear();
    LogCapture logs;
    const std::string good = std::string(LF_FIXTURE_DIR) + "/skeletons/Dummy.json";
    const std::string missing = std::string(LF_FIXTURE_DIR) + "/skeletons/NotThere.json";
    std::thread preload = SkeletonDataCache::Preload({missing, good});
    // Asked for while the thread may still be reading them: the same data, and one refusal.
    auto data = SkeletonDataCache::Get(good);
    auto none = SkeletonDataCache::Get(missing);
    preload.join();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(SkeletonDataCache::Get(good), data);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(SkeletonDataCache::Get(missing), nullptr);
    EXPECT_EQ(logs.Count("NotThere.json"), 1u);
    SkeletonDataCache::Clear();
}

TEST_F(SkeletonComponentTest, BrokenFileLeavesTheComponentWithoutStateAndLogs) {
    LogCapture logs;
    GameObject* o = GameObject::Create("broken");
    SkeletonAnimation* s;
    {
        World::BuildScope scope;
        s = o->AddComponent<SkeletonAnimation>();
        s->skeletonDataFile = "skeletons/DoesNotExist.json";
    }
    EXPECT_EQ(s->animationState(), nullptr);
    EXPECT_GE(logs.Count("DoesNotExist.json"), 1u);
    engine.StepFrames(3);  // and nothing crashes
}

TEST_F(SkeletonComponentTest, InactiveFigureDoesNotAdvanceAndTimeScaleApplies) {
    auto* a = MakeFigure("Idle");
    auto* b = MakeFigure("Idle");
    b->timeScale = 2;
    engine.StepFrames(30);
    EXPECT_NEAR(a->animationState()->GetCurrent(0)->trackTime(), 0.5, 1e-6);
    EXPECT_NEAR(b->animationState()->GetCurrent(0)->trackTime(), 1.0, 1e-6);
    a->gameObject().SetActive(false);
    engine.StepFrames(30);
    EXPECT_NEAR(a->animationState()->GetCurrent(0)->trackTime(), 0.5, 1e-6);
    a->gameObject().SetActive(true);
    engine.StepFrames(1);
    EXPECT_GT(a->animationState()->GetCurrent(0)->trackTime(), 0.5);
}

TEST_F(SkeletonComponentTest, PausedGameStopsFiguresUnlessTheyRunOnUnscaledTime) {
    auto* a = MakeFigure("Idle");
    auto* b = MakeFigure("Idle");
    b->unscaledTime = true;
    Time::SetTimeScale(0);
    engine.StepFrames(30);
    Time::SetTimeScale(1);
    EXPECT_NEAR(a->animationState()->GetCurrent(0)->trackTime(), 0, 1e-9);
    EXPECT_NEAR(b->animationState()->GetCurrent(0)->trackTime(), 0.5, 1e-6);
}

TEST_F(SkeletonComponentTest, AnimationSetDuringUpdateShowsInTheSameFrame) {
    auto* fig = MakeFigure("Idle");
    engine.StepFrames(2);
    fig->animationState()->SetAnimation(0, "Die", false);
    // Only time advance happens before Update; the pose is applied after LateUpdate.
    engine.StepFrames(1);
    int body = data->FindBone("body");
    EXPECT_LT(fig->skeleton()->pose().bones[static_cast<size_t>(body)].rotation, -1);
}

TEST_F(SkeletonComponentTest, DestroyedFigureLeavesTheSystem) {
    auto* fig = MakeFigure("Idle");
    MakeFigure("Idle");
    engine.StepFrames(1);
    EXPECT_EQ(system->Count(), 2u);
    GameObject::Destroy(&fig->gameObject());
    engine.StepFrames(2);
    EXPECT_EQ(system->Count(), 1u);
}

}  // namespace

namespace {

TEST(SkeletonDraw, ComponentDrawsItsPartsThroughTheRenderer) {
    Engine engine{{.headless = true, .fixedFrameTime = 1.0 / 60}};
    std::string assets = TextureCache::AssetDir();
    TextureCache::SetAssetDir(std::string(LF_FIXTURE_DIR) + "/skeletons");
    auto data = SkeletonData::LoadFile(std::string(LF_FIXTURE_DIR) + "/skeletons/Dummy.json");
    ASSERT_TRUE(data);
    GameObject* o = GameObject::Create("figure");
    SkeletonAnimation* s;
    {
        World::BuildScope scope;
        s = o->AddComponent<SkeletonAnimation>();
        s->skeletonData = data;
    }
    auto renderer = Renderer::CreateOffscreen(100, 100);
    ASSERT_TRUE(renderer);
    // World (-1..1, 0..2) -> pixels, y down.
    renderer->SetView(Affine{50, 0, 0, -50, 50, 100, 0});
    renderer->Clear(Color::Black());
    s->Draw(*renderer, DrawContext{});
    PixelImage img = renderer->ReadPixels();
    // The body (blue, #3a6fd8) covers world (0, 0.3) = pixel (50, 85).
    uint32_t body = img.Pixel(50, 85);
    EXPECT_NEAR(int((body >> 8) & 0xFF), 0xd8, 8) << std::hex << body;
    EXPECT_NEAR(int((body >> 24) & 0xFF), 0x3a, 8) << std::hex << body;
    // Half transparent figure: the blue is blended with the black background.
    renderer->Clear(Color::Black());
    s->SetColor(Color(1, 1, 1, 0.5f));
    s->Draw(*renderer, DrawContext{});
    uint32_t faded = renderer->ReadPixels().Pixel(50, 85);
    EXPECT_NEAR(int((faded >> 8) & 0xFF), 0xd8 / 2, 10) << std::hex << faded;
    TextureCache::SetAssetDir(assets);
}

}  // namespace

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace {

TEST(SkeletonDraw, FigureIsDrawnByTheFrameWithTheScene) {
    Engine engine{{.headless = true, .fixedFrameTime = 1.0 / 60}};
    AnimationSystem::Install(engine);
    auto* render = engine.AddSystem(std::make_unique<RenderSystem>(RenderConfig{.headless = true, .width = 100, .height = 100}));
    ASSERT_TRUE(render->ok()) << render->error();
    std::string assets = TextureCache::AssetDir();
    TextureCache::SetAssetDir(std::string(LF_FIXTURE_DIR) + "/skeletons");
    GameObject* cam = GameObject::Create("camera");
    cam->transform.SetPosition({0, 0.5f, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 1;
    camera->backgroundColor = Color::Black();
    GameObject* o = GameObject::Create("figure");
    {
        World::BuildScope scope;
        auto* s = o->AddComponent<SkeletonAnimation>();
        s->skeletonDataFile = std::string(LF_FIXTURE_DIR) + "/skeletons/Dummy.json";
        s->startingAnimation = "Idle";
    }
    engine.StepFrames(2);
    PixelImage img = render->renderer()->ReadPixels();
    // The camera shows world y -0.5..1.5 over 100 pixels: the body centre (0, 0.5) is the middle.
    uint32_t mid = img.Pixel(50, 50);
    EXPECT_NEAR(int((mid >> 8) & 0xFF), 0xd8, 10) << std::hex << mid;
    // The 9:16 screen is letterboxed into the square: the view spans pixels 22..78; beside the
    // body (x -0.3..0.3) the camera's black background shows.
    EXPECT_EQ(img.Pixel(26, 50) & 0xFFFFFF00u, 0u) << std::hex << img.Pixel(26, 50);
    TextureCache::SetAssetDir(assets);
}


// A figure playing an animation that ends is gameplay motion; looping idles and a finished
// one-shot are not.
TEST_F(SkeletonComponentTest, PlayingOneShotSeesAnimationsThatEndButNotLoops) {
    auto* idle = MakeFigure("Idle", true);
    engine.StepFrames(2);
    EXPECT_FALSE(system->PlayingOneShot()) << "a looping idle";
    idle->animationState()->SetAnimation(0, "Blink", false)->ambient = true;
    engine.StepFrames(1);
    EXPECT_FALSE(system->PlayingOneShot()) << "a one-shot marked as part of an idle loop";
    auto* attacker = MakeFigure("Idle", true);
    engine.StepFrames(1);
    attacker->animationState()->SetAnimation(0, "Attack", false);
    engine.StepFrames(1);
    EXPECT_TRUE(system->PlayingOneShot()) << "an attack plays";
    attacker->gameObject().SetActive(false);
    EXPECT_FALSE(system->PlayingOneShot()) << "a hidden figure does not count";
    attacker->gameObject().SetActive(true);
    const float seconds = attacker->animationState()->GetCurrent(0)->animation().duration();
    engine.RunFor(seconds + 0.1);
    EXPECT_FALSE(system->PlayingOneShot()) << "the attack is over";
}


// A figure is not posed again while nothing it is posed from has moved. Each case changes a
// settled figure (a finished one-shot, so its tracks stand still) and a twin the same way; the
// figure is posed through the component, the twin straight from its state every time: the two
// must hold the same pose and the same bone matrices, bit for bit, after one pose and after two.
struct StillFigureCase {
    const char* name;
    std::function<void(SkeletonComponent&)> change;
};

void PrintTo(const StillFigureCase& c, std::ostream* os) { *os << c.name; }

class StillFigure : public FigureTest, public ::testing::WithParamInterface<StillFigureCase> {};

bool SameBits(const Skeleton& a, const Skeleton& b) {
    auto bytes = [](const auto& v) { return std::string(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(v[0])); };
    return bytes(a.pose().bones) == bytes(b.pose().bones) && bytes(a.pose().slots) == bytes(b.pose().slots) &&
           bytes(a.boneWorld()) == bytes(b.boneWorld());
}

TEST_P(StillFigure, IsPosedAsAFullPoseWouldPoseIt) {
    // Blink keys the face's tint and picture, so a slot changed by hand is put back by a pose.
    auto* fig = MakeFigure("Blink", false);
    auto* twin = MakeFigure("Blink", false);
    engine.RunFor(1.5);
    ASSERT_TRUE(fig->animationState()->GetCurrent(0)->IsComplete());
    ASSERT_TRUE(SameBits(*fig->skeleton(), *twin->skeleton()));
    for (SkeletonComponent* f : {static_cast<SkeletonComponent*>(fig), static_cast<SkeletonComponent*>(twin)})
        GetParam().change(*f);
    for (int round = 1; round <= 2; ++round) {
        fig->ApplyPose();
        twin->animationState()->Apply(*twin->skeleton());
        EXPECT_TRUE(SameBits(*fig->skeleton(), *twin->skeleton())) << "after pose " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StillFigure,
    ::testing::Values(
        StillFigureCase{"Nothing", [](SkeletonComponent&) {}},
        StillFigureCase{"BoneMovedByHand", [](SkeletonComponent& f) { f.skeleton()->pose().bones[1].rotation += 10; }},
        StillFigureCase{"SlotTintedByHand", [](SkeletonComponent& f) { f.skeleton()->pose().slots[3].color.a = 0.5f; }},
        StillFigureCase{"AttachmentSwappedByHand",
                        [](SkeletonComponent& f) { f.skeleton()->SetAttachment("face", "face_angry"); }},
        StillFigureCase{"Flipped", [](SkeletonComponent& f) { f.skeleton()->flipX = true; }},
        // The matrices worked out from other bones, the bones then put back: the pose looks the same.
        StillFigureCase{"MatricesOfAnotherPose",
                        [](SkeletonComponent& f) {
                            Skeleton& sk = *f.skeleton();
                            const BonePose keep = sk.pose().bones[1];
                            sk.pose().bones[1].x += 1;
                            sk.UpdateWorldTransform();
                            sk.pose().bones[1] = keep;
                        }},
        StillFigureCase{"OtherAnimation",
                        [](SkeletonComponent& f) { f.animationState()->SetAnimation(0, "Turn", false); }},
        // Turn keys no slot: fading Blink in over it blends the face with what it showed before.
        StillFigureCase{"CrossfadeOverTheOldPose",
                        [](SkeletonComponent& f) {
                            f.animationState()->SetAnimation(0, "Turn", false);
                            f.animationState()->Update(0.5f);
                            f.animationState()->SetAnimation(0, "Blink", false)->mixDuration = 0.4f;
                            f.animationState()->Update(0.1f);
                        }},
        StillFigureCase{"LighterTrackOnTop",
                        [](SkeletonComponent& f) {
                            f.animationState()->SetAnimation(0, "Turn", false);
                            f.animationState()->Update(0.5f);
                            f.animationState()->SetAnimation(1, "Blink", false)->alpha = 0.5f;
                            f.animationState()->Update(0.6f);
                        }},
        StillFigureCase{"TrackCleared", [](SkeletonComponent& f) { f.animationState()->ClearTrack(0); }},
        StillFigureCase{"TimeMovedOn",
                        [](SkeletonComponent& f) {
                            f.animationState()->SetAnimation(0, "Attack", false);
                            f.animationState()->Update(0.2f);
                        }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkeletonComponentTest, StillFigureIsNotPosedAgainButAMovingOneIs) {
    auto* still = MakeFigure("Die", false);
    auto* moving = MakeFigure("Idle", true);
    engine.RunFor(1.0);
    const uint64_t stillBefore = still->skeleton()->worldGeneration();
    const uint64_t movingBefore = moving->skeleton()->worldGeneration();
    for (int i = 0; i < 3; ++i) {
        engine.StepFrames(1);
        (void)still->skeleton();
        (void)moving->skeleton();
    }
    EXPECT_EQ(still->skeleton()->worldGeneration(), stillBefore) << "a finished one-shot stands still";
    EXPECT_EQ(moving->skeleton()->worldGeneration(), movingBefore + 3) << "a loop looked at is posed every frame";
}


// The frame's pose is owed until someone looks: a figure run through frames of play must show,
// whenever it is looked at, what a figure posed at the end of every frame shows. The twin is
// posed in full after every frame; the figure is looked at every frame or only at the end.
struct OwedPoseCase {
    const char* name;
    // Called before frame `frame` (0..29) on both figures.
    std::function<void(SkeletonComponent&, int frame)> play;
};

void PrintTo(const OwedPoseCase& c, std::ostream* os) { *os << c.name; }

class OwedPose : public FigureTest, public ::testing::WithParamInterface<std::tuple<OwedPoseCase, bool>> {};

TEST_P(OwedPose, LooksAsIfPosedEveryFrame) {
    const auto& [c, lookEveryFrame] = GetParam();
    auto* fig = MakeFigure("Idle", true);
    auto* twin = MakeFigure("Idle", true);
    // Where the hand is when the attack fires its bullet: read inside the frame's callbacks.
    std::vector<float> figShots, twinShots;
    for (auto [f, shots] : {std::pair{fig, &figShots}, std::pair{twin, &twinShots}})
        f->animationState()->OnEvent("OnBullet", [f, shots](TrackEntry&, const Event&) {
            shots->push_back(f->skeleton()->BoneWorld("handR").tx);
        });
    for (int frame = 0; frame < 30; ++frame) {
        c.play(*fig, frame);
        c.play(*twin, frame);
        engine.StepFrames(1);
        twin->animationState()->Apply(*twin->skeleton());
        if (lookEveryFrame) {
            ASSERT_TRUE(SameBits(*fig->skeleton(), *twin->skeleton())) << "frame " << frame;
        }
    }
    EXPECT_TRUE(SameBits(*fig->skeleton(), *twin->skeleton()));
    EXPECT_EQ(figShots, twinShots);
}

INSTANTIATE_TEST_SUITE_P(
    Play, OwedPose,
    ::testing::Combine(
        ::testing::Values(
            OwedPoseCase{"IdleLoop", [](SkeletonComponent&, int) {}},
            // Attack keys the face's picture and Idle does not: the face keeps what Attack showed last.
            OwedPoseCase{"AttackCutToIdle",
                         [](SkeletonComponent& f, int frame) {
                             if (frame == 2) f.animationState()->SetAnimation(0, "Attack", false);
                             if (frame == 10) f.animationState()->SetAnimation(0, "Idle", true);
                         }},
            OwedPoseCase{"AttackToTheEnd",
                         [](SkeletonComponent& f, int frame) {
                             if (frame == 2) f.animationState()->SetAnimation(0, "Attack", false);
                         }},
            OwedPoseCase{"CrossfadeFromAttack",
                         [](SkeletonComponent& f, int frame) {
                             if (frame == 1) f.animationState()->SetAnimation(0, "Attack", false);
                             if (frame == 12) f.animationState()->SetAnimation(0, "Turn", false)->mixDuration = 0.2f;
                         }},
            OwedPoseCase{"BlinkOverIdleThenCleared",
                         [](SkeletonComponent& f, int frame) {
                             if (frame == 3) f.animationState()->SetAnimation(1, "Blink", true);
                             if (frame == 20) f.animationState()->ClearTrack(1);
                         }},
            OwedPoseCase{"FlippedAndTintedByHand",
                         [](SkeletonComponent& f, int frame) {
                             if (frame == 5) f.skeleton()->flipX = true;
                             if (frame == 6) f.skeleton()->pose().slots[3].color.g = 0.25f;
                         }}),
        ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_LookedAtEveryFrame" : "_LookedAtAtTheEnd");
    });

TEST_F(SkeletonComponentTest, NobodyLookingPosesNothingAndALookPosesOnce) {
    auto* fig = MakeFigure("Idle", true);
    engine.StepFrames(1);
    const uint64_t before = fig->skeleton()->worldGeneration();
    engine.StepFrames(10);
    const uint64_t looked = fig->skeleton()->worldGeneration();
    EXPECT_EQ(looked, before + 1) << "ten frames unseen, one pose when looked at";
    EXPECT_EQ(fig->skeleton()->worldGeneration(), looked) << "a second look finds it posed";
}


// Bounds are remembered while the matrices, slots, skin and tint stay: each change below is
// made to a skeleton that measured itself before and to one that never did; both must answer
// the same.
struct BoundsChange {
    const char* name;
    std::function<void(Skeleton&)> change;
};

void PrintTo(const BoundsChange& c, std::ostream* os) { *os << c.name; }

class RememberedBounds : public ::testing::TestWithParam<BoundsChange> {};

TEST_P(RememberedBounds, FollowEveryChange) {
    auto data = LoadDummy();
    Skeleton measured(data), fresh(data);
    measured.SetSkin("Sword");
    fresh.SetSkin("Sword");
    const Rect before = measured.Bounds();
    GetParam().change(measured);
    GetParam().change(fresh);
    const Rect a = measured.Bounds(), b = fresh.Bounds();
    EXPECT_EQ(std::tie(a.x, a.y, a.width, a.height), std::tie(b.x, b.y, b.width, b.height));
    if (std::string(GetParam().name) != "Nothing") {
        EXPECT_NE(std::tie(before.x, before.y, before.width, before.height), std::tie(a.x, a.y, a.width, a.height))
            << "the change moves the bounds";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RememberedBounds,
    ::testing::Values(
        BoundsChange{"Nothing", [](Skeleton&) {}},
        BoundsChange{"BoneMoved",
                     [](Skeleton& s) {
                         s.pose().bones[static_cast<size_t>(s.data().FindBone("handR"))].x += 1;
                         s.UpdateWorldTransform();
                     }},
        BoundsChange{"Flipped",
                     [](Skeleton& s) {
                         s.flipX = true;
                         s.UpdateWorldTransform();
                     }},
        BoundsChange{"PartHidden", [](Skeleton& s) { s.SetAttachment("weapon", ""); }},
        BoundsChange{"PartClear",
                     [](Skeleton& s) {
                         s.pose().slots[static_cast<size_t>(s.data().FindSlot("weapon"))].color.a = 0;
                     }},
        BoundsChange{"OtherSkin", [](Skeleton& s) { s.SetSkin("Axe"); }},
        BoundsChange{"CombinedSkin", [](Skeleton& s) { s.SetCombinedSkin({"Axe", "Shield"}); }},
        BoundsChange{"FigureClear", [](Skeleton& s) { s.color.a = 0; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
