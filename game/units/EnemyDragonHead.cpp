/*
 * Runs the wall head's idle, attack and death, with its own versions of PlayAttack, OnDead and
 * PlayDead in place of the shared ones. Attack and death meet in isDead, which stops a breath
 * still waiting, and in HideFire, which both the breath's timer and the death call.
 */
#include "game/units/EnemyDragonHead.h"

#include "engine/anim/SkeletonComponent.h"
#include "engine/base/Random.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/core/SoundController.h"
#include "game/units/EnemyBoard.h"

namespace lf {

namespace {
void HideFire(ParticleEmitter* fire) {
    if (!fire) return;
    fire->Stop();
    fire->gameObject().SetActive(false);
}
}  // namespace

void EnemyDragonHead::Start() {
    Enemy::Start();
    // The only kind that starts its own idle, each head at its own moment.
    After(Random::Range(0.f, 0.5f), [this] { PlayIdle(true); });
}

void EnemyDragonHead::PlayAttack() {
    Play("Attack", false);
    if (auto* sound = SoundController::Instance()) sound->PlayOnce(SoundType::DemonAttack);
    After(0.5f, [this] {
        // A death in the first 0.5 s cancels the breath; without this test the dead head would
        // start its fire again.
        if (isDead) return;
        ParticleEmitter* effect = fire.Get();
        if (!effect) return;
        effect->gameObject().SetActive(true);
        effect->Play();
        // The effect is looked up anew after the wait, and HideFire accepts null if it is gone.
        After(2.2f, [this] { HideFire(fire.Get()); });
    });
}

void EnemyDragonHead::OnDead() {
    // No body to stop and no counters.
    SetOutOfPlay(false);
    PlayDead();
}

void EnemyDragonHead::PlayDead() {
    isDead = true;
    HideFire(fire.Get());
    auto weapon = EnemyBoard::HeroEquipType();
    // With no hero the weapon is empty, which leads to the fading branch.
    if (weapon && (*weapon == ItemType::Sword || *weapon == ItemType::SwordBlood)) {
        Play("Die2", false);
    } else {
        Play("Die", false);
        After(1.85f, [this] {
            SkeletonGraphic* figure = skeleton.Get();
            if (!figure) return;
            Ref<SkeletonGraphic> ref(figure);
            Color from = figure->color();
            // The target copies the present colour and changes only alpha, so the tint stays
            // during the fade, which runs from 1.85 s to 2.05 s after the death.
            Color to = from;
            to.a = 0;
            Tween::Value(from, to, 0.2f, [ref](Color c) {
                if (auto* f = ref.Get()) f->SetColor(c);
            }, figure->Handle());
        });
    }
    if (auto* sound = SoundController::Instance()) sound->PlayOnce(SoundType::DragonDie);
}

}  // namespace lf
