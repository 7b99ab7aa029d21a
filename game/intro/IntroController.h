#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Singleton.h"
#include "game/ui/IBackHandler.h"

namespace lf {

class DragonIntro;
class FireFull;
class GameObject;
class GoblinIntro;
class HeroIntro;
class ParticleEmitter;
class PrincessIntro;
class SpriteRenderer;
class Transposer;
class VirtualCamera;

// The first-run story, timed by tween callbacks from the scene's start: the
// hero runs to the princess, cuts down a goblin and a wolf, jumps onto the
// dragon that takes her, falls off, and the camera turns to the dragon
// breathing fire while the screen fades to black; then the game scene opens.
// Each stage runs once: a second landing contact is ignored, a hero who never
// lands still ends the story (a time-out), and skip and the natural end load
// the game scene once between them.
class IntroController : public Singleton<IntroController>, public IBackHandler {
public:
    // Authored references; the members carry their classes' names, so the classes are named with lf::.
    Ref<lf::HeroIntro> HeroIntro;
    Ref<lf::GoblinIntro> GoblinIntro, WolfIntro;
    Ref<lf::PrincessIntro> PrincessIntro, PrincessIntro2;
    Ref<lf::DragonIntro> DragonIntro, DragonIntro2, DragonIntro0;
    Ref<GameObject> HeroTower, EnemyTower;
    Ref<lf::VirtualCamera> VirtualCamera;
    Ref<ParticleEmitter> HitHeroFx, BloodWolfFx, BloodGoblinFx, Exploison, FireFx;
    Ref<lf::FireFull> FireFull;
    Ref<SpriteRenderer> Overlay;
    Ref<GameObject> SkipButton;

    // Seconds after the fall begins after which the story goes on without a landing.
    static constexpr float kLandingTimeout = 4;
    static constexpr float kSkipDelay = 5;
    // Seconds of the zoom out onto the fire-breathing dragon.
    static constexpr float kZoomSeconds = 1;

    void HeroVsGoblin();
    void HeroVsDragon();
    void LookBackToDragon();
    void Done();
    void PlayExploison();
    // The falling hero touched the ground (his first contact only counts).
    void HeroLanded();
    // Esc: skips once the skip button shows.
    void OnBack() override;

    bool landed() const { return _landed; }
    bool done() const { return _done; }
    lf::Transposer* transposer() const;

protected:
    void Awake() override;
    void Start() override;

private:
    void Fall();
    // The zoom onto the dragon has had its time: the cues, then the fade out.
    void ZoomDone();
    // Taken from the virtual camera when the scene starts.
    Ref<lf::Transposer> Transposer;
    bool _landed = false;
    bool _lookedBack = false;
    bool _done = false;
};

}  // namespace lf
