#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace lf {

class Image;
class Text;

// The percentage progress gift: each step adds the configuration's
// PercentProgressGiftBonused, never above 100; at 100 % it hands out a random
// coin skin through the gift popup and starts again at 0 %.
class ProgressGift : public Component {
public:
    Ref<Image> progress;
    Ref<Text> text;
    // Seconds of the step animation.
    float duration = 0.5f;

    // Shows the stored percentage.
    void Reset();
    // One step; `action` runs when the fill has arrived, before any gift.
    void Move(std::function<void()> action);
};

}  // namespace lf
