/*
 * Builds animations by handing closures to the current TweenManager, which decides when they run.
 * A start closure records the initial value and a step closure blends from it to the target, with
 * a shared pointer carrying that value between them. Transform tweens pass their object's handle
 * as owner, while timers pass no closures and rely on completion callbacks instead. The builders
 * return the handle, so callers can adjust the tween further.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <memory>

#include "engine/scene/GameObject.h"

namespace lf {

// Dereferences the current manager unchecked, so one must exist before any builder or Kill reaches
// this.
TweenManager& Tween::Manager() { return *TweenManager::Current(); }

namespace {
// Tween on one object's transform; the object pointer is only used after the
// manager has confirmed the object still exists.
TweenHandle VecTween(GameObject* o, Vec3 to, float duration, Vec3 (*get)(GameObject&),
                     void (*set)(GameObject&, Vec3)) {
    // Shared because the start closure writes it and the step closure reads it later, after this
    // function has returned.
    auto from = std::make_shared<Vec3>();
    return Tween::Manager().Create(
        o->Handle(), duration, [o, from, get] { *from = get(*o); },
        [o, from, to, set](float t) { set(*o, Lerp(*from, to, t)); });
}

// Axis 0 selects x and any other value selects y; `world` picks the space for both reading and
// writing.
TweenHandle AxisTween(GameObject* o, float to, float duration, int axis, bool world) {
    auto from = std::make_shared<float>();
    return Tween::Manager().Create(
        o->Handle(), duration,
        [o, from, axis, world] {
            Vec3 p = world ? o->transform.position() : o->transform.localPosition();
            *from = axis == 0 ? p.x : p.y;
        },
        [o, from, to, axis, world](float t) {
            // Rereads the position on each step and replaces one component, so a MoveX and a MoveY
            // can run on the same object without undoing each other.
            Vec3 p = world ? o->transform.position() : o->transform.localPosition();
            (axis == 0 ? p.x : p.y) = Lerp(*from, to, t);
            if (world) o->transform.SetPosition(p);
            else o->transform.SetLocalPosition(p);
        });
}
}  // namespace

TweenHandle Tween::Move(GameObject* o, Vec3 to, float d) {
    return VecTween(o, to, d, [](GameObject& g) { return g.transform.position(); },
                    [](GameObject& g, Vec3 v) { g.transform.SetPosition(v); });
}
TweenHandle Tween::MoveX(GameObject* o, float to, float d) { return AxisTween(o, to, d, 0, true); }
TweenHandle Tween::MoveY(GameObject* o, float to, float d) { return AxisTween(o, to, d, 1, true); }
TweenHandle Tween::LocalMove(GameObject* o, Vec3 to, float d) {
    return VecTween(o, to, d, [](GameObject& g) { return g.transform.localPosition(); },
                    [](GameObject& g, Vec3 v) { g.transform.SetLocalPosition(v); });
}
TweenHandle Tween::LocalMoveX(GameObject* o, float to, float d) { return AxisTween(o, to, d, 0, false); }
TweenHandle Tween::LocalMoveY(GameObject* o, float to, float d) { return AxisTween(o, to, d, 1, false); }
TweenHandle Tween::Scale(GameObject* o, Vec3 to, float d) {
    return VecTween(o, to, d, [](GameObject& g) { return g.transform.localScale(); },
                    [](GameObject& g, Vec3 v) { g.transform.SetLocalScale(v); });
}
TweenHandle Tween::Scale(GameObject* o, float to, float d) { return Scale(o, Vec3{to, to, to}, d); }

TweenHandle Tween::Rotate(GameObject* o, float toDegrees, float d, RotateMode mode) {
    auto from = std::make_shared<float>();
    // Shared like the start angle, since the start closure may rewrite the target before the step
    // closure uses it.
    auto target = std::make_shared<float>(toDegrees);
    return Manager().Create(
        o->Handle(), d,
        [o, from, target, mode] {
            *from = o->transform.localRotation();
            // The remainder lies between -180 and 180. From 350 to 10 the raw difference is -340,
            // which becomes 20, so the target turns into 370 and the object rotates forward by 20
            // degrees.
            if (mode == RotateMode::Fast) {
                // Same end angle, reached the short way round.
                float diff = std::remainder(*target - *from, 360.0f);
                *target = *from + diff;
            }
        },
        [o, from, target](float t) { o->transform.SetLocalRotation(Lerp(*from, *target, t)); });
}

TweenHandle Tween::PunchScale(GameObject* o, Vec3 punch, float d, int vibrato, float elasticity) {
    auto base = std::make_shared<Vec3>();
    // At least one swing is needed, since a vibrato of 0 would make the sine zero throughout and
    // nothing would move.
    vibrato = std::max(1, vibrato);
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    auto h = Manager().Create(
        o->Handle(), d, [o, base] { *base = o->transform.localScale(); },
        [o, base, punch, vibrato, elasticity](float t) {
            // A damped oscillation around the base scale that ends exactly on it.
            constexpr float kPi = 3.14159265f;
            float decay = 1 - t;
            // Each unit of vibrato is half a sine cycle, so swings alternate outward and inward.
            // With vibrato 10, t = 0.05 gives a wave of 0.95 and t = 0.15 gives -0.85, which
            // elasticity then scales; 0 removes the inward swings.
            float wave = std::sin(t * kPi * static_cast<float>(vibrato)) * decay;
            if (wave < 0) wave *= elasticity;
            o->transform.SetLocalScale(*base + punch * wave);
        });
    // The wave and its decay are computed from raw progress; the default ease would bunch the
    // oscillations unevenly.
    return h.SetEase(Ease::Linear);
}

// Needs no start closure because `from` is already known. The setter is copied into the step
// closure and called unchecked, so it must not be empty.
TweenHandle Tween::Value(float from, float to, float d, std::function<void(float)> setter, HandleId owner) {
    return Manager().Create(owner, d, nullptr, [from, to, setter](float t) { setter(Lerp(from, to, t)); });
}
TweenHandle Tween::Value(Vec3 from, Vec3 to, float d, std::function<void(Vec3)> setter, HandleId owner) {
    return Manager().Create(owner, d, nullptr, [from, to, setter](float t) { setter(Lerp(from, to, t)); });
}
TweenHandle Tween::Value(Color from, Color to, float d, std::function<void(Color)> setter, HandleId owner) {
    return Manager().Create(owner, d, nullptr, [from, to, setter](float t) { setter(Lerp(from, to, t)); });
}

// An empty tween whose duration is the wait; `fn` is attached as its completion callback.
TweenHandle Tween::Delay(HandleId owner, float seconds, std::function<void()> fn) {
    auto h = Manager().Create(owner, seconds, nullptr, nullptr);
    return h.SetEase(Ease::Linear).OnComplete(std::move(fn));
}

TweenHandle Tween::Repeat(HandleId owner, float interval, int count, std::function<void()> fn) {
    auto h = Manager().Create(owner, interval, nullptr, nullptr);
    // One loop lasts one interval, and `fn` hangs on the end of each loop rather than on the end
    // of the whole tween.
    return h.SetEase(Ease::Linear).SetLoops(count).OnStepComplete(std::move(fn));
}

int Tween::Kill(HandleId target, bool complete) { return Manager().KillTarget(target, complete); }
// A null object is accepted here and yields 0, whereas the transform builders dereference theirs
// at once.
int Tween::Kill(GameObject* object, bool complete) { return object ? Kill(object->Handle(), complete) : 0; }

}  // namespace lf
