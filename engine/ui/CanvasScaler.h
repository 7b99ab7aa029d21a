#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/ui/UILayout.h"

namespace lf {

// Sets the scale factor of the screen-space canvas on the same object.
// ScaleWithScreenSize blends between matching the reference width (0) and the
// reference height (1) in log space, so a canvas laid out for 1080x1920 fills
// any portrait screen.
class CanvasScaler : public Component {
public:
    unsigned RoleBits() const override { return kRoleCanvasScaler; }
    enum class Mode : uint8_t { ConstantPixelSize, ScaleWithScreenSize };
    Mode uiScaleMode = Mode::ScaleWithScreenSize;
    float referenceWidth = 1080;
    float referenceHeight = 1920;
    float matchWidthOrHeight = 0.5f;
    float constantScaleFactor = 1;

    // The scale factor for a screen of this many pixels.
    float ScaleFor(float screenWidth, float screenHeight) const;
    // Writes it to the canvas (the layout pass calls this every frame).
    void Apply();
};

}  // namespace lf
