#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace lf {

class SkeletonData;

// Carries a skeleton data asset so that editors can list its animation and
// skin names; it does nothing at run time.
class SkeletonGetter : public Component {
public:
    std::shared_ptr<const SkeletonData> skeletonDataAsset;
    const std::shared_ptr<const SkeletonData>& SkeletonDataAsset() const { return skeletonDataAsset; }
};

}  // namespace lf
