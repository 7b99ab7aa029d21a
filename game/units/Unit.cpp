#include "game/units/Unit.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace lf {

Text* Unit::TxtDamage() const { return txtDamage.Get(); }

void Unit::SetTxtDamage(Text* label) { txtDamage = Ref<Text>(label); }

int64_t Unit::LabelValue() const {
    const int64_t v = damage;
    return TakesPower() ? -v : v;
}

void Unit::Start() {
    // Only a real power is shown; a label of an actor without one keeps its text.
    Text* label = TxtDamage();
    if (label && damage >= 1) CountLabel(label, LabelValue(), LabelValue(), 0);
}

void Unit::CountLabel(Text* label, int64_t from, int64_t to, float duration) {
    if (!label) return;
    if (duration <= 0) {
        label->SetNumber(to);
        return;
    }
    label->SetNumber(from);
    Ref<Text> ref(label);
    // Doubles keep every int32 exactly; rounding keeps the counter on whole numbers.
    Tween::Value(0.f, 1.f, duration,
                 [ref, from, to](float t) {
                     if (Text* l = ref.Get()) {
                         const double v = static_cast<double>(from) + (static_cast<double>(to) - from) * t;
                         l->SetNumber(t >= 1.f ? to : static_cast<int64_t>(std::llround(v)));
                     }
                 },
                 label->Handle());
}

}  // namespace lf
