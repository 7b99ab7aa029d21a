/*
 * Launches coins one at a time and counts them as they land. GenerateCoin stores the callbacks and
 * raises the overlay, SpawnNext creates a coin, hands it to Fly and schedules its successor, and
 * Fly chains two tweens that end in Arrived. The run number travels with each coin, and SpawnNext
 * and Arrived compare it with _run, so after Stop or a newer GenerateCoin the old coins neither
 * bring out successors nor count.
 */
#include "game/rewards/CoinGeneration.h"

#include <cmath>

#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SoundController.h"
#include "game/ui/PopupLayout.h"

namespace lf {

CoinGeneration* CoinGeneration::CreateFlight(GameObject& root, GameObject* from, GameObject* to) {
    GameObject* flight = GameObject::Create("CoinGeneration", &root);
    flight->AddComponent<RectTransform>()->StretchToParent();
    auto* gen = flight->AddComponent<CoinGeneration>();
    GameObject* blocker = &PopupLayout::Rect(flight, "Overlay", {0, 0})->gameObject();
    blocker->GetComponent<RectTransform>()->StretchToParent();
    blocker->AddComponent<Image>()->color = {0, 0, 0, 0};
    gen->overlay = blocker;
    gen->from = from;
    gen->to = to;
    gen->numberCoin = 12;
    // Twelve pauses of at most 70 ms put the last launch about 0.84 s after the start at the
    // latest; its two legs then take 0.35 + 0.55 = 0.9 s.
    gen->delay = 70;
    gen->durationNear = 0.35f;
    gen->durationTarget = 0.55f;
    gen->scatterRadius = 160;
    gen->coinTemplate = Prefab("Coin", [](GameObject& coin) {
        coin.AddComponent<RectTransform>()->sizeDelta = {90, 90};
        auto* img = coin.AddComponent<Image>();
        img->sprite = "art/ui/coin.svg";
        img->raycastTarget = false;
    });
    return gen;
}


void CoinGeneration::Awake() {
    if (GameObject* o = overlay.Get()) o->SetActive(false);
}

void CoinGeneration::GenerateCoin(Action one, Action all, GameObject* f, GameObject* t, int count) {
    moveOneCoinDone = std::move(one);
    moveAllCoinDone = std::move(all);
    if (f) from = f;
    if (t) to = t;
    if (count >= 0) numberCoin = count;
    numberCoinMoveDone = 0;
    const int run = ++_run;  // a new flight orphans the coins of the last one
    _running = true;
    if (GameObject* o = overlay.Get()) o->SetActive(true);
    if (numberCoin <= 0) {
        // Nothing flies; the flight still ends, so whoever waits for it is paid.
        _running = false;
        if (GameObject* o = overlay.Get()) o->SetActive(false);
        // The callback is copied before the call, because it may start another flight and so
        // overwrite the member while it is still running.
        if (Action done = moveAllCoinDone) done();
        return;
    }
    SpawnNext(0, run);
}

void CoinGeneration::SpawnNext(int index, int run) {
    if (run != _run || index >= numberCoin) return;
    // A draw of 35 gives 0.035 s; a draw of 0 spawns the coin within this call, without a tween.
    const float wait = delay > 0 ? static_cast<float>(Random::Range(0, delay)) / 1000.0f : 0.0f;
    Ref<CoinGeneration> self = this;
    auto spawn = [self, index, run] {
        CoinGeneration* g = self.Get();
        if (!g || run != g->_run) return;
        GameObject* coin = g->coinTemplate ? g->coinTemplate.Instantiate(&g->gameObject())
                                           : GameObject::Create("Coin", &g->gameObject());
        GameObject* src = g->from.Get();
        coin->transform.SetPosition(src ? src->transform.position() : g->transform().position());
        coin->transform.SetLocalScale({g->scale, g->scale, g->scale});
        g->Fly(coin, run);
        // The next pause starts only once this coin is out, so the pauses run in sequence; the
        // index test in SpawnNext ends the chain.
        g->SpawnNext(index + 1, run);
    };
    if (wait <= 0) {
        spawn();
    } else {
        Tween::Delay(Handle(), wait, spawn);
    }
}

void CoinGeneration::Fly(GameObject* coin, int run) {
    if (SoundController* s = SoundController::Instance()) s->PlayOnce(SoundType::CoinMove);
    // A uniform point inside the circle: the square root keeps the centre from crowding.
    const float angle = Random::Range(0.0f, 6.2831853f);
    // With a scatter radius of 160, a draw of 0.25 lands at 80: half the radius encloses a quarter
    // of the area.
    const float radius = std::sqrt(Random::Value()) * scatterRadius;
    Vec3 near = coin->transform.localPosition() + Vec3(std::cos(angle) * radius, std::sin(angle) * radius, 0);
    Ref<CoinGeneration> self = this;
    Ref<GameObject> c = coin;
    Tween::LocalMove(coin, near, durationNear).SetEase(easeNear).OnComplete([self, c, run] {
        CoinGeneration* g = self.Get();
        GameObject* o = c.Get();
        if (!g || !o) return;
        GameObject* target = g->to.Get();
        // The target's position is read only now, so one that moved during the scatter leg is
        // still met. Without a target the coin stays where it is for the second leg and still
        // counts as arrived, so the flight can finish.
        Vec3 end = target ? target->transform.position() : o->transform.position();
        Tween::Move(o, end, g->durationTarget).SetEase(g->easeTarget).OnComplete([self, c, run] {
            CoinGeneration* gen = self.Get();
            if (gen && c) gen->Arrived(c.Get(), run);
        });
    });
}

void CoinGeneration::Arrived(GameObject* coin, int run) {
    GameObject::Destroy(coin);
    if (run != _run) return;
    ++numberCoinMoveDone;
    if (Action one = moveOneCoinDone) one();
    if (numberCoinMoveDone == numberCoin) {
        _running = false;
        if (Action all = moveAllCoinDone) all();
        if (GameObject* o = overlay.Get()) o->SetActive(false);
    }
}

void CoinGeneration::Stop() {
    // Raised first so that a step finishing later fails the run test; neither callback is called
    // for a stopped flight.
    ++_run;
    _running = false;
    Tween::Kill(Handle());
    // Walks backwards so that removing a child cannot shift one still to be visited. Coins are
    // recognised by name: the template's, or the fallback "Coin" that SpawnNext uses.
    for (size_t i = gameObject().ChildCount(); i-- > 0;) {
        GameObject* child = gameObject().GetChild(i);
        if (child != overlay.Get() && child->name == (coinTemplate ? coinTemplate.name() : std::string("Coin")))
            GameObject::Destroy(child);
    }
    if (GameObject* o = overlay.Get()) o->SetActive(false);
}

}  // namespace lf
