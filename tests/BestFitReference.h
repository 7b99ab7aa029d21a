#pragma once

#include <algorithm>

#include "engine/base/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace lf::test {

// A best-fit label's size found the long way: every size of the 8% steps measured from the top
// down (through the label's own measure, Renderer::Current()), the first that fits its
// rectangle kept. The label's own search measures only around a guess and must agree.
inline float WalkedBestFit(Text& label) {
    const float top = label.fontSize;
    const Vec2 box = label.rectTransform()->size();
    float size = top;
    for (int i = 0; i < 24 && size > label.minFontSize; ++i) {
        label.fontSize = size;
        const Vec2 need = label.PreferredSize();
        if (need.x <= box.x + 0.5f && need.y <= box.y + 0.5f) break;
        size = std::max(label.minFontSize, size * 0.92f);
    }
    label.fontSize = top;
    return size;
}

}  // namespace lf::test
