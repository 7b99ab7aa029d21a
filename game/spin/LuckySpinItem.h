#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/LuckySpinType.h"

namespace lf {

class Image;
class Text;

// One prize of the timed wheel: what it pays and the rolls (0..99, both ends
// included) that select it. Lives on its slot of the wheel.
class LuckySpinItem : public Component {
public:
    LuckySpinType Type = LuckySpinType::Coin;
    int32_t Value = 0;
    int32_t RangeMin = 0;
    int32_t RangeMax = 0;
    std::string Coin = "art/ui/coin.svg";
    std::string Candy = "art/ui/candy.svg";
    Ref<Image> Image_;
    Ref<Text> Text_;

    // Shows the prize's icon and value: "+5" for candies, "300" for coins.
    void Setup();
};

}  // namespace lf
