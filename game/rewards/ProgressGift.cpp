/*
 * Moves a stored percentage on by one step and animates a label and a fill bar to match. Reset
 * shows the stored value at once. Move saves the new value first, then runs two tweens of equal
 * length, one for each widget. The end of the fill tween runs the caller's action and, at 100,
 * picks a skin, opens the popup and stores 0.
 */
#include "game/rewards/ProgressGift.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ConfigResources.h"
#include "game/core/Data.h"
#include "game/core/ResourcesController.h"
#include "game/core/SkinResources.h"
#include "game/board/DataBridge.h"
#include "game/ui/PopupController.h"

namespace lf {

namespace {
std::string Percent(int32_t v) { return std::to_string(v) + "%"; }
}  // namespace

void ProgressGift::Reset() {
    int32_t pct = Data::PercentProgressGift();
    // fillAmount runs from 0 to 1, so a stored 35 gives 0.35. The clamp covers stored values
    // outside 0..100; the label shows the number as stored.
    if (Image* fill = progress.Get()) fill->fillAmount = std::clamp(static_cast<float>(pct) / 100.0f, 0.0f, 1.0f);
    if (Text* t = text.Get()) t->text = Percent(pct);
}

void ProgressGift::Move(std::function<void()> action) {
    const int32_t old = Data::PercentProgressGift();
    // A damaged store (below 0) starts from 0; nothing goes above 100.
    const int32_t next = std::clamp(sat::Add(std::max(old, 0), DataBridge::Config().PercentProgressGiftBonused), 0, 100);
    Data::SetPercentProgressGift(next);
    Ref<Text> label = text;
    Tween::Value(static_cast<float>(old), static_cast<float>(next), duration,
                 [label](float v) {
                     if (Text* t = label.Get()) t->text = Percent(static_cast<int32_t>(std::lround(v)));
                 },
                 Handle());
    Ref<Image> fill = progress;
    Ref<ProgressGift> self = this;
    // The bar starts from what it shows now, which need not match the stored value.
    const float from = fill ? fill->fillAmount : 0.0f;
    Tween::Value(from, static_cast<float>(next) / 100.0f, duration,
                 [fill](float v) {
                     if (Image* f = fill.Get()) f->fillAmount = v;
                 },
                 Handle())
        .OnComplete([self, action = std::move(action)] {
            if (action) action();
            // Read from the store again, so the test sees whatever the action left there.
            if (Data::PercentProgressGift() < 100) return;
            if (SkinResources* hero = ResourcesController::Hero.get()) {
                std::vector<SkinData*> coins = hero->SkinsCoin();
                if (!coins.empty()) {
                    // The upper bound is excluded: three skins give index 0, 1 or 2.
                    Data::SkinGift = coins[static_cast<size_t>(Random::Range(0, static_cast<int>(coins.size())))];
                    if (PopupController* popups = PopupController::Instance())
                        popups->ShowNamed("GiftPopup", {}, ShowAction::DoNothing);
                }
            }
            // Reached without a skin to give as well, so the next Move starts from 0 either way.
            Data::SetPercentProgressGift(0);
        });
}

}  // namespace lf
