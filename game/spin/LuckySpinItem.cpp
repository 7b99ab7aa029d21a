/*
 * Fills a wheel slot's icon and text from its prize fields; a type other than Candy is shown as
 * coins.
 */
#include "game/spin/LuckySpinItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace lf {

void LuckySpinItem::Setup() {
    const bool candy = Type == LuckySpinType::Candy;
    if (Image* i = Image_.Get()) i->sprite = candy ? Candy : Coin;
    if (Text* t = Text_.Get()) t->text = candy ? "+" + std::to_string(Value) : std::to_string(Value);
}

}  // namespace lf
