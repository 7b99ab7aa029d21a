#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"

namespace lf {

// A picture (SVG or PNG asset path) or, without one, a plain colour filling
// the rectangle. Filled images show `fillAmount` (0..1) of the picture from
// `fillOrigin`, for bars and timers.
class Image : public Graphic {
public:
    enum class Type : uint8_t { Simple, Filled };
    enum class FillMethod : uint8_t { Horizontal, Vertical };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    enum class FillOrigin : uint8_t { Start, End };

    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Start;
    float fillAmount = 1;
    // Fit the picture inside the rectangle keeping its proportions.
    bool preserveAspect = false;

    // Sizes the rectangle to the picture's own size (one canvas unit per picture pixel).
    void SetNativeSize();
    // The rectangle part the picture covers (local units), after aspect and fill.
    Rect DrawnRect(Rect* uv = nullptr) const;

    void Draw(Renderer& renderer, const DrawContext& context) override;

private:
    Vec2 NativeSize() const;
};

}  // namespace lf
