#include "game/daily/CountdownBeforeNewDay.h"

#include <chrono>

#include "engine/platform/Clock.h"
#include "engine/tween/Tween.h"
#include "game/core/Localize.h"
#include "game/core/Util.h"

namespace lf {

void CountdownBeforeNewDay::Refresh() {
    const Util::TimePoint now = Clock::Now();
    const Util::TimeSpan left = Util::TimeBeforeNewDay(now);
    if (Localize* l = countdownText.Get()) l->SetParameterValue("VALUE", Util::SecondsToTimeFormatBeforeNewDay(now));
    // Next on the turn of the second shown, so 00:00:00 comes with the day's end, not up to a second late.
    Tween::Kill(Handle());
    Ref<CountdownBeforeNewDay> self = this;
    Tween::Delay(Handle(), std::chrono::duration<float>(Util::UntilCountdownTicks(left)).count(), [self] {
        if (CountdownBeforeNewDay* c = self.Get()) c->Refresh();
    }).SetUnscaled();
}

void CountdownBeforeNewDay::OnEnable() { Refresh(); }

void CountdownBeforeNewDay::OnDisable() { Tween::Kill(Handle()); }

}  // namespace lf
