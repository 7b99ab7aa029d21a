#pragma once

#include <functional>

#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenManager.h"

namespace lf {

class GameObject;

enum class RotateMode : uint8_t {
    Fast,           // the shortest way to the target angle
    FastBeyond360,  // the raw difference, so 720 turns twice
};

// Typed tween builders over the central tween manager. Transform tweens are
// bound to their object; value tweens to an optional owner (they end when it
// is destroyed). Durations are seconds on the scaled clock unless the handle
// is switched with SetUnscaled().
class Tween {
public:
    // World position.
    static TweenHandle Move(GameObject* object, Vec3 to, float duration);
    static TweenHandle MoveX(GameObject* object, float to, float duration);
    static TweenHandle MoveY(GameObject* object, float to, float duration);
    // Local position.
    static TweenHandle LocalMove(GameObject* object, Vec3 to, float duration);
    static TweenHandle LocalMoveX(GameObject* object, float to, float duration);
    static TweenHandle LocalMoveY(GameObject* object, float to, float duration);
    static TweenHandle Scale(GameObject* object, Vec3 to, float duration);
    static TweenHandle Scale(GameObject* object, float to, float duration);
    // Local rotation about z, degrees.
    static TweenHandle Rotate(GameObject* object, float toDegrees, float duration, RotateMode mode = RotateMode::Fast);
    // Scale kicks out by `punch` and springs back with `vibrato` oscillations; 0 < elasticity <= 1.
    static TweenHandle PunchScale(GameObject* object, Vec3 punch, float duration, int vibrato = 10,
                                  float elasticity = 1);

    // Value counters: `setter` receives the value each step.
    static TweenHandle Value(float from, float to, float duration, std::function<void(float)> setter,
                             HandleId owner = {});
    static TweenHandle Value(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> setter,
                             HandleId owner = {});
    static TweenHandle Value(Color from, Color to, float duration, std::function<void(Color)> setter,
                             HandleId owner = {});
    // A property tween that reads its start value with `getter` when it starts.
    template <class T>
    static TweenHandle To(HandleId owner, std::function<T()> getter, std::function<void(T)> setter, T to,
                          float duration) {
        auto from = std::make_shared<T>();
        return Manager().Create(
            owner, duration, [from, getter] { *from = getter(); },
            [from, setter, to](float t) { setter(Lerp(*from, to, t)); });
    }

    // Calls `fn` once after `seconds`, unless `owner` (if given) is destroyed first.
    static TweenHandle Delay(HandleId owner, float seconds, std::function<void()> fn);
    // Calls `fn` every `interval` seconds, `count` times (-1: until killed).
    static TweenHandle Repeat(HandleId owner, float interval, int count, std::function<void()> fn);

    // Every tween bound to the target; with `complete` they jump to their end first.
    static int Kill(HandleId target, bool complete = false);
    static int Kill(GameObject* object, bool complete = false);

    static TweenManager& Manager();
};

}  // namespace lf
