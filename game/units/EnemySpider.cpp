/*
 * Delays both the web and the hit with timers; the web's handle is kept so that death can cancel
 * it.
 */
#include "game/units/EnemySpider.h"

#include "engine/fx/ParticleEmitter.h"
#include "engine/scene/GameObject.h"

namespace lf {

void EnemySpider::PlayAttack() {
    Enemy::PlayAttack();
    sequence = After(WebDelay, [this] {
        if (ParticleEmitter* web = particle.Get()) {
            web->gameObject().SetActive(true);
            web->Play();
        }
    });
}

// The hit's timer is not stored, so OnDead leaves it running.
void EnemySpider::OnAttackByEvent() { After(HitDelay, [this] { InvokeCallbackAttackPlayer(); }); }

void EnemySpider::OnDead() {
    Enemy::OnDead();
    sequence.Kill();  // a web not shown yet never is
}

}  // namespace lf
