#pragma once

#include <vector>

#include "engine/app/EngineSystem.h"
#include "engine/scene/Ref.h"

namespace lf {

class SkeletonComponent;

// Drives every enabled skeleton component: in FixedStep it advances all their
// animation states and then drains their notifications (the one point of the
// frame where animation callbacks run); in AfterUpdate it settles the poses, which a
// figure writes when it is first looked at.
// Install one per engine (Install adds it unless present).
class AnimationSystem : public EngineSystem {
public:
    AnimationSystem();
    ~AnimationSystem() override;
    static AnimationSystem* Current() { return _current; }
    // Adding a system while the engine runs its system hooks is not safe: install
    // at start-up (or from a component callback, never from inside a system hook).
    static AnimationSystem* Install(class Engine& engine);

    void Register(SkeletonComponent* component);
    void Unregister(SkeletonComponent* component);
    size_t Count() const;
    // Whether an enabled figure plays an animation that ends (an attack, a hit): gameplay motion,
    // as against looping idles and one-shots marked ambient.
    bool PlayingOneShot() const;

    void FixedStep(Engine& engine, float dt) override;
    void AfterUpdate(Engine& engine) override;

private:
    void Compact();
    static inline AnimationSystem* _current = nullptr;
    std::vector<Ref<SkeletonComponent>> _components;
    bool _dirty = false;
};

}  // namespace lf
