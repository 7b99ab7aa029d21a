/*
 * Tests the skeleton helpers of Util on real hero and princess skeletons: playing animations,
 * changing and combining skins, finding the animation interfaces and subscribing to events. The
 * fixture starts a headless engine with the animation system installed, and Figure builds a ready
 * skeleton component for a test to act on. Results are read back from track 0 and from the
 * skeleton's current skin. The last tests load the shipped catalogs and look up their skins and
 * idle animations in the skeletons they name.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationState.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/anim/SkeletonData.h"
#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"
#include "game/core/LibraryResources.h"
#include "game/core/SkinResources.h"
#include "game/core/Util.h"
#include "resources_fixture.h"

namespace lf {
namespace {

using lf::testing::CatalogPath;
using lf::testing::CoreTest;

// A component with no skeleton interfaces, for the case where the lookup finds nothing.
struct Bare : Component {};

// Figures built on the shipped hero and princess skeletons.
class SkeletonHelpers : public CoreTest {
protected:
    std::unique_ptr<Engine> engine;
    void SetUp() override {
        CoreTest::SetUp();
        engine = std::make_unique<Engine>(EngineConfig{.headless = true, .fixedFrameTime = 1.0 / 60});
        AnimationSystem::Install(*engine);
    }
    void TearDown() override {
        engine.reset();
        // This hook is static and overrides the scene check in ChangeSkin, so a test that sets it
        // would change the outcome of later ones if it stayed.
        Util::GameSceneControllerExists = nullptr;
        CoreTest::TearDown();
    }
    template <class T>
    T* Figure(const char* file, const char* start) {
        GameObject* o = GameObject::Create("figure");
        T* s;
        {
            // The component is added and given its file and starting animation within one build
            // scope. The inner braces matter: the scope has to close before valid() is asked, and
            // by then the skeleton is loaded without a frame being stepped.
            World::BuildScope scope;
            s = o->AddComponent<T>();
            s->skeletonDataFile = file;
            s->startingAnimation = start;
        }
        EXPECT_TRUE(s->valid()) << file;
        return s;
    }
    static std::string Current(SkeletonComponent* s) {
        // An empty track gives an empty name, so a comparison fails cleanly instead of reading
        // through a null entry.
        auto e = s->animationState()->GetCurrent(0);
        return e ? e->name() : std::string();
    }
};

TEST_F(SkeletonHelpers, WorldPlayKeepsARunningAnimationAndUiPlayRestartsIt) {
    auto* world = Figure<SkeletonAnimation>("skeletons/Hero.json", "Idle");
    auto* ui = Figure<SkeletonGraphic>("skeletons/Hero.json", "Idle");
    engine->StepFrames(20);
    // The entries themselves are remembered, not their names. Both figures still show "Idle" after
    // Play, and only a different entry reveals that the animation was set again.
    auto worldEntry = world->animationState()->GetCurrent(0);
    auto uiEntry = ui->animationState()->GetCurrent(0);
    Util::Play(world, "Idle", true);
    Util::Play(ui, "Idle", true);
    EXPECT_EQ(world->animationState()->GetCurrent(0), worldEntry) << "the same animation is left running";
    EXPECT_NE(ui->animationState()->GetCurrent(0), uiEntry) << "the UI variant sets it again";
    Util::Play(world, "Run", false);
    EXPECT_EQ(Current(world), "Run");
    EXPECT_FALSE(world->animationState()->GetCurrent(0)->loop);
}

TEST_F(SkeletonHelpers, ChangeSkinOutsideTheGameSceneRestartsTheRightIdle) {
    auto* hero = Figure<SkeletonGraphic>("skeletons/Hero.json", "Run");
    auto* princess = Figure<SkeletonGraphic>("skeletons/Princess.json", "Talk");
    // Both figures start in an animation that is not an idle, so a restart is visible. Skins
    // differ in the idle they get: Hero21 and Princess3 lead to "Idle2", Hero2 to "Idle".
    Util::ChangeSkin(hero, "Hero21", EUnitType::Hero);
    EXPECT_EQ(hero->skeleton()->skinName(), "Hero21");
    EXPECT_EQ(Current(hero), "Idle2");
    EXPECT_EQ(hero->animationState()->GetCurrent(0)->mixDuration, 0) << "no blending";
    EXPECT_TRUE(hero->animationState()->GetCurrent(0)->loop);
    Util::ChangeSkin(hero, "Hero2", EUnitType::Hero);
    EXPECT_EQ(Current(hero), "Idle");
    Util::ChangeSkin(princess, "Princess3", EUnitType::Princess);
    EXPECT_EQ(Current(princess), "Idle2");
    EXPECT_EQ(princess->skeleton()->skinName(), "Princess3");
    // Hero3 is applied with the kind Enemy, for which no idle is chosen; "Idle" is simply left
    // over from the change before it.
    Util::ChangeSkin(hero, "Hero3", EUnitType::Enemy);
    EXPECT_EQ(Current(hero), "Idle") << "other kinds keep their animation";
}

TEST_F(SkeletonHelpers, ChangeSkinInTheGameSceneKeepsTheRunningAnimation) {
    engine->world().RegisterScene(Constants::GAME_SCENE, 3, [](Scene&) {});
    // Loaded at once rather than at a later frame, so the game scene is already current when the
    // figure is made and ChangeSkin looks.
    engine->world().LoadSceneNow(Constants::GAME_SCENE);
    auto* hero = Figure<SkeletonGraphic>("skeletons/Hero.json", "Run");
    Util::ChangeSkin(hero, "Hero21", EUnitType::Hero);
    EXPECT_EQ(hero->skeleton()->skinName(), "Hero21");
    EXPECT_EQ(Current(hero), "Run");
    // The game scene is still loaded, yet the hook's answer takes precedence, so the idle restarts
    // as it does outside the game.
    Util::GameSceneControllerExists = [] { return false; };  // a sharper test installed by the game
    Util::ChangeSkin(hero, "Hero2", EUnitType::Hero);
    EXPECT_EQ(Current(hero), "Idle");
}

TEST_F(SkeletonHelpers, ChangeSkin2OnlySwapsTheSkin) {
    auto* head = Figure<SkeletonGraphic>("skeletons/Hero.json", "Run");
    Util::ChangeSkin2(head, "HeadPirate");
    EXPECT_EQ(head->skeleton()->skinName(), "HeadPirate");
    EXPECT_EQ(Current(head), "Run");
}

TEST_F(SkeletonHelpers, ChangeSwordCombinesWeaponsWithTheCurrentHeroSkin) {
    auto* hero = Figure<SkeletonGraphic>("skeletons/Hero.json", "Idle");
    // ChangeSword receives only the weapon names and takes the hero skin from the store, so this
    // has to be set before the call.
    Data::SetCurrentSkinHero("Hero5");
    Util::ChangeSword(hero, {"Sword", "Shield"});
    EXPECT_EQ(hero->skeleton()->skinName(), "skin");
    const Skin* skin = hero->skeleton()->skin();
    ASSERT_NE(skin, nullptr);
    const Skin* hero5 = hero->skeleton()->data().FindSkin("Hero5");
    const Skin* sword = hero->skeleton()->data().FindSkin("Sword");
    ASSERT_TRUE(hero5 && sword);
    int slots = static_cast<int>(hero->skeleton()->pose().slots.size());
    // Counts the sword entries that made it into the combined skin. It need not reach the sword's
    // full number, because the hero skin is added last and replaces an entry with the same slot
    // and name; one survivor is enough to show that the weapon was included.
    size_t swordShown = 0;
    for (int slot = 0; slot < slots; ++slot) {
        for (auto& e : hero5->EntriesOf(slot))
            EXPECT_EQ(skin->Find(slot, e.nameId), e.attachment) << "the hero skin comes last and wins";
        for (auto& e : sword->EntriesOf(slot)) swordShown += skin->Find(slot, e.nameId) == e.attachment;
    }
    EXPECT_GT(swordShown, 0u) << "the weapon is part of the combined skin";
    EXPECT_GE(skin->EntryCount(), hero5->EntryCount());
}

TEST_F(SkeletonHelpers, SkeletonInterfacesPreferTheUiFigureAndAreNullWithoutOne) {
    auto* world = Figure<SkeletonAnimation>("skeletons/Hero.json", "Idle");
    // Left uninitialised because GetSkeletonInterfaces writes all three, including null when it
    // finds nothing.
    IAnimationStateComponent* state;
    ISkeletonAnimation* anim;
    ISkeletonComponent* comp;
    Util::GetSkeletonInterfaces(world, state, anim, comp);
    EXPECT_EQ(state, static_cast<IAnimationStateComponent*>(world));
    EXPECT_EQ(comp, static_cast<ISkeletonComponent*>(world));
    SkeletonGraphic* ui;
    {
        World::BuildScope scope;
        // The second figure sits on the same object as the first. The lookup still starts from
        // world, so a changed result can only come from searching the object's other components.
        ui = world->gameObject().AddComponent<SkeletonGraphic>();
        ui->skeletonDataFile = "skeletons/Hero.json";
    }
    Util::GetSkeletonInterfaces(world, state, anim, comp);
    EXPECT_EQ(state, static_cast<IAnimationStateComponent*>(ui)) << "the last found (UI) fills all three";
    EXPECT_EQ(anim, static_cast<ISkeletonAnimation*>(ui));
    auto* bare = GameObject::Create("bare")->AddComponent<Bare>();
    // The pointers still hold the UI figure from the call above, so this also proves that old
    // values are overwritten with null.
    Util::GetSkeletonInterfaces(bare, state, anim, comp);
    EXPECT_TRUE(!state && !anim && !comp);
}

TEST_F(SkeletonHelpers, SubscribeWaitsForTheStateThenAttachesAndUnsubscribeDetaches) {
    GameObject* o = GameObject::Create("late");
    SkeletonAnimation* s;
    {
        World::BuildScope scope;
        s = o->AddComponent<SkeletonAnimation>();  // no data yet: no animation state
    }
    int starts = 0, completes = 0;
    std::vector<std::string> events;
    // SubscribeEvents attaches nothing by itself. It returns a routine, and each MoveNext checks
    // once whether the component has an animation state: true means wait and ask again, false
    // means finished. The null last handler is the one for the end event, hence endId stays 0.
    auto routine = Util::SubscribeEvents(
        s, [&](TrackEntry&) { ++starts; }, [&](TrackEntry&, const Event& e) { events.push_back(e.name); },
        [&](TrackEntry&) { ++completes; }, nullptr);
    EXPECT_TRUE(routine->MoveNext()) << "keeps waiting";
    EXPECT_TRUE(routine->MoveNext());
    s->skeletonDataFile = "skeletons/Hero.json";
    // Initialize builds the animation state from the file just named, which is what the routine
    // has been waiting for.
    ASSERT_TRUE(s->Initialize());
    EXPECT_FALSE(routine->MoveNext()) << "attached and done";
    EXPECT_TRUE(routine->attached());
    EXPECT_EQ(routine->endId, 0u) << "an empty handler is not attached";
    s->animationState()->SetAnimation(0, "Attack", false);
    // Two seconds are enough for the attack to run through. It does not loop, so exactly one start
    // and one completion are expected.
    engine->RunFor(2.0);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(events.empty()) << "the attack's hit event";

    Util::UnsubscribeEvents(s, *routine);
    // Played again in full, so the unchanged counters show that the handlers are off and not
    // merely idle.
    s->animationState()->SetAnimation(0, "Attack", false);
    engine->RunFor(2.0);
    EXPECT_EQ(starts, 1) << "detached";
    EXPECT_EQ(completes, 1);
}

TEST_F(SkeletonHelpers, SubscribeWithoutAComponentLogsAndEnds) {
    std::vector<std::string> errors;
    // The sink refers to the local errors vector, so the previous sink must return before the test
    // ends; it is restored ahead of the first ASSERT, which could leave the function early.
    auto previous = Log::SetSink([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Error) errors.emplace_back(line);
    });
    auto routine = Util::SubscribeEvents(nullptr, [](TrackEntry&) {}, nullptr, nullptr, nullptr);
    EXPECT_FALSE(routine->MoveNext());
    // A finished routine stays finished and does not log again, so just one error is expected.
    EXPECT_FALSE(routine->MoveNext());
    Log::SetSink(previous);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("animation-state component"), std::string::npos);
    SkeletonEventSubscription nothing(nullptr, nullptr, nullptr, nullptr, nullptr);
    Util::UnsubscribeEvents(nullptr, nothing);  // no fault
}

// The catalogs against the skeleton files the art build ships.
TEST_F(SkeletonHelpers, EverySkinOfTheCatalogsExistsInItsCharactersSkeleton) {
    for (const char* file : {"hero_skins.json", "princess_skins.json"}) {
        auto catalog = SkinResources::Load(CatalogPath(file));
        auto data = SkeletonDataCache::Get(catalog->SkeletonDataAsset());
        ASSERT_TRUE(data) << catalog->SkeletonDataAsset();
        for (auto& s : catalog->SkinDatas) {
            EXPECT_NE(data->FindSkin(s.SkinName), nullptr) << file << ": " << s.SkinName;
            // The head skin is optional. When named, it must be in the same skeleton as the full
            // skin, since one data asset serves the whole catalog.
            if (!s.FeatureHead.empty()) {
                EXPECT_NE(data->FindSkin(s.FeatureHead), nullptr) << file << ": " << s.FeatureHead;
            }
        }
    }
}

TEST_F(SkeletonHelpers, EveryBestiaryFigureHasItsSkeletonAndIdle) {
    auto library = LibraryResources::Load(CatalogPath("library.json"));
    for (auto& e : library->LibraryDatas) {
        // An entry with an Image is passed over; the others must name a skeleton that loads and
        // has their idle animation.
        if (!e.Image.empty()) continue;
        auto data = SkeletonDataCache::Get(e.SkeletonDataAsset());
        ASSERT_TRUE(data) << e.Kind << ": " << e.SkeletonDataAsset();
        EXPECT_NE(data->FindAnimation(e.LibraryAnimation.Idle), nullptr) << e.Kind << ": " << e.LibraryAnimation.Idle;
        if (!e.LibraryAnimation.SkinName.empty()) {
            EXPECT_NE(data->FindSkin(e.LibraryAnimation.SkinName), nullptr) << e.Kind;
        }
    }
}

}  // namespace
}  // namespace lf
