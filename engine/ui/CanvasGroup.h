#pragma once

#include "engine/render/Drawable.h"

namespace lf {

// Alpha and interactivity over a whole subtree (fading panels and popups).
class CanvasGroup : public DrawGroup {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    float GroupAlpha() const override { return alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }
    bool BlocksHits() const override { return blocksRaycasts; }
    bool Interactable() const override { return interactable; }
};

}  // namespace lf
