/*
 * Keeps the registered skeleton components and walks them in FixedStep to advance animations and
 * deliver notifications, then in AfterUpdate to mark poses as owed. Callbacks may register or
 * unregister components during a walk. Removal therefore only empties a Ref, which Compact erases
 * at the start of the next FixedStep, and the walks go by index because the vector may grow.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/SkeletonComponent.h"
#include "engine/app/Engine.h"
#include "engine/base/Time.h"

namespace lf {

AnimationSystem::AnimationSystem() { _current = this; }

AnimationSystem::~AnimationSystem() {
    // Destroying an older system must not clear the pointer to a newer one.
    if (_current == this) _current = nullptr;
}

AnimationSystem* AnimationSystem::Install(Engine& engine) {
    if (auto* s = engine.GetSystem<AnimationSystem>()) return s;
    return engine.AddSystem(std::make_unique<AnimationSystem>());
}

void AnimationSystem::Register(SkeletonComponent* component) {
    // A duplicate would be advanced twice per step.
    for (auto& r : _components)
        if (r.Get() == component) return;
    _components.emplace_back(component);
}

void AnimationSystem::Unregister(SkeletonComponent* component) {
    for (auto& r : _components)
        if (r.Get() == component) {
            r.Reset();
            _dirty = true;
        }
}

size_t AnimationSystem::Count() const {
    return static_cast<size_t>(std::count_if(_components.begin(), _components.end(), [](auto& r) { return bool(r); }));
}

void AnimationSystem::Compact() {
    std::erase_if(_components, [](const Ref<SkeletonComponent>& r) { return !r; });
    _dirty = false;
}

void AnimationSystem::FixedStep(Engine&, float dt) {
    if (_dirty) Compact();
    float unscaled = Time::unscaledDeltaTime();
    // Components registered by callbacks below join next frame.
    size_t n = _components.size();
    for (size_t i = 0; i < n; ++i)
        if (SkeletonComponent* c = _components[i].Get(); c && c->isActiveAndEnabled()) c->UpdateAnimation(dt, unscaled);
    // Has no enabled check, so a component disabled by a callback still gets its queued
    // notifications delivered.
    for (size_t i = 0; i < n && i < _components.size(); ++i)
        if (SkeletonComponent* c = _components[i].Get())
            if (AnimationState* s = c->animationState()) s->Drain();
}

// A finished one-shot stays current on its track, so IsComplete is what stops it from counting.
// Queued entries are not looked at.
bool AnimationSystem::PlayingOneShot() const {
    for (const auto& ref : _components) {
        SkeletonComponent* c = ref.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        AnimationState* s = c->animationState();
        if (!s) continue;
        for (int t = 0; t < s->TrackCount(); ++t)
            if (auto e = s->GetCurrent(t); e && !e->loop && !e->ambient && !e->IsComplete()) return true;
    }
    return false;
}

void AnimationSystem::AfterUpdate(Engine&) {
    // The frame's poses are owed: whoever looks at a figure (the picture, a projectile aiming at
    // a bone) has it written first, so nothing is posed in a frame nobody looks at.
    for (size_t i = 0; i < _components.size(); ++i)
        if (SkeletonComponent* c = _components[i].Get(); c && c->isActiveAndEnabled()) c->OwePose();
}

}  // namespace lf
