#include "game/daily/CountdownBeforeNewDay.h"

#include "engine/tween/Tween.h"
#include "game/core/Localize.h"
#include "game/core/Util.h"

namespace lf {

void CountdownBeforeNewDay::Refresh() {
    if (Localize* l = countdownText.Get()) l->SetParameterValue("VALUE", Util::SecondsToTimeFormatBeforeNewDay());
}

void CountdownBeforeNewDay::OnEnable() {
    Refresh();
    Ref<CountdownBeforeNewDay> self = this;
    Tween::Repeat(Handle(), 1.0f, -1, [self] {
        if (CountdownBeforeNewDay* c = self.Get()) c->Refresh();
    }).SetUnscaled();
}

void CountdownBeforeNewDay::OnDisable() { Tween::Kill(Handle()); }

}  // namespace lf
