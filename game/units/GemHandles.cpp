/*
 * Sends a pile's gems to the collector; the flag blocks a second Collect until Dispose clears it.
 */
#include "game/units/GemHandles.h"

#include "engine/scene/GameObject.h"
#include "game/core/SoundController.h"
#include "game/units/Gems.h"

namespace lf {

void GemHandles::Collect(IUnit* affectTarget) {
    if (_flagCollectGem) return;
    _flagCollectGem = true;
    GameObject* collector = affectTarget ? &affectTarget->SceneObject() : nullptr;
    int index = 0;
    for (auto& ref : gems) {
        Gems* gem = ref.Get();
        if (!gem || !gem->gameObject().activeInHierarchy()) continue;
        // The index counts only gems that fly, so missing or inactive ones leave no gap: with the
        // defaults, three active gems take 0.5, 0.6 and 0.7 s.
        gem->CollectByPlayer(collector, duration + static_cast<float>(index) * durationIncreasePerGem);
        ++index;
    }
    if (auto* sound = SoundController::Instance()) sound->PlayOnce(SoundType::CoinMove);
}

void GemHandles::Dispose() {
    _flagCollectGem = false;
    for (auto& ref : gems)
        if (Gems* gem = ref.Get()) gem->Dispose();
}

}  // namespace lf
