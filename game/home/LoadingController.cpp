/*
 * Runs the loading screen on two separate clocks: a timer that re-arms itself raises the target in
 * jumps, while the frame update slides the bar towards it. Start prepares the stored data before
 * the first timer can fire. Once the bar is full, a last short timer picks the next scene and
 * opens it.
 */
#include "game/home/LoadingController.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"
#include "game/core/FirstRunDefaults.h"
#include "game/core/Vibration.h"

namespace lf {

void LoadingController::Start() {
    FirstRunDefaults::WriteIfFirstRun();
    Data::SetInt(Constants::ADCOUNTER, 0);
    incrFloat = 0;
    Ref<LoadingController> self = this;
    Tween::Delay(Handle(), Random::Range(0.05f, 0.1f), [self] {
        if (LoadingController* c = self.Get()) c->increaser();
    });
    // Through the setter, so that whatever shows the hero hears of the change.
    if (FirstRunDefaults::WearsBorrowedAngel()) Data::SetCurrentSkinHero("Hero1");
    Vibration::Init();
}

void LoadingController::increaser() {
    incrFloat += Random::Range(0.05f, 0.15f);
    Ref<LoadingController> self = this;
    // Each call schedules the next, so the target keeps growing until the handle no longer
    // resolves, which ends the chain.
    Tween::Delay(Handle(), Random::Range(0.9f, 1.3f), [self] {
        if (LoadingController* c = self.Get()) c->increaser();
    });
}

void LoadingController::Update() {
    Image* bar = fillImg.Get();
    if (!bar) return;
    const float target = std::min(incrFloat, 1.0f);
    const float step = kFillSpeed * Time::deltaTime();
    float fill = bar->fillAmount;
    // Both branches clamp to the target, so a long frame cannot overshoot: from 0.30 with a step
    // of 0.02 and a target of 0.31, the bar stops at 0.31.
    fill = fill < target ? std::min(fill + step, target) : std::max(fill - step, target);
    bar->fillAmount = std::min(fill, 1.0f);
    if (bar->fillAmount >= 1.0f && !loopOnce) {
        loopOnce = true;
        Tween::Delay(Handle(), 0.02f, [] {
            World* w = World::Current();
            if (w && !w->LoadScene(ChooseScene())) w->LoadScene(Constants::HOME_SCENE);
        });
    }
}

const char* LoadingController::ChooseScene() {
    if (Data::GetInt(Constants::GFGGFG, 0) != 0) return Constants::HOME_SCENE;
    Data::SetInt(Constants::GFGGFG, 1);
    return "IntroScene";
}

}  // namespace lf
