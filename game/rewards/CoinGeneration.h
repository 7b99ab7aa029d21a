#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"

namespace lf {

class GameObject;

// A coin flight on a screen: copies of the coin template spring from `from`,
// scatter a little and fly to `to`, one after another with a random pause.
// Each arrival calls moveOneCoinDone; the last calls moveAllCoinDone. An
// input-blocking overlay is shown while coins fly. Timed on the game clock.
class CoinGeneration : public Component {
public:
    using Action = std::function<void()>;

    // The popups' coin flight: a full-size child of `root` with a clear overlay
    // that blocks presses while twelve coins fly from `from` to `to`. Owned by `root`.
    static CoinGeneration* CreateFlight(GameObject& root, GameObject* from, GameObject* to);

    Ref<GameObject> overlay;
    Prefab coinTemplate;
    Ref<GameObject> from;
    Ref<GameObject> to;
    int numberCoin = 10;
    // Milliseconds: upper bound of the random pause before each coin.
    int delay = 60;
    float durationNear = 0.3f;
    Ease easeNear = Ease::OutQuad;
    float durationTarget = 0.6f;
    Ease easeTarget = Ease::InQuad;
    float scale = 1;
    // Radius of the scatter leg in the coins' parent units: one world unit by
    // default; screens set their canvas's equivalent.
    float scatterRadius = 1;
    int numberCoinMoveDone = 0;
    Action moveOneCoinDone;
    Action moveAllCoinDone;

    // One flight. A null `from` or `to` keeps the configured object, a negative
    // count the configured count. With no coin to fly, moveAllCoinDone runs at once.
    void GenerateCoin(Action moveOneCoinDone, Action moveAllCoinDone, GameObject* from = nullptr,
                      GameObject* to = nullptr, int numberCoin = -1);
    void SetNumberCoin(int number) { numberCoin = number; }
    void SetFrom(GameObject* object) { from = object; }
    void SetTo(GameObject* object) { to = object; }
    // A flight is under way.
    bool IsRunning() const { return _running; }
    // Ends the flight now: the coins still in the air vanish and are not counted.
    void Stop();

protected:
    void Awake() override;

private:
    void SpawnNext(int index, int run);
    void Fly(GameObject* coin, int run);
    void Arrived(GameObject* coin, int run);

    bool _running = false;
    int _run = 0;
};

}  // namespace lf
