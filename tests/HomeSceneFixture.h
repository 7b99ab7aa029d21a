#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Clock.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"
#include "game/ads/AdsController.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"
#include "game/core/SceneNames.h"
#include "game/ui/PopupController.h"
#include "tests/HeadlessGameEngine.h"

namespace lf::test {

// The game's scenes in a headless engine at 1/60 s with every system they use,
// on a store in memory (a new one per test, seeded before the engine starts),
// pressed through the input path as a finger would.
class HomeSceneFixture : public ::testing::Test {
protected:
    void SetUp() override { Store::Install(std::make_unique<MemoryStore>()); }
    void TearDown() override {
        engine.reset();
        Clock::UseSystem();
        Store::Install(std::make_unique<MemoryStore>());
        AdsController::ResetStaticState();
    }

    // The engine, with the scenes `registerScenes` adds (RegisterGameScenes
    // for the whole build).
    void MakeEngine(const std::function<void(World&)>& registerScenes) {
        engine = MakeHeadlessGameEngine();
        registerScenes(engine->world());
    }
    // A player past the first start, with neither the rate panel nor the
    // daily calendar (its next claim far ahead) over the home's buttons.
    static void SeedQuietHome() {
        Data::SetInt(Constants::RATEUSCOMPLATE, 1);
        Data::SetString("SGLIB_NEXT_DAILY_REWARD_TIME", "662065056000000000");
        Data::SetString(Constants::LEVELAKVAR, "Abcd");
    }
    // Opens the home scene and lets its opening settle.
    void OpenHome() {
        ASSERT_TRUE(engine->world().LoadSceneNow(kHomeSceneName));
        engine->RunFor(0.5);
    }

    // Presses the visible, interactable button of that name (the last path
    // parts may be given, "Castle1/Right/BuildButton") where a finger would,
    // then lets half a second pass. False when no such button takes the press.
    bool Click(const std::string& name) {
        for (Button* b : engine->world().FindObjectsOfType<Button>()) {
            if (!b->isActiveAndEnabled() || !b->IsInteractable()) continue;
            std::string path = b->gameObject().name;
            for (GameObject* p = b->gameObject().parent(); p; p = p->parent()) path = p->name + "/" + path;
            if (b->gameObject().name != name &&
                (path.size() <= name.size() || path.compare(path.size() - name.size(), name.size(), name) != 0 ||
                 path[path.size() - name.size() - 1] != '/'))
                continue;
            auto* rt = b->GetComponent<RectTransform>();
            const Rect r = RectTransformUtility::ScreenRect(*rt, nullptr);
            const Vec2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
            GameObject* hit = InputSystem::Current()->Raycast(at);
            if (!hit || (hit != &b->gameObject() && !hit->IsChildOf(&b->gameObject()))) continue;
            Button* nearest = nullptr;  // a button inside a button takes its own presses
            for (GameObject* o = hit; o && !nearest; o = o->parent()) nearest = o->GetComponent<Button>();
            if (nearest != b) continue;
            InputSystem::Current()->PointerDown(at, 1, true);
            engine->StepFrames(1);
            InputSystem::Current()->PointerUp(at, 1, true);
            engine->StepFrames(1);
            engine->RunFor(0.5);
            return true;
        }
        return false;
    }
    Popup* Top() { return PopupController::Instance() ? PopupController::Instance()->GetTopPopup() : nullptr; }
    template <class T>
    T* Get() {
        return PopupController::Instance() ? PopupController::Instance()->Get<T>() : nullptr;
    }

    std::unique_ptr<Engine> engine;
};

}  // namespace lf::test
