#pragma once

namespace lf {

class AnimationState;
class Skeleton;

// What game code reaches a figure through, whichever component draws it (world
// or UI). Both skeleton components implement all of these.
class IAnimationStateComponent {
public:
    virtual ~IAnimationStateComponent() = default;
    // Null until the component has loaded its data (it does so when it wakes).
    virtual AnimationState* animationState() const = 0;
};

class ISkeletonComponent {
public:
    virtual ~ISkeletonComponent() = default;
    // Null until the component has loaded its data.
    virtual Skeleton* skeleton() const = 0;
};

// A component that advances its figure's animation each frame.
class ISkeletonAnimation {
public:
    virtual ~ISkeletonAnimation() = default;
    virtual float TimeScale() const = 0;
    virtual void SetTimeScale(float scale) = 0;
};

}  // namespace lf
