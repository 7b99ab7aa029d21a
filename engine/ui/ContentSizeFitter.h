#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/ui/UILayout.h"

namespace lf {

// Sizes its own rectangle to what its content needs (the layout group or text
// on the same object), around the pivot. Switching it off leaves the size as
// it is; switching it on again resizes at the next layout pass (the frame's,
// or at once through UILayout::Rebuild).
class ContentSizeFitter : public Component {
public:
    unsigned RoleBits() const override { return kRoleContentSizeFitter; }
    enum class FitMode : uint8_t { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::PreferredSize;

    // Applies the fit now; false when disabled or nothing to fit.
    bool Fit();

protected:
    void OnEnable() override;
};

}  // namespace lf
