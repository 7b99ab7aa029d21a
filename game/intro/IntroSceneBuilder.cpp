/*
 * Builds the intro scene in code and hands its objects to the controller. The controller is
 * created first, then its references are filled with the camera, the backdrop, the actors, the
 * effects, the final overlay and the skip button. Positions here are part of the story's logic:
 * the controller takes its tween targets from where the princess and the enemy tower stand.
 * Effects are made silent and the last shot's actors inactive, and both wait for the controller to
 * start them.
 */
#include "game/intro/IntroSceneBuilder.h"

#include <algorithm>
#include <string>

#include "engine/anim/SkeletonComponent.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Transposer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SceneNames.h"
#include "game/intro/DragonIntro.h"
#include "game/intro/GoblinIntro.h"
#include "game/intro/HeroIntro.h"
#include "game/intro/IntroController.h"
#include "game/intro/PrincessIntro.h"
#include "game/levelflow/FireFull.h"
#include "game/levelflow/GameSceneBuilder.h"
#include "game/ui/PopupLayout.h"

namespace lf {

namespace {

// Height of the actors' feet and of the ground's top edge; towers, effects and the last shot are
// placed relative to it.
constexpr float kGround = -3.0f;
constexpr float kActorScale = 1.8f;

// Creates a figure that starts in a looping animation. A flip negates the x scale, here -1.8, and
// turns the figure to the left. The skeleton component is added before T, because the actor class
// looks for it on its own object. No skin is passed for the hero, whose Awake combines his own.
template <class T>
T* Actor(const std::string& name, const std::string& skeleton, Vec3 at, const std::string& animation, bool flip,
         int order, const std::string& skin = {}) {
    GameObject* o = GameObject::Create(name);
    o->transform.SetPosition(at);
    o->transform.SetLocalScale({flip ? -kActorScale : kActorScale, kActorScale, 1});
    auto* s = o->AddComponent<SkeletonAnimation>();
    s->skeletonDataFile = "skeletons/" + skeleton + ".json";
    s->startingAnimation = animation;
    s->startingLoop = true;
    s->initialSkinName = skin;
    s->sortingOrder = order;
    return o->AddComponent<T>();
}

// The position is a world position even when a parent is given. Callers that attach a sprite to
// the camera therefore pass zeros and set the local position afterwards.
SpriteRenderer* Sprite(const std::string& name, const std::string& sprite, Vec3 at, Vec2 size, int order,
                       GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform.SetPosition(at);
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sprite = sprite;
    s->size = size;
    s->sortingOrder = order;
    return s;
}

// Makes a one-shot effect: with a rate of 0 all its particles come from the single burst at time
// 0, and it stays quiet until played. Size and speed are upper limits; size 0.4 and speed 4 give
// sizes from 0.24 to 0.4 and speeds from 2 to 4.
ParticleEmitter* Burst(const std::string& name, const std::string& texture, Vec3 at, int count, Color color,
                       float size, float speed, GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform.SetPosition(at);
    auto* fx = o->AddComponent<ParticleEmitter>();
    fx->playOnAwake = false;
    fx->duration = 0.6f;
    fx->rateOverTime = 0;
    fx->bursts.push_back({0, count});
    fx->startLifetimeMin = 0.4f;
    fx->startLifetimeMax = 0.8f;
    fx->startSpeedMin = speed * 0.5f;
    fx->startSpeedMax = speed;
    fx->startSizeMin = size * 0.6f;
    fx->startSizeMax = size;
    fx->spread = 360;
    fx->gravity = {0, -6};
    fx->startColor = color;
    fx->texture = texture;
    fx->sortingOrder = 30;
    return fx;
}

}  // namespace

void RegisterIntroScene(World& world) { world.RegisterScene(kIntroSceneName, kIntroSceneBuildIndex, BuildIntroScene); }

void BuildIntroScene(Scene&) {
    // Portrait screens from 9:21 to 9:16 are filled, as in the game scene.
    Screen::FitDesignAspect(9.0f / 21.0f, 9.0f / 16.0f);
    EnsureGameServices();

    // Has no parent, and Fall relies on that: it gives the hero this object's parent, which puts
    // him back at the top level where he was created.
    GameObject* root = GameObject::Create("Intro");
    auto* intro = root->AddComponent<IntroController>();

    // The camera follows the hero through the run, the ride and the fall.
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->transform.SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->role = Camera::Role::Main;
    cam->backgroundColor = {0.55f, 0.78f, 0.93f, 1};
    auto* vcam = camObj->AddComponent<VirtualCamera>();
    vcam->orthographicSize = 6;
    // With the hero at (-3, -3) this places the camera at (-1.5, 0), looking a little ahead of his
    // run. The z of -10 keeps it in front of the actors at z 0.
    camObj->AddComponent<Transposer>()->followOffset = {1.5f, 3.0f, -10};
    intro->VirtualCamera = vcam;

    // The backdrop: sky picture behind, the two towers, the ground.
    SpriteRenderer* sky = Sprite("Sky", "art/bg/Meadow.svg", {8, 4, 20}, {40, 44}, -20);
    sky->sortingLayer = -10;
    // Each tower's base reaches slightly below ground level, by 0.4 here and 0.5 for the enemy's,
    // and the ground's higher drawing order covers it.
    GameObject* heroTower = &Sprite("HeroTower", "art/board/tower.svg", {-5, kGround + 3.6f, 5}, {2.4f, 8}, -5)->gameObject();
    GameObject* enemyTower =
        &Sprite("EnemyTower", "art/board/tower_halloween.svg", {17, kGround + 4.5f, 5}, {3, 10}, -5)->gameObject();
    intro->HeroTower = heroTower;
    intro->EnemyTower = enemyTower;
    // Centred 2.5 below kGround with a height of 5, so its top edge is exactly kGround.
    GameObject* ground = &Sprite("Ground", "art/board/roof.svg", {8, kGround - 2.5f, 2}, {60, 5}, -4)->gameObject();
    ground->GetComponent<SpriteRenderer>()->color = {0.42f, 0.7f, 0.32f, 1};
    // The falling hero lands on this collider. It matches the picture and spans x -22 to 38, well
    // past the enemy tower at 17 towards which he is carried.
    ground->AddComponent<BoxCollider2D>()->size = {60, 5};

    // The actors.
    auto* hero = Actor<HeroIntro>("HeroIntro", "HeroIntro", {-3, kGround, 0}, "Run", false, 10);
    intro->HeroIntro = hero;
    vcam->Follow = &hero->gameObject();
    // Both enemies have to stand between the end of the hero's first run, 4 units left of the
    // princess, and the princess herself. Moving her means moving them as well.
    intro->GoblinIntro = Actor<GoblinIntro>("GoblinIntro", "GoblinIntro", {2.4f, kGround, 0}, "Idle", true, 4);
    intro->WolfIntro = Actor<GoblinIntro>("WolfIntro", "WolfIntro", {3.5f, kGround, 0}, "Idle", true, 3);
    intro->PrincessIntro =
        Actor<PrincessIntro>("PrincessIntro", "PrincessIntro", {5.5f, kGround, 0}, "Idle", true, 2, "Princess1");
    intro->DragonIntro = Actor<DragonIntro>("DragonIntro", "DragonIntro", {11, 5, 0}, "Fly", true, 12);
    intro->DragonIntro0 = Actor<DragonIntro>("DragonIntro0", "DragonIntro", {9, 5.5f, 8}, "Fly", true, -8);
    // Replaces the scale set by Actor to make this dragon look distant; x stays negative because
    // he flies to the left.
    intro->DragonIntro0->transform().SetLocalScale({-0.8f, 0.8f, 1});
    intro->DragonIntro0->GetComponent<SkeletonAnimation>()->SetColor({0.55f, 0.6f, 0.75f, 1});
    // The last shot: the dragon on the enemy tower breathing fire, the princess beside him.
    auto* dragon2 = Actor<DragonIntro>("DragonIntro2", "DragonIntro", {17, kGround + 10, 0}, "Fly", true, 12);
    // Stays inactive until LookBackToDragon swaps the pairs. At y 7 he is just above the tower's
    // top edge, which lies at 6.5.
    dragon2->gameObject().SetActive(false);
    intro->DragonIntro2 = dragon2;
    auto* princess2 =
        Actor<PrincessIntro>("PrincessIntro2", "PrincessIntro", {15.6f, kGround + 9.6f, 0}, "Talk", false, 11,
                             "Princess1");
    princess2->gameObject().SetActive(false);
    intro->PrincessIntro2 = princess2;

    // Effects.
    intro->HitHeroFx = Burst("HitHeroFx", "art/fx/spark.svg", {0.6f, kGround + 1.2f, 0}, 14, {1, 0.9f, 0.5f, 1}, 0.4f, 4);
    // The two blood bursts are fixed in the world at the x of the goblin and the wolf, 2.4 and
    // 3.5, so they have to be moved together with them.
    intro->BloodGoblinFx =
        Burst("BloodGoblinFx", "art/fx/blood.svg", {2.4f, kGround + 1, 0}, 16, {0.85f, 0.1f, 0.1f, 1}, 0.35f, 4);
    intro->BloodWolfFx =
        Burst("BloodWolfFx", "art/fx/blood.svg", {3.5f, kGround + 0.8f, 0}, 16, {0.85f, 0.1f, 0.1f, 1}, 0.35f, 4);
    ParticleEmitter* boom = Burst("Exploison", "art/fx/smoke.svg", {0, kGround + 0.3f, 0}, 24, {1, 1, 1, 0.9f}, 1.0f, 3);
    // Upward pull in place of the preset's -6, so that the smoke drifts up.
    boom->gravity = {0, 1};
    // A child of the hero, so the smoke appears wherever he lands. The local position below
    // replaces the one passed to Burst.
    boom->gameObject().SetParent(&hero->gameObject(), false);
    boom->transform().SetLocalPosition({0, 0.2f, 0});
    intro->Exploison = boom;
    ParticleEmitter* fire = Burst("FireFx", "art/fx/flame.svg", {0, 0, 0}, 0, {1, 0.6f, 0.2f, 1}, 1.4f, 9);
    // Turns the one-shot preset into a steady stream: no burst, 60 particles a second, looping, in
    // a narrow cone. With 90 pointing up, as for the flames below, 250 points down.
    fire->bursts.clear();
    fire->rateOverTime = 60;
    fire->duration = 4;
    fire->looping = true;
    fire->spread = 30;
    fire->direction = 250;
    fire->gravity = {0, 0};
    fire->startLifetimeMin = 0.6f;
    fire->startLifetimeMax = 1.0f;
    fire->gameObject().SetParent(&dragon2->gameObject(), false);
    // Measured in the dragon's mirrored space: 0.9 times -1.8 puts the fire about 1.6 units to his
    // left. As his child it is inactive with him, so he has to be shown before it is played.
    fire->transform().SetLocalPosition({0.9f, 0.8f, 0});
    intro->FireFx = fire;

    // The full-screen fire: flames rising from the bottom of the wide last view.
    GameObject* fullObj = GameObject::Create("FireFull", camObj);
    // Hangs on the camera, so it keeps its place in the view as the camera moves; y -17 suits the
    // zoomed-out size of 18, not the opening size of 6. The z of 10 cancels the camera's -10.
    fullObj->transform.SetLocalPosition({0, -17, 10});
    auto* flames = fullObj->AddComponent<ParticleEmitter>();
    flames->playOnAwake = false;
    flames->looping = true;
    flames->duration = 3;
    flames->rateOverTime = 45;
    flames->shape = ParticleEmitter::Shape::Box;
    flames->shapeSize = {36, 1};
    flames->direction = 90;
    flames->spread = 20;
    flames->startSpeedMin = 4;
    flames->startSpeedMax = 9;
    flames->startLifetimeMin = 1;
    flames->startLifetimeMax = 2;
    flames->startSizeMin = 1.0f;
    flames->startSizeMax = 2.2f;
    flames->texture = "art/fx/flame.svg";
    flames->startColor = {1, 0.55f, 0.15f, 0.9f};
    flames->sortingOrder = 40;
    auto* fireFull = fullObj->AddComponent<FireFull>();
    fireFull->Fx = flames;
    // Reduced motion: a still warm glow rising from the bottom instead of the flames;
    // a fainter, taller band above the first softens its edge.
    SpriteRenderer* glow = Sprite("FireGlow", "", {0, 0, 0}, {80, 12}, 40, camObj);
    // Relative to the camera the glow covers y -20 to -8. The haze, centred at -14 + 10 = -4 with
    // a height of 8, goes on from -8 to 0, so the bands meet without overlapping.
    glow->transform().SetLocalPosition({0, -14, 10});
    glow->color = {1, 0.42f, 0.08f, 0.26f};
    SpriteRenderer* haze = Sprite("Haze", "", {0, 0, 0}, {80, 8}, 40, &glow->gameObject());
    haze->transform().SetLocalPosition({0, 10, 0});
    haze->color = {1, 0.55f, 0.15f, 0.12f};
    // Hides the haze too, since it is the glow's child.
    glow->gameObject().SetActive(false);
    fireFull->Glow = glow;
    intro->FireFull = fireFull;

    // The last fade: a black sprite in front of the camera, transparent until then.
    SpriteRenderer* overlay = Sprite("Overlay", "", {0, 0, 0}, {200, 200}, 500, camObj);
    // As a child of the camera it covers the view through the zoom, its 200 units being far more
    // than the widest view needs. Order 500 puts it above the flames and the glow at 40.
    overlay->transform().SetLocalPosition({0, 0, 5});
    overlay->color = {0, 0, 0, 0};
    intro->Overlay = overlay;

    // The skip button, bottom right, shown after five seconds.
    GameObject* ui = GameObject::Create("Canvas");
    ui->AddComponent<RectTransform>();
    ui->AddComponent<Canvas>()->sortingOrder = 20;
    ui->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0;
    Ref<IntroController> ref = intro;
    // The button may be pressed more than once or during the fade; Done's own flag deals with
    // that, so the callback only checks that the controller still exists.
    Button* skip = PopupLayout::PictureButton(ui, "SkipButton", "art/ui/button_orange_small.svg", "Button_txtSkip",
                                              {300, 120}, {0, 0}, [ref] {
                                                  if (IntroController* c = ref.Get()) c->Done();
                                              });
    auto* rt = skip->GetComponent<RectTransform>();
    // Both anchors sit in the bottom right corner, so the offset below means 200 to the left and
    // 260 up from it at any screen size.
    rt->anchorMin = rt->anchorMax = {1, 0};
    rt->SetAnchoredPosition({-200, 260});
    intro->SkipButton = &skip->gameObject();
}

}  // namespace lf
