/*
 * Plays the story as a chain in which each stage starts the next from a tween's end or a delay:
 * Start, HeroVsGoblin, HeroVsDragon, Fall, HeroLanded, LookBackToDragon, ZoomDone, Done. The
 * landing is the exception, as it comes from the hero's collision or from a time-out. Callbacks
 * hold a Ref to the controller and test it when they run, since skip may load the game scene while
 * some are pending. Flags let the landing, the look back and the end run once each.
 */
#include "game/intro/IntroController.h"

#include "engine/fx/ParticleEmitter.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Transposer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "game/core/Data.h"
#include "game/core/MotionLook.h"
#include "game/core/SoundController.h"
#include "game/intro/DragonIntro.h"
#include "game/intro/GoblinIntro.h"
#include "game/intro/HeroIntro.h"
#include "game/intro/PrincessIntro.h"
#include "game/levelflow/FireFull.h"
#include "game/levelflow/GameSceneBuilder.h"

namespace lf {

namespace {
void Cue(SoundType t) {
    if (SoundController* s = SoundController::Instance()) s->PlayOnce(t);
}
void PlayFx(ParticleEmitter* fx) {
    if (fx) fx->Play();
}
void Show(Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}
}  // namespace

void IntroController::Awake() {
    if (GameObject* skip = SkipButton.Get()) skip->SetActive(false);
}

void IntroController::Start() {
    if (SoundController* s = SoundController::Instance()) s->PlayBackground(SoundType::IntroBackground);
    Cue(SoundType::IntroRunStart);
    Cue(SoundType::IntroDragonStart);
    // Kept for LookBackToDragon, which moves the view by changing this component's offset.
    if (lf::VirtualCamera* cam = VirtualCamera.Get()) Transposer = cam->GetTransposer();
    Show(DragonIntro.Get(), false);

    Ref<IntroController> self = this;
    lf::HeroIntro* hero = HeroIntro.Get();
    lf::PrincessIntro* princess = PrincessIntro.Get();
    if (hero && princess) {
        // The hero stops 4 units short of the princess: with her at x 5.5 he runs from -3 to 1.5,
        // just before the goblin at 2.4. The end of this tween starts the fight, so both actors
        // must be set.
        Tween::MoveX(&hero->gameObject(), princess->transform().position().x - 4, 1).SetEase(Ease::Linear).OnComplete(
            [self] {
                Cue(SoundType::IntroEnemyStart);
                Cue(SoundType::IntroPrincessStart);
                if (IntroController* c = self.Get()) c->HeroVsGoblin();
            });
    }
    if (lf::DragonIntro* d0 = DragonIntro0.Get()) Tween::MoveX(&d0->gameObject(), -6, 4);
    Tween::Delay(Handle(), kSkipDelay, [self] {
        if (IntroController* c = self.Get())
            if (GameObject* skip = c->SkipButton.Get()) skip->SetActive(true);
    });
}

// The enemies strike first; the hero is hit at 0.5 s and swings at 1.1 s, they die at 1.6 s and
// the next stage starts at 2.3 s. The inner delays count from the swing, so changing 1.1 shifts
// the deaths and the dragon too.
void IntroController::HeroVsGoblin() {
    if (lf::HeroIntro* h = HeroIntro.Get()) h->PlayIdle();
    if (lf::GoblinIntro* g = GoblinIntro.Get()) g->PlayAttack();
    if (lf::GoblinIntro* w = WolfIntro.Get()) w->PlayAttack();
    Ref<IntroController> self = this;
    Tween::Delay(Handle(), 0.5f, [self] {
        IntroController* c = self.Get();
        if (!c) return;
        PlayFx(c->HitHeroFx.Get());
        if (lf::HeroIntro* h = c->HeroIntro.Get()) h->PlayHurt();
    });
    Tween::Delay(Handle(), 1.1f, [self] {
        IntroController* c = self.Get();
        if (!c) return;
        if (lf::GoblinIntro* g = c->GoblinIntro.Get()) {
            g->PlayIdle();
            // The goblin drops from order 4 to 1 and the wolf from 3 to -1, which puts both behind
            // the princess at 2 but still before the ground at -4.
            if (auto* r = g->GetComponent<Drawable>()) r->sortingOrder = 1;
        }
        if (lf::GoblinIntro* w = c->WolfIntro.Get()) {
            w->PlayIdle();
            if (auto* r = w->GetComponent<Drawable>()) r->sortingOrder = -1;
        }
        if (lf::HeroIntro* h = c->HeroIntro.Get()) h->PlayAttack();
        Cue(SoundType::IntroCutEnemy);
        Tween::Delay(c->Handle(), 0.5f, [self] {
            IntroController* k = self.Get();
            if (!k) return;
            PlayFx(k->BloodWolfFx.Get());
            PlayFx(k->BloodGoblinFx.Get());
            if (lf::GoblinIntro* g = k->GoblinIntro.Get()) g->PlayDie();
            if (lf::GoblinIntro* w = k->WolfIntro.Get()) w->PlayDie();
            Cue(SoundType::IntroEnemyDie);
            Cue(SoundType::IntroWolfDie);
        });
        Tween::Delay(c->Handle(), 1.2f, [self] {
            if (IntroController* k = self.Get()) k->HeroVsDragon();
        });
    });
}

// Two one-second tweens run side by side, the hero's run and the dragon's dive. The jump hangs on
// the first and the take-off on the second, so their durations have to stay equal for him to catch
// the dragon.
void IntroController::HeroVsDragon() {
    lf::HeroIntro* hero = HeroIntro.Get();
    lf::PrincessIntro* princess = PrincessIntro.Get();
    lf::DragonIntro* dragon = DragonIntro.Get();
    if (!hero || !princess || !dragon) return;
    Ref<IntroController> self = this;
    hero->PlayRun();
    // Read once, before she is carried off: with her at (5.5, -3) the hero runs to x 5.5 and the
    // dragon to (7, -1.5).
    const Vec3 at = princess->transform().position();
    Tween::MoveX(&hero->gameObject(), at.x, 1).SetEase(Ease::Linear).OnComplete([self] {
        IntroController* c = self.Get();
        if (!c) return;
        if (lf::HeroIntro* h = c->HeroIntro.Get()) h->PlayJump();
        Cue(SoundType::IntroHeroJump);
        if (lf::PrincessIntro* p = c->PrincessIntro.Get()) p->PlayTalk();
        Tween::Delay(c->Handle(), 0.15f, [self] {
            IntroController* k = self.Get();
            lf::HeroIntro* h = k ? k->HeroIntro.Get() : nullptr;
            lf::DragonIntro* d = k ? k->DragonIntro.Get() : nullptr;
            if (h && d) h->gameObject().SetParent(&d->gameObject());  // he rides along
        });
        Tween::Delay(c->Handle(), 0.5f, [self] {
            IntroController* k = self.Get();
            if (lf::HeroIntro* h = k ? k->HeroIntro.Get() : nullptr) h->PlayWait();
        });
    });
    Show(dragon, true);
    Tween::Move(&dragon->gameObject(), at + Vec3{1.5f, 1.5f, 0}, 1).SetEase(Ease::Linear).OnComplete([self] {
        IntroController* c = self.Get();
        if (!c) return;
        Cue(SoundType::IntroPrincessScare);
        lf::DragonIntro* d = c->DragonIntro.Get();
        if (!d) return;
        if (lf::PrincessIntro* p = c->PrincessIntro.Get()) p->gameObject().SetParent(&d->gameObject());
        Vec3 to = d->transform().position() + Vec3{0, 12, 0};
        // With the tower at (17, 1.5) the flight ends at y 13.5; without one the dragon rises 12
        // from where it is.
        if (GameObject* tower = c->EnemyTower.Get()) to = tower->transform.position() + Vec3{0, 12, 0};
        Tween::Move(&d->gameObject(), to, 3);
        // This is 1.7 s into a 3 s flight, so the hero drops while the dragon is still climbing.
        Tween::Delay(c->Handle(), 1.7f, [self] {
            if (IntroController* k = self.Get()) k->Fall();
        });
    });
}

// Turns the hero from a passenger into a physics body. He leaves the dragon first, or its tween
// would go on moving him and LookBackToDragon would hide him with it. Body and box are added only
// here, so no physics disturbs the run and the ride, and no contact can count as a landing too
// early.
void IntroController::Fall() {
    lf::HeroIntro* hero = HeroIntro.Get();
    if (!hero) return;
    hero->gameObject().SetParent(gameObject().parent());
    auto* body = hero->gameObject().AddComponent<Rigidbody2D>();
    body->SetGravityScale(3);
    body->SetFreezeRotation(true);
    auto* box = hero->gameObject().AddComponent<BoxCollider2D>();
    box->size = {0.6f, 1.2f};
    // Half the height as offset puts the bottom of the box at his origin, which is where his feet
    // stand.
    box->offset = {0, 0.6f};
    hero->PlayFall();
    Cue(SoundType::IntroHeroFall);
    // A hero who never touches the ground (a missed contact) does not hold the story up.
    Ref<IntroController> self = this;
    Tween::Delay(Handle(), kLandingTimeout, [self] {
        IntroController* c = self.Get();
        if (c && !c->_landed) c->HeroLanded();
    });
}

// Both the collision and the time-out in Fall lead here. The flag goes up before anything else, so
// a bounce cannot replay the animation or queue a second look back.
void IntroController::HeroLanded() {
    if (_landed) return;
    _landed = true;
    if (lf::HeroIntro* h = HeroIntro.Get()) h->PlayFallInLove();
    PlayExploison();
    Cue(SoundType::IntroHeroFallInLove);
    Ref<IntroController> self = this;
    Tween::Delay(Handle(), 1.5f, [self] {
        if (IntroController* c = self.Get()) c->LookBackToDragon();
    });
}

lf::Transposer* IntroController::transposer() const { return Transposer.Get(); }

void IntroController::PlayExploison() { PlayFx(Exploison.Get()); }

// Cuts to a second pair already placed at the tower, so it does not matter how far the first pair
// has flown. The hero stays visible because Fall took him off the dragon. A second call would
// start another zoom and fade, hence the flag.
void IntroController::LookBackToDragon() {
    if (_lookedBack) return;
    _lookedBack = true;
    Show(DragonIntro.Get(), false);
    Show(PrincessIntro.Get(), false);
    Show(DragonIntro2.Get(), true);
    Show(PrincessIntro2.Get(), true);
    lf::VirtualCamera* cam = VirtualCamera.Get();
    if (cam) {
        if (lf::DragonIntro* d2 = DragonIntro2.Get()) cam->Follow = &d2->gameObject();
        if (lf::Transposer* t = Transposer.Get()) t->followOffset = {-2, 0, -10};
    }
    Ref<IntroController> self = this;
    Tween::Delay(Handle(), 0.5f, [self] {
        IntroController* c = self.Get();
        if (!c) return;
        PlayFx(c->FireFx.Get());
        if (lf::FireFull* f = c->FireFull.Get()) f->Show();
        if (lf::DragonIntro* d2 = c->DragonIntro2.Get()) d2->PlayAttack();
        Cue(SoundType::IntroDragonAttack);
        lf::VirtualCamera* vc = c->VirtualCamera.Get();
        if (lf::Transposer* t = c->Transposer.Get()) {
            Ref<lf::Transposer> tr = t;
            // The offset sinks to 12 below the dragon while the view widens to 18, so he ends high
            // in the picture with room for the flames beneath. Both tweens use the same travel
            // time and stay in step.
            Tween::Value(t->followOffset, Vec3{-3, -12, -10}, MotionLook::PanTravelSeconds(kZoomSeconds), [tr](Vec3 v) {
                if (lf::Transposer* x = tr.Get()) x->followOffset = v;
            }, t->Handle());
        }
        if (!vc) return;
        Ref<lf::VirtualCamera> vr = vc;
        // Reduced motion: the zoom glides briefly, then holds; the story goes on at the zoom's usual end.
        const float travel = MotionLook::PanTravelSeconds(kZoomSeconds);
        Tween::Value(vc->orthographicSize, 18.0f, travel, [vr](float v) {
            if (lf::VirtualCamera* x = vr.Get()) x->orthographicSize = v;
        }, vc->Handle()).OnComplete([self, travel] {
            // If the travel were 0.3 s, the other 0.7 s would be waited out here; at the full
            // second ZoomDone follows at once.
            if (IntroController* k = self.Get(); k && travel < kZoomSeconds)
                Tween::Delay(k->Handle(), kZoomSeconds - travel, [self] {
                    if (IntroController* m = self.Get()) m->ZoomDone();
                });
            else if (k)
                k->ZoomDone();
        });
    });
}

void IntroController::ZoomDone() {
    Cue(SoundType::IntroPrincessEnd);
    Cue(SoundType::IntroEnemySmile);
    Ref<IntroController> self = this;
    Tween::Delay(Handle(), 1.5f, [self] {
        IntroController* m = self.Get();
        if (!m) return;
        SpriteRenderer* overlay = m->Overlay.Get();
        // The fade is optional but Done is not, so a missing overlay goes straight there.
        if (!overlay) {
            m->Done();
            return;
        }
        overlay->gameObject().SetActive(true);
        Ref<SpriteRenderer> o = overlay;
        Tween::Value(Color{0, 0, 0, 0}, Color{0, 0, 0, 1}, 1, [o](Color col) {
            if (SpriteRenderer* s = o.Get()) s->color = col;
        }, overlay->Handle()).OnComplete([self] {
            if (IntroController* n = self.Get()) n->Done();
        });
    });
}

void IntroController::Done() {
    // Skip and the natural end both come here; the game scene is loaded once.
    if (_done) return;
    // Raised before the load, because the fade's callback may still arrive after a skip.
    _done = true;
    // Cleared on both ways out, so a skip is recorded just like a full viewing.
    Data::SetIsIntro(false);
    if (World* w = World::Current()) w->LoadScene(kGameSceneName);
}

// Does nothing while the button or a parent of it is inactive; after that Esc takes the same path
// as the button.
void IntroController::OnBack() {
    GameObject* skip = SkipButton.Get();
    if (skip && skip->activeInHierarchy()) Done();
}

}  // namespace lf
