#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace lf {

class SkeletonAnimation;
class SkeletonData;

// Base of the intro's actors: a world-space skeletal figure on the same
// object, animated by name on track 0.
class IntroActor : public Component {
public:
    // Sets `name` on track 0 with that loop flag and the new entry's mix duration (seconds).
    void PlayAnim(const std::string& name, bool isLoop, float mixDuration);
    SkeletonAnimation* skeletonAnimation() const;
    // The figure's skeleton data, as the scene editor shows it; null before it is loaded.
    std::shared_ptr<const SkeletonData> SkeletonDataAsset() const;
    // The animation now on track 0 (empty when none).
    std::string CurrentAnimation() const;
};

}  // namespace lf
