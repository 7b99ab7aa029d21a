/*
 * Throws a coin outwards with physics, then steers it by hand to the coin counter. Awake picks the
 * target and the push by the active scene and starts two timers: one removes the body, the later
 * one sets MoveDiamond. Update does nothing until that flag is set and a target exists.
 */
#include "game/rewards/CoinMover.h"

#include <cmath>

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"

namespace lf {

namespace {
constexpr int kHomeSceneIndex = 2;
constexpr int kLuckySpinSceneIndex = 4;
constexpr const char* kHomeCoin = "HomeController/DailyReward/Container/Safearea/CoinTotal/Background/Coin";
constexpr const char* kSpinCoin = "CanvasOen/Safearea/CoinTotal/Background/Coin";

int ActiveBuildIndex() {
    World* w = World::Current();
    return w ? w->activeScene().buildIndex() : -1;
}
}  // namespace

void CoinMover::Awake() {
    moveSpeed = static_cast<float>(Random::Range(60, 120));
    const int scene = ActiveBuildIndex();
    if (World* w = World::Current()) {
        if (scene == kHomeSceneIndex) target = w->Find(kHomeCoin);
        if (scene == kLuckySpinSceneIndex) target = w->Find(kSpinCoin);
    }
    if (auto* body = GetComponent<Rigidbody2D>()) {
        const float spread = scene == kLuckySpinSceneIndex ? 3.0f : 2.0f;
        const float strength = scene == kLuckySpinSceneIndex ? 400.0f : 100.0f;
        // Each axis gets up to 3 * 400 = 1200 either way on the lucky spin and 2 * 100 = 200
        // elsewhere.
        body->AddForce({Random::Range(-spread, spread) * strength, Random::Range(-spread, spread) * strength});
    }
    Ref<CoinMover> self = this;
    // At most 0.35 s, so the body is gone before homing starts at 0.6 s and physics cannot pull
    // against SetPosition.
    Tween::Delay(Handle(), Random::Range(0.2f, 0.35f), [self] {
        if (CoinMover* m = self.Get())
            if (auto* body = m->GetComponent<Rigidbody2D>()) GameObject::Destroy(body);
    });
    Tween::Delay(Handle(), 0.6f, [self] {
        if (CoinMover* m = self.Get()) m->MoveDiamond = true;
    });
}

void CoinMover::Update() {
    if (!MoveDiamond) return;
    GameObject* t = target.Get();
    if (!t) return;
    const float step = moveSpeed * 2 * Time::deltaTime();
    Vec3 pos = transform().position();
    Vec3 goal = t->transform.position();
    if (ActiveBuildIndex() != kLuckySpinSceneIndex) {
        pos.z = 0;
        goal.z = 0;
    }
    Vec3 d = goal - pos;
    float len = d.Length();
    // A last step longer than the remaining distance lands exactly on the goal instead of
    // overshooting it.
    Vec3 next = len <= step || len <= 0 ? goal : pos + d * (step / len);
    transform().SetPosition(next);
    speed = (next.xy() - oldPosition).Length() * 100;
    oldPosition = next.xy();
    // The frame that reaches a resting goal still counts as movement; the next one covers no
    // distance, so speed is 0 and the coin goes.
    if (speed <= 0.002f) GameObject::Destroy(&gameObject());
}

}  // namespace lf
