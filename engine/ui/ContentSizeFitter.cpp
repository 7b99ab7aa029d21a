/*
 * Measures the layout group or text on the same object and resizes the rectangle along each
 * constrained axis. Enabling the fitter triggers a rebuild.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"

namespace lf {

bool ContentSizeFitter::Fit() {
    if (!isActiveAndEnabled()) return false;
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return false;
    auto* group = GetComponent<LayoutGroup>();
    // A disabled group does not count, so a text on the same object can take over; an enabled
    // group wins over the text.
    if (group && !group->enabled()) group = nullptr;
    auto* text = GetComponent<Text>();
    if (!group && !text) return false;
    for (int axis = 0; axis < 2; ++axis) {
        FitMode mode = axis == 0 ? horizontalFit : verticalFit;
        if (mode == FitMode::Unconstrained) continue;
        float size;
        // The minimum is measured from the rectangle, whether a group or a text was found.
        if (mode == FitMode::MinSize) size = LayoutGroup::MinSize(*rt, axis);
        else if (group) size = group->PreferredSize(axis);
        else size = axis == 0 ? text->PreferredSize().x : text->PreferredSize().y;
        rt->SetSizeWithCurrentAnchors(axis, size);
    }
    return true;
}

void ContentSizeFitter::OnEnable() {
    // Switching the fitter on lays the subtree out at once (the towers rely on it while a room shrinks).
    UILayout::Rebuild(gameObject());
}

}  // namespace lf
