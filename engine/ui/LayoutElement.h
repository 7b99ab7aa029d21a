#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UILayout.h"

namespace lf {

// Sizes an element asks of the layout group above it. Negative: not set.
class LayoutElement : public Component {
public:
    unsigned RoleBits() const override { return kRoleLayoutElement; }
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

}  // namespace lf
