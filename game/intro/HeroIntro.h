#pragma once

#include <string>

#include "engine/physics/Collision2D.h"
#include "game/intro/IntroActor.h"

namespace lf {

// The hero of the intro. He always wears the pollaxe over the first hero skin,
// whatever the player owns; he starts running when the scene starts and tells
// the controller when his falling body first touches the ground.
class HeroIntro : public IntroActor, public ICollisionHandler2D {
public:
    std::string Idle = "Idle", Run = "Run", Hurt = "Hurt", Attack = "Attack", Jump = "Jump", Wait = "Wait",
                Fall = "Fall", FallInLove = "FallInLove";

    void PlayIdle() { PlayAnim(Idle, true, 0.2f); }
    void PlayRun() { PlayAnim(Run, true, 0.15f); }
    void PlayHurt() { PlayAnim(Hurt, false, 0.2f); }
    void PlayAttack() { PlayAnim(Attack, false, 0.2f); }
    void PlayJump() { PlayAnim(Jump, false, 0.2f); }
    void PlayWait() { PlayAnim(Wait, true, 0.2f); }
    void PlayFall() { PlayAnim(Fall, true, 0.2f); }
    void PlayFallInLove() { PlayAnim(FallInLove, false, 0.2f); }

    void OnCollisionEnter2D(const Collision2D& collision) override;

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace lf
