/*
 * Throws effect copies at the hero on the hit event, then reports the hit.
 */
#include "game/units/EnemyIceDragon.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/units/EnemyBoard.h"

namespace lf {

void EnemyIceDragon::OnAttackByEvent() {
    auto hero = EnemyBoard::HeroPosition();
    // A list shorter than two is accepted, and an unset entry is skipped without a later one
    // taking its place.
    for (size_t i = 0; i < 2 && i < particleSystems.size(); ++i) {
        if (!particleSystems[i]) continue;
        GameObject* copy = particleSystems[i].Instantiate(&gameObject());
        copy->SetActive(true);
        if (!hero) continue;
        Ref<GameObject> ref(copy);
        Tween::Move(copy, *hero + Vec3(-0.5f, 0.5f, 0), 0.3f).OnComplete([ref] {
            if (GameObject* o = ref.Get()) GameObject::Destroy(o);
        });
    }
    // Reported at the throw, not on arrival 0.3 s later.
    InvokeCallbackAttackPlayer();
}

}  // namespace lf
