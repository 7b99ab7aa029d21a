/*
 * Keeps the lock's room closed until a key opens it. Awake marks the lock Invalid; PlayWin plays
 * the opening, waits, fades the figure and only then makes the lock Normal and hides it, so the
 * room can be chosen 2 s after the call.
 */
#include "game/units/ItemLock.h"

#include "engine/anim/SkeletonComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/core/SoundController.h"
#include "game/core/Util.h"

namespace lf {

void ItemLock::Awake() { _state = EUnitState::Invalid; }

void ItemLock::PlayWin(bool isLoop) {
    Util::Play(skeleton.Get(), "Open", isLoop);
    if (auto* sound = SoundController::Instance()) sound->PlayOnce(SoundType::OpenChest);
    Tween::Delay(Handle(), FadeDelay, [this] {
        auto done = [this] {
            _state = EUnitState::Normal;  // the room can be chosen again
            gameObject().SetActive(false);
        };
        SkeletonGraphic* figure = skeleton.Get();
        // Without a figure the fade's 0.5 s still pass, so the room opens at the same moment.
        if (!figure) {
            Tween::Delay(Handle(), FadeDuration, done);
            return;
        }
        Ref<SkeletonGraphic> ref(figure);
        Tween::Value(figure->color(), Color(0, 0, 0, 0), FadeDuration,
                     [ref](Color c) {
                         if (auto* f = ref.Get()) f->SetColor(c);
                     },
                     Handle())
            .OnComplete(done);
    });
}

}  // namespace lf
