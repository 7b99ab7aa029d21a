/*
 * Answers a clip request with the screen bounding box of its own object's RectTransform, refusing
 * when there is none.
 */
#include "engine/ui/RectMask.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace lf {

bool RectMask::Clip(Rect& clip) const {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return false;
    clip = RectTransformUtility::ScreenRect(*rt, nullptr);
    return true;
}

}  // namespace lf
