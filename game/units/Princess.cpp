/*
 * Plays the princess's sounds and animations, and turns her celebration into rewards. PlayWin
 * raises her canvas, picks one of two celebrations, then feeds the achievement and daily quest
 * counters. Each call counts as one rescue, so it belongs once at the end of a rescue.
 */
#include "game/units/Princess.h"

#include "engine/anim/SkeletonComponent.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/AchievementResources.h"
#include "game/core/DailyQuestResources.h"
#include "game/core/Data.h"
#include "game/core/ResourcesController.h"
#include "game/core/SoundController.h"
#include "game/core/Util.h"

namespace lf {

namespace {
void Cue(SoundType cue) {
    if (auto* sound = SoundController::Instance()) sound->PlayOnce(cue);
}
}  // namespace

void Princess::Start() {
    Unit::Start();
    Cue(SoundType::PrincessStart);
}

Image* Princess::LockObj() const { return lockObj.Get(); }
void Princess::SetLockObj(Image* image) { lockObj = Ref<Image>(image); }
Image* Princess::LockObj2() const { return lockObj2.Get(); }
void Princess::SetLockObj2(Image* image) { lockObj2 = Ref<Image>(image); }

SkeletonComponent* Princess::Skeleton() const { return skeleton.Get(); }

// The loop flag is ignored: her idle repeats whatever the caller asks.
void Princess::PlayIdle(bool) { Util::Play(skeleton.Get(), "idle", true); }

void Princess::PlayDead() { Util::Play(skeleton.Get(), "die", true); }

void Princess::PlayWin(bool) {
    if (Canvas* c = canvas.Get()) {
        c->overrideSorting = true;
        c->sortingOrder = CelebrationSortingOrder;
    }
    Ref<SkeletonGraphic> figure = skeleton;
    // Any time left on the event selects the candy celebration and its medal; at zero the plain
    // win plays.
    const bool party = Data::TimeToRescueParty() > Clock::Duration::zero();
    if (party) {
        Data::SetTotalGoldMedal(sat::Add(Data::TotalGoldMedal(), 1));
        Util::Play(figure.Get(), "GiveCandy", false);
        // The one-shot opening gives way to the looping part after 1 s, or 0.7 s for the plain
        // win.
        Tween::Delay(Handle(), 1, [figure] { Util::Play(figure.Get(), "GiveCandy2", true); });
    } else {
        Util::Play(figure.Get(), "win", false);
        Tween::Delay(Handle(), 0.7f, [figure] { Util::Play(figure.Get(), "win 2", true); });
    }
    Cue(SoundType::RescuePrincess);
    // Either counter store may be absent; its step is then skipped and the other still runs.
    if (auto& ach = ResourcesController::Achievement) ach->IncreaseByType(AchievementType::Princess, 1);
    if (auto& dq = ResourcesController::DailyQuest) dq->IncreaseByType(DailyQuestType::Princess, 1);
}

}  // namespace lf
