/*
 * Builds the scene tree of a level from its parsed LevelFile: a scaled root canvas, the home
 * tower, the visit towers to its right, their rooms and the occupants in them. Instantiate drives
 * the work: it measures the towers first, then goes tower by tower and room by room, and ties
 * occupants to each other once the whole tree stands. The tower, room and hero builders create
 * child objects and store references to them in the Tower, RoomTower and Player fields that the
 * game code works with. A failure leaves a message in error, stops the loops and takes the
 * half-built tree down again, so the caller gets a complete map or null.
 */
#include "game/levelflow/LevelLoader.h"
#include "game/units/PowerLabelSize.h"
#include "engine/tween/Tween.h"
#include "game/units/OccupantEffects.h"

#include <algorithm>
#include <vector>

#include "engine/anim/SkeletonComponent.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/input/FingerSelectable.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ContentResources.h"
#include "game/core/Data.h"
#include "game/levelflow/BoardLayers.h"
#include "game/levelflow/ColliderHitTarget.h"
#include "game/units/HomeTower.h"
#include "game/board/LevelFile.h"
#include "game/units/LevelMap.h"
#include "game/units/RoomTower.h"
#include "game/units/VisitTower.h"
#include "game/units/AttackEventHandle.h"
#include "game/units/OccupantFactory.h"
#include "game/units/Player.h"
#include "game/units/PlayerDragTranslate.h"

namespace lf {

namespace {
using M = BoardMetrics;

// Joins the id into a content path as it stands, so "roof" gives art/board/roof.svg; nothing here
// checks that the picture exists.
std::string Art(const std::string& id) { return "art/board/" + id + ".svg"; }

// White with zero alpha: a fade has to raise the alpha alone and the picture then shows in its own
// colours.
const Color kTransparent(1, 1, 1, 0);
// Enemy rooms wear a warm tint on their frame; the home look fades it to white.
const Color kVisitFrame(1.0f, 0.78f, 0.74f, 1);

// Puts both anchors on one point, which makes sizeDelta the real size instead of a difference to
// the parent's size. The rect is returned so that the caller can place it.
RectTransform* AddRect(GameObject& o, Vec2 size, Vec2 pivot, Vec2 anchor) {
    auto* rt = o.AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->sizeDelta = size;
    return rt;
}

// A picture outside the tower's layout.
Image* AddPicture(GameObject& parent, const std::string& name, const std::string& sprite, Vec2 size, Vec2 pivot,
                  Vec2 anchor, Vec2 position, Color color = Color::White(), bool active = true) {
    GameObject* o = parent.CreateChild(name);
    AddRect(*o, size, pivot, anchor)->SetAnchoredPosition(position);
    // The towers that get these pictures carry a vertical layout group; without this flag a roof
    // or flag would be stacked among the rooms and add to the fitted height.
    o->AddComponent<LayoutElement>()->ignoreLayout = true;
    auto* img = o->AddComponent<Image>();
    img->sprite = sprite;
    img->color = color;
    // Pictures may lie over rooms, so they must not catch the press meant for what is under them.
    img->raycastTarget = false;
    o->SetActive(active);
    return img;
}

// A round burst of plain particles, coloured and counted by the content catalog.
ParticleEmitter* AddEffect(GameObject& parent, const std::string& name, BurstEffect burst) {
    // The catalog decides count, colour, texture and blending; timing, speed and spread are the
    // same for each burst built here.
    const BurstEffectData& look = ContentResources::Active().Burst(burst);
    GameObject* o = parent.CreateChild(name);
    o->AddComponent<LayoutElement>()->ignoreLayout = true;
    auto* e = o->AddComponent<ParticleEmitter>();
    // With no rate and a single burst at time 0, one Play gives one puff of look.count particles.
    // They live 0.4 to 0.8 seconds, so the last may outlive the 0.5 second duration.
    e->playOnAwake = false;
    e->rateOverTime = 0;
    e->bursts.push_back({0, look.count});
    e->duration = 0.5f;
    e->startLifetimeMin = 0.4f;
    e->startLifetimeMax = 0.8f;
    e->startSpeedMin = 60;
    e->startSpeedMax = 160;
    e->startSizeMin = 14;
    e->startSizeMax = 30;
    e->spread = 360;
    e->startColor = look.color;
    // Local space makes the particles move along with the object that carries them, such as the
    // hero while he is dragged.
    e->simulationSpace = ParticleEmitter::Space::Local;
    if (!look.texture.empty()) {
        // Soft pictures read smaller than squares: larger, and shrinking as they fade.
        e->texture = look.texture;
        e->startSizeMin = 24;
        e->startSizeMax = 46;
        // A particle that starts at 46 ends at about 18 (46 x 0.4). The colour keys below hold it
        // opaque for the first 60% of its life and fade it out over the rest.
        e->sizeOverLife.keys = {{0, 1}, {1, 0.4f}};
        e->colorOverLife.keys = {{0, Color::White()}, {0.6f, Color::White()}, {1, Color(1, 1, 1, 0)}};
        e->drag = 2;
    }
    if (look.additive) e->blend = BlendMode::Additive;
    return e;
}

// How far below a tower's top the roof picture's eaves lie.
constexpr float kRoofEaves = 250;

// The pictures, flags and effects of a tower, wired to its Tower fields.
void DressTower(Tower& tower, GameObject& o, bool visit) {
    // Expects tower.tower to be set already, since both branches read it. The two points serve as
    // pivots and as anchors: a picture with pivot and anchor at the bottom stands on the tower's
    // foot.
    const Vec2 top(0.5f, 1), bottom(0.5f, 0);
    const Vec2 towerSize(360, 1200), flagSize(140, 180);
    if (visit) {
        // The stone body stops under the roof's eaves: the roof keeps its own shape at every tower height
        // and no stone shows above its slopes. The body becomes the picture the themes swap and the
        // conversion fades out.
        GameObject* body = o.CreateChild("Body");
        auto* rt = body->AddComponent<RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->pivot = bottom;
        // The anchors span the whole tower, so this is a difference to its size: full width and
        // 250 less height. The pivot at the bottom takes the loss from the top; a tower 1000 high
        // gets a body of 750.
        rt->sizeDelta = {0, -kRoofEaves};
        body->AddComponent<LayoutElement>()->ignoreLayout = true;
        auto* picture = body->AddComponent<Image>();
        picture->raycastTarget = false;
        // The root's own picture must be switched off before the field is pointed at the body;
        // afterwards the field no longer leads to it and the stone would still show behind the
        // roof.
        if (Image* own = tower.tower.Get()) own->SetEnabled(false);
        tower.tower = Ref<Image>(picture);
        tower.tower->sprite = Art("tower_body");
        tower.towerJapan = Art("tower_body_japan");
        tower.towerSea = Art("tower_body_sea");
        tower.towerHalloween = Art("tower_body_halloween");
        // Hangs from the tower's top edge and is 300 high, while the body ends 250 below that
        // edge, so the roof covers the top 50 units of the stone.
        tower.roof = Ref<Image>(AddPicture(o, "Roof", Art("roof"), {380, 300}, top, top, {0, 0}));
        tower.roofJapan = Art("roof_japan");
        tower.roofSea = Art("roof_sea");
        tower.roofHalloween = Art("roof_halloween");
    } else {
        // The home tower has no separate body or roof: its whole look is the one picture on the
        // tower object itself.
        tower.tower->sprite = Art("home");
        tower.towerJapan = Art("home_japan");
        tower.towerSea = Art("home_sea");
        tower.towerHalloween = Art("home_halloween");
    }
    // The themed room, frame and tower looks are kept as paths only; nothing is switched to a
    // theme while the tower is built.
    tower.roomJapan = Art("room_japan");
    tower.roomSea = Art("room_sea");
    tower.roomHalloween = Art("room_halloween");
    tower.frameJapan = Art("Slot1_japan");
    tower.frameSea = Art("Slot1_sea");
    tower.frameHalloween = Art("Slot1_halloween");
    // The home look, authored transparent: a conversion fades it in over the tower.
    tower.homeTower = Ref<Image>(AddPicture(o, "HomeTower", Art("home"), towerSize, bottom, bottom, {}, kTransparent));
    // These home looks stay active and are hidden by their alpha alone, unlike the themed flags
    // below, which are switched off as objects.
    tower.HomeTowerJapan =
        Ref<Image>(AddPicture(o, "HomeTowerJapan", Art("home_japan"), towerSize, bottom, bottom, {}, kTransparent));
    tower.HomeTowerSea =
        Ref<Image>(AddPicture(o, "HomeTowerSea", Art("home_sea"), towerSize, bottom, bottom, {}, kTransparent));
    tower.HomeTowerHalloween = Ref<Image>(
        AddPicture(o, "HomeTowerHalloween", Art("home_halloween"), towerSize, bottom, bottom, {}, kTransparent));
    // Flags have their pivot at the bottom and their anchor at the tower's top, so they stand on
    // the top edge and rise with it as the tower grows. A pair stands 110 to either side and 40
    // lower.
    const Vec2 flagAt(0, 0), leftFlag(-110, -40), rightFlag(110, -40);
    const std::string f = visit ? "flag" : "home_flag";
    tower.flag = Ref<GameObject>(&AddPicture(o, "Flag", Art(f), flagSize, bottom, top, flagAt)->gameObject());
    // Built inactive, so the plain flag is the one that shows at first. The fields hold the
    // objects and not their images, because a flag is switched as a whole.
    tower.flagJapans = {
        Ref<GameObject>(&AddPicture(o, "FlagJapan1", Art(visit ? "flag_japan_1" : "home_flag_japan_1"), flagSize,
                                    bottom, top, leftFlag, Color::White(), false)->gameObject()),
        Ref<GameObject>(&AddPicture(o, "FlagJapan2", Art(visit ? "flag_japan_2" : "home_flag_japan_2"), flagSize,
                                    bottom, top, rightFlag, Color::White(), false)->gameObject())};
    tower.flagSeas = {Ref<GameObject>(&AddPicture(o, "FlagSea", Art(visit ? "flag_sea" : "home_flag_sea"), flagSize,
                                                  bottom, top, flagAt, Color::White(), false)->gameObject())};
    tower.flagHalloweens = {Ref<GameObject>(&AddPicture(o, "FlagHalloween",
                                                        Art(visit ? "flag_halloween" : "home_flag_halloween"),
                                                        flagSize, bottom, top, flagAt, Color::White(), false)
                                                 ->gameObject())};
    // The home flags for a conversion are made for both kinds of tower and start transparent, like
    // the home look they belong to.
    tower.homeTowerFlag =
        Ref<Image>(AddPicture(o, "HomeTowerFlag", Art("home_flag"), flagSize, bottom, top, flagAt, kTransparent));
    tower.HomeTowerJapanFlags = {
        Ref<Image>(AddPicture(o, "HomeTowerJapanFlag1", Art("home_flag_japan_1"), flagSize, bottom, top, leftFlag,
                              kTransparent)),
        Ref<Image>(AddPicture(o, "HomeTowerJapanFlag2", Art("home_flag_japan_2"), flagSize, bottom, top, rightFlag,
                              kTransparent))};
    // Both effects are built silent and wait for a Play.
    tower.smoke = Ref<ParticleEmitter>(AddEffect(o, "Smoke", BurstEffect::TowerSmoke));
    tower.explosion = Ref<ParticleEmitter>(AddEffect(o, "Explosion", BurstEffect::TowerExplosion));
}

Tower* BuildTower(GameObject& o, bool visit, float x) {
    // Rooms stack from the top, under the roof; the tower stands on the ground and grows upwards.
    AddRect(o, {M::RoomMinWidth + 2 * M::TowerMargin, M::RoomHeight}, {0.5f, 0}, {0.5f, 0.5f})
        ->SetAnchoredPosition({x, M::GroundY});
    // This picture sits on the tower object itself; DressTower gives it a sprite for the home
    // tower and replaces it by a separate body for a visit tower.
    auto* picture = o.AddComponent<Image>();
    picture->raycastTarget = false;
    auto* layout = o.AddComponent<VerticalLayoutGroup>();
    layout->padding = {M::TowerMargin, M::TowerMargin, M::TowerTopMargin, M::TowerBottomMargin};
    layout->childAlignment = TextAnchor::UpperLeft;
    // Counts a room's scale in the space it takes, so that rooms close up around one that is
    // scaled down.
    layout->childScaleHeight = true;
    layout->childScaleWidth = true;
    auto* fitter = o.AddComponent<ContentSizeFitter>();
    // The fitter takes width and height from the layout's preferred size, so the size given to the
    // rect above is just a starting value.
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // The cast gives both branches of the choice a common type; VisitTower and HomeTower pointers
    // do not convert to each other.
    Tower* tower = visit ? static_cast<Tower*>(o.AddComponent<VisitTower>()) : o.AddComponent<HomeTower>();
    tower->fitter = Ref<ContentSizeFitter>(fitter);
    tower->tower = Ref<Image>(picture);
    tower->verticalLayoutGroup = Ref<VerticalLayoutGroup>(layout);
    // Has to come after the fields above, because dressing reads and may replace tower.tower.
    DressTower(*tower, o, visit);
    return tower;
}

// Adds the left and right padding of the tower's layout. The spacing of the towers in Instantiate
// relies on this matching the width the layout really gives.
float TowerWidth(float roomWidth) { return roomWidth + 2 * M::TowerMargin; }
}  // namespace

// Measures from the left wall to the spawn point, on to the first occupant, one spacing for each
// further occupant and a margin at the end. Three occupants add two spacings; none and one give
// the same width, as the count of gaps is held at zero or more.
float LevelLoader::RoomWidthFor(int occupants) {
    const float needed = M::SpawnX + M::FirstOccupantX + static_cast<float>(std::max(occupants - 1, 0)) * M::OccupantSpacing +
                         M::RoomEndMargin;
    return std::max(M::RoomMinWidth, needed);
}

// Builds an empty room: trigger box, pictures, highlight, floor and spawn point. visitLook changes
// the frame's tint and nothing else. The width must be above zero, since the pivot and the spawn
// anchor divide by it.
void LevelLoader::BuildRoom(GameObject& room, float width, bool visitLook) {
    // Pivot at the spawn point on the floor line: local x grows from the door.
    AddRect(room, {width, M::RoomHeight}, {M::SpawnX / width, 0}, {0.5f, 0.5f});
    auto* rt = room.AddComponent<RoomTower>();
    auto* box = room.AddComponent<BoxCollider2D>();
    // A trigger, so the hero can be carried into the room without bumping against it; the solid
    // part is the floor box further down.
    box->isTrigger = true;
    box->size = {width, M::RoomHeight};
    // The offset counts from the pivot at the spawn point, not from the left wall. With a width of
    // 400 and a SpawnX of 60, say, the centre lies at 140 and the box runs from -60 to 340, just
    // as the picture does.
    box->offset = {width * 0.5f - M::SpawnX, M::RoomHeight * 0.5f};
    room.layer = BoardLayers::Room;
    // The room's pictures ignore raycasts, so the room is hit through its trigger box instead.
    room.AddComponent<ColliderHitTarget>()->collider = Ref<Collider2D>(box);
    rt->boxCollider = Ref<BoxCollider2D>(box);

    // Ties a child's size to the room's, so the pictures need no width of their own.
    auto stretch = [](GameObject& o) {
        auto* r = o.AddComponent<RectTransform>();
        r->StretchToParent();
        return r;
    };
    // Siblings are drawn in the order they are created: the inside first, the frame over it, the
    // highlight over both. Changing the order of these blocks changes what covers what.
    GameObject* inside = room.CreateChild("Room");
    stretch(*inside);
    auto* insideImg = inside->AddComponent<Image>();
    insideImg->sprite = Art("room");
    insideImg->raycastTarget = false;

    GameObject* frame = room.CreateChild("Slot1");
    stretch(*frame);
    auto* frameImg = frame->AddComponent<Image>();
    frameImg->sprite = Art("Slot1");
    frameImg->color = visitLook ? kVisitFrame : Color::White();
    frameImg->raycastTarget = false;

    GameObject* highlight = room.CreateChild("Selected");
    stretch(*highlight);
    auto* highlightImg = highlight->AddComponent<Image>();
    highlightImg->sprite = Art("room_can_select");
    highlightImg->raycastTarget = false;
    // Hidden until the room is marked. The four sprites below are the looks the room can give it,
    // for allowed and refused, each with a safe variant.
    highlight->SetActive(false);
    rt->selectedObject = Ref<Image>(highlightImg);
    rt->canSelectSprite = Art("room_can_select");
    rt->cantSelectSprite = Art("room_cant_select");
    rt->canSelectSafeSprite = Art("room_can_select_safe");
    rt->cantSelectSafeSprite = Art("room_cant_select_safe");

    GameObject* floor = room.CreateChild("Floor");
    floor->tag = "Ground";
    floor->layer = BoardLayers::Ground;
    // Unlike the room's box this one is solid. It covers the same stretch from wall to wall and
    // reaches from the room's bottom edge up to FloorHeight, where the occupants stand.
    auto* floorBox = floor->AddComponent<BoxCollider2D>();
    floorBox->size = {width, M::FloorHeight};
    floorBox->offset = {width * 0.5f - M::SpawnX, M::FloorHeight * 0.5f};
    floorBox->friction = 0;
    rt->floor = Ref<Collider2D>(floorBox);

    GameObject* spawn = room.CreateChild("SpawnPoint");
    // Anchored at the room's pivot, so the room's local x = 0 is where he enters.
    auto* spawnRect = AddRect(*spawn, {10, 10}, {0.5f, 0.5f}, {M::SpawnX / width, 0});
    // Ten units above the floor's top, so that a hero set down here, whose pivot is at his feet,
    // does not start inside the solid floor.
    spawnRect->SetAnchoredPosition({0, M::FloorHeight + 10});
    rt->spawnPoint = Ref<RectTransform>(spawnRect);
}

// Turns an empty object into the hero: physics body and colliders, figure and power label on a
// canvas of their own, then the effects. The Player component is added early, but its references
// are filled in after the parts exist.
void LevelLoader::BuildHero(GameObject& hero, const LevelOccupant& occupant, float roomWidth,
                            const LevelLoaderOptions& options) {
    hero.layer = BoardLayers::Hero;
    hero.tag = "Player";
    auto* rect = hero.AddComponent<RectTransform>();
    rect->sizeDelta = {OccupantGeometry::BodyWidth, OccupantGeometry::BodyHeight};
    rect->pivot = {0.5f, 0};
    auto* player = hero.AddComponent<Player>();
    auto* body = hero.AddComponent<Rigidbody2D>();
    // Keeps him upright when he lands or is pushed; gravity alone then brings him down to the
    // floor.
    body->SetFreezeRotation(true);
    body->SetGravityScale(1);

    // Each box sits on its own child and repeats the hero's layer and tag, because a contact is
    // judged by the object that holds the collider. Without friction he does not stick to walls or
    // floor.
    auto collider = [&hero](const char* name, Vec2 size, Vec2 offset, bool trigger) {
        GameObject* o = hero.CreateChild(name);
        o->layer = BoardLayers::Hero;
        o->tag = "Player";
        auto* b = o->AddComponent<BoxCollider2D>();
        b->size = size;
        b->offset = offset;
        b->isTrigger = trigger;
        b->friction = 0;
        return b;
    };
    const HeroColliderData& boxes = ContentResources::Active().HeroColliders;
    auto* bodyBox = collider("Body", boxes.body.size, boxes.body.offset, false);
    auto* feet = collider("Feet", boxes.feet.size, boxes.feet.offset, false);
    // The search box spans the whole room, from where he enters.
    auto* search = collider("Search", {roomWidth, boxes.searchHeight},
                            {roomWidth * 0.5f - M::SpawnX, boxes.searchCenterY}, true);
    // The body box is the one to press, not the search box: that one fills the room's width and
    // would let a press far from him pick him up.
    hero.AddComponent<ColliderHitTarget>()->collider = Ref<Collider2D>(bodyBox);
    auto* finger = hero.AddComponent<FingerSelectable>();
    auto* drag = hero.AddComponent<PlayerDragTranslate>();
    drag->damping = -1;
    drag->inertia = 0;

    GameObject* canvasObj = hero.CreateChild("Canvas");
    AddRect(*canvasObj, {200, 250}, {0.5f, 0}, {0.5f, 0});
    auto* canvas = canvasObj->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    // Gives the figure and label a sorting order of their own, so they are drawn over the room
    // pictures wherever the hero hangs in the tree.
    canvas->overrideSorting = true;
    canvas->sortingOrder = 100;

    GameObject* figure = canvasObj->CreateChild("Figure");
    AddRect(*figure, {150, 150}, {0.5f, 0}, {0.5f, 0});
    auto* skel = figure->AddComponent<SkeletonGraphic>();
    skel->unitsPerSkeletonUnit = 100;
    // Without figures the component is still there, with skin and animation set but no data file,
    // so player->skeleton is set in both cases.
    if (options.figures) skel->skeletonDataFile = "skeletons/Hero.json";
    skel->initialSkinName = Data::CurrentSkinHero();
    skel->startingAnimation = "Idle";
    skel->startingLoop = true;
    // Carries the attack events the level file gives this occupant; it sits beside the skeleton,
    // and the player gets a reference to it below.
    auto* handle = figure->AddComponent<AttackEventHandle>();
    handle->onAttack = occupant.onAttackEvent;
    handle->endAttack = occupant.endAttackEvent;

    GameObject* labelObj = canvasObj->CreateChild("TxtDamage");
    AddRect(*labelObj, {200, 60}, {0.5f, 0.5f}, {0.5f, 0})->SetAnchoredPosition({0, OccupantGeometry::LabelY});
    auto* label = labelObj->AddComponent<Text>();
    label->fontSize = 44;
    label->outlineWidth = 3;
    label->color = Color::White();
    labelObj->AddComponent<PowerLabelSize>();

    player->SetDamage(occupant.power);
    // The colour is optional in the level; when it is absent the Player keeps its own default.
    if (occupant.bloodColor) player->ColorBlood = *occupant.bloodColor;
    player->EquipType = occupant.equip;
    player->skinLess = occupant.skinLess;
    player->skinWolfGhost = occupant.skinWolfGhost;
    player->SetTxtDamage(label);
    player->skeleton = Ref<SkeletonGraphic>(skel);
    player->rigid2D = Ref<Rigidbody2D>(body);
    player->coll2D = Ref<Collider2D>(bodyBox);
    player->groundCollider = Ref<Collider2D>(feet);
    player->searchTargetCollider = Ref<Collider2D>(search);
    player->fingerSelectable = Ref<FingerSelectable>(finger);
    player->dragTranslate = Ref<PlayerDragTranslate>(drag);
    player->searchTargetMark = BoardLayers::Search();
    player->attackHandle = Ref<AttackEventHandle>(handle);

    using B = BurstEffect;
    // These bursts are children of the hero, so they appear where he is and travel with him.
    player->effectFingerPress = Ref<ParticleEmitter>(AddEffect(hero, "EffectFingerPress", B::FingerPress));
    player->effectPickSword = Ref<ParticleEmitter>(AddEffect(hero, "EffectPickSword", B::PickSword));
    player->effectIncreaseDamge = Ref<ParticleEmitter>(AddEffect(hero, "EffectIncreaseDamage", B::IncreaseDamage));
    player->effectHit = Ref<ParticleEmitter>(AddEffect(hero, "EffectHit", B::Hit));
    player->effectHitKappa = Ref<ParticleEmitter>(AddEffect(hero, "EffectHitKappa", B::HitKappa));
    player->effectBomb = Ref<ParticleEmitter>(AddEffect(hero, "EffectBomb", B::Bomb));
    player->effectKillWolfGhost = Ref<ParticleEmitter>(AddEffect(hero, "EffectKillWolfGhost", B::KillWolfGhost));
    player->effectFadeIn = Ref<ParticleEmitter>(AddEffect(hero, "EffectFadeIn", B::FadeIn));
    player->effectFadeOut = Ref<ParticleEmitter>(AddEffect(hero, "EffectFadeOut", B::FadeOut));

    // Blood: the spray, with the splat and the drops under it so that one Play plays all three.
    using Look = OccupantEffects::Look;
    ParticleEmitter* blood = OccupantEffects::AddLive(hero, "EffectBlood", Look::Blood, {});
    blood->gameObject().AddComponent<LayoutElement>()->ignoreLayout = true;
    OccupantEffects::DrawOverOccupants(blood->gameObject());
    player->effectBlood = Ref<ParticleEmitter>(blood);
    player->effectBlood2 = Ref<ParticleEmitter>(OccupantEffects::AddLive(blood->gameObject(), "EffectBlood2", Look::BloodSplat, {}));
    player->effectBlood3 = Ref<ParticleEmitter>(OccupantEffects::AddLive(blood->gameObject(), "EffectBlood3", Look::BloodDrops, {}));
    // Switched on by hand so that the two are active whenever the spray above them is; an inactive
    // child would stay out of its Play.
    player->effectBlood2->gameObject().SetActive(true);
    player->effectBlood3->gameObject().SetActive(true);
    // The copies his strikes leave in his room: room units, so scale 1; drawn over the enemies they hit.
    auto strike = [](const std::string& name, Look look, bool selfRemoving) {
        // Gives a template and not a live effect: nothing shows in the room until a copy is made.
        return OccupantEffects::Template(name, look, {}, selfRemoving, 1, true);
    };
    // The last argument says whether a copy removes itself. The tornado and the four shots pass
    // false, so whoever spawns one of those also has to end it.
    player->effectHitWall = strike("EffectHitWall", Look::WallHit, true);
    player->effectThunder1 = strike("EffectThunder1", Look::Thunder1, true);
    player->effectThunder2 = strike("EffectThunder2", Look::Thunder2, true);
    player->effectTornado = strike("EffectTornado", Look::Tornado, false);
    player->effectHitEnemy = strike("EffectHitEnemy", Look::HitEnemy, true);
    player->effectFire = strike("EffectFire", Look::ShotFire, false);
    player->effectIce = strike("EffectIce", Look::ShotIce, false);
    player->effectElectric = strike("EffectElectric", Look::ShotElectric, false);
    player->effectPoison = strike("EffectPoison", Look::ShotPoison, false);
    // A picture in flight with its trail (left in the room, behind its tail).
    auto projectile = [](const std::string& name, const std::string& sprite, Vec2 size, bool spin, Look trail) {
        // The builder is stored in the prefab and runs after this function has returned, so it
        // captures by value; references to the sprite or size would dangle by then.
        return Prefab(name, [sprite, size, spin, trail](GameObject& o) {
            auto* rt = o.AddComponent<RectTransform>();
            rt->SetSize(size);
            o.AddComponent<LayoutElement>()->ignoreLayout = true;
            OccupantEffects::DrawOverOccupants(o);
            auto* img = o.AddComponent<Image>();
            img->sprite = sprite;
            img->raycastTarget = false;
            // Three full turns clockwise in one second (3 x 360 = 1080). The beyond-360 mode
            // matters, because the end angle equals the starting one and a shortest-way turn would
            // not move at all.
            if (spin) Tween::Rotate(&o, -1080, 1.0f, RotateMode::FastBeyond360);
            GameObject* tail = o.CreateChild("Trail");
            // For the arrow, 150 wide, the trail starts at -60, near its tail end at -75. A
            // spinning picture has its trail at the centre, since an offset point would circle
            // with the spin.
            tail->transform.SetLocalPosition({spin ? 0 : -size.x * 0.4f, 0, 0});
            auto* e = tail->AddComponent<ParticleEmitter>();
            OccupantEffects::Configure(*e, trail);
            // Set after Configure so that its settings cannot undo it: the trail has to start with
            // the projectile, as nothing here plays it later.
            e->playOnAwake = true;
        });
    };
    player->shuriken = projectile("Shuriken", "art/fx/shuriken.svg", {70, 70}, true, Look::ShurikenTrail);
    player->bow = projectile("Arrow", "art/fx/arrow.svg", {150, 38}, false, Look::ArrowTrail);
}

// A room of least width with the white home frame and no occupants. It opens its own build scope,
// because the builder runs apart from Instantiate. fileTower and fileRoom stay at their defaults,
// as such a room has no place in the level file.
Prefab LevelLoader::RoomTemplate(const LevelLoaderOptions&) {
    return Prefab("Room", [](GameObject& room) {
        World::BuildScope scope;
        BuildRoom(room, M::RoomMinWidth, false);
    });
}

// On success the map hangs under parent and error is empty; on failure the result is null and
// error names the source and the spot in the file.
LevelMap* LevelLoader::Instantiate(const LevelFile& level, GameObject* parent, std::string& error,
                                   const LevelLoaderOptions& options) {
    error.clear();
    const std::string source = level.source.empty() ? std::string("level") : level.source;
    // Checked before the first object is created, so this early return has nothing to tear down.
    if (level.visitTowers.empty()) {
        error = source + ": visitTowers: a level needs at least one visit tower";
        return nullptr;
    }
    GameObject* rootObj = nullptr;
    LevelMap* map = nullptr;
    {
        World::BuildScope scope;
        rootObj = GameObject::Create("LevelMap", parent);
        // The board is laid out in its own units and shrunk once, here at the root. If
        // UnitsPerWorld were 100, a picture 360 wide would measure 3.6 in the world.
        rootObj->transform.SetLocalScale({1 / M::UnitsPerWorld, 1 / M::UnitsPerWorld, 1});
        auto* canvas = rootObj->AddComponent<Canvas>();
        canvas->renderMode = RenderMode::WorldSpace;
        auto* rootRect = rootObj->AddComponent<RectTransform>();
        // With no size of its own the root is a single point, so tower positions count straight
        // from the map's origin.
        rootRect->sizeDelta = {0, 0};
        map = rootObj->AddComponent<LevelMap>();
        map->condition = level.condition;
        map->DurationMoveCamera = level.DurationMoveCamera;

        // Tower widths, then their centres: the home tower and the first visit tower meet around x = 0.
        std::vector<const LevelTower*> towers{&level.homeTower};
        // Index 0 is the home tower and visit tower n sits at n + 1. The level file counts the
        // home tower as -1, hence the shifts by one further down.
        for (auto& t : level.visitTowers) towers.push_back(&t);
        std::vector<float> roomWidths, centres;
        for (size_t i = 0; i < towers.size(); ++i) {
            // A tower has one width for its rooms, set by the fullest of them. The home tower
            // keeps the least width however many occupants it has.
            int most = 0;
            for (auto& r : towers[i]->rooms) most = std::max(most, static_cast<int>(r.occupants.size()));
            roomWidths.push_back(i == 0 ? M::RoomMinWidth : RoomWidthFor(most));
        }
        // x moves from centre to right edge and on to the next centre. With a home tower 300 wide,
        // a visit tower 500 wide and a gap of 100, the home centre is -200 and its right edge -50;
        // the visit centre is -50 + 100 + 250 = 300, which leaves the gap from -50 to 50.
        float x = -(TowerWidth(roomWidths[0]) * 0.5f + M::TowerGap * 0.5f);
        centres.push_back(x);
        x += TowerWidth(roomWidths[0]) * 0.5f;
        for (size_t i = 1; i < towers.size(); ++i) {
            x += M::TowerGap + TowerWidth(roomWidths[i]) * 0.5f;
            centres.push_back(x);
            x += TowerWidth(roomWidths[i]) * 0.5f;
        }

        // Objects by tower, room and occupant, in the file's order, so that a place in the file
        // can be turned back into its object when links are made.
        std::vector<std::vector<std::vector<GameObject*>>> built(towers.size());
        // Both outer loops test the error as well: the break in the occupant loop leaves just that
        // one, and these conditions end the rest.
        for (size_t ti = 0; ti < towers.size() && error.empty(); ++ti) {
            const bool visit = ti > 0;
            GameObject* towerObj = rootObj->CreateChild(visit ? "VisitTower" + std::to_string(ti - 1) : "HomeTower");
            BuildTower(*towerObj, visit, centres[ti]);
            built[ti].resize(towers[ti]->rooms.size());
            for (size_t ri = 0; ri < towers[ti]->rooms.size() && error.empty(); ++ri) {
                const LevelRoom& room = towers[ti]->rooms[ri];
                GameObject* roomObj = towerObj->CreateChild("Room" + std::to_string(ri));
                BuildRoom(*roomObj, roomWidths[ti], visit);
                if (auto* rt = roomObj->GetComponent<RoomTower>()) {
                    // Remembers where in the level file the room came from: -1 for the home tower,
                    // otherwise the index of the visit tower.
                    rt->fileTower = static_cast<int>(ti) - 1;
                    rt->fileRoom = static_cast<int>(ri);
                }
                for (size_t oi = 0; oi < room.occupants.size(); ++oi) {
                    const LevelOccupant& occ = room.occupants[oi];
                    GameObject* o = roomObj->CreateChild(std::string(ToString(occ.cls)));
                    o->transform.SetLocalPosition(
                        {M::FirstOccupantX + static_cast<float>(oi) * M::OccupantSpacing, M::FloorHeight, 0});
                    // Stored before the occupant is built and for the hero too, so that positions
                    // in the list match the file's indices.
                    built[ti][ri].push_back(o);
                    map->fileOccupants.push_back({OccupantPlace{static_cast<int32_t>(ti) - 1, static_cast<int32_t>(ri),
                                                                static_cast<int32_t>(oi)},
                                                   Ref<GameObject>(o)});
                    // The hero stands at the room's spawn point and not in the row. His index
                    // still counts, so an enemy listed after him keeps its own place and the slot
                    // he would have had stays free.
                    if (occ.cls == OccupantClass::Player) {
                        o->transform.SetLocalPosition({0, M::FloorHeight, 0});
                        BuildHero(*o, occ, roomWidths[ti], options);
                        continue;
                    }
                    OccupantOptions oo;
                    oo.figures = options.figures;
                    if (!AddOccupant(*o, occ, oo)) {
                        error = source + ": " + occ.path + ": cannot build a " + std::string(ToString(occ.cls));
                        break;
                    }
                }
            }
        }
        if (error.empty()) {
            // Finds the object for a place in the file, with tower -1 giving built[0] and tower 0
            // giving built[1]. Negative numbers are tested apart, since the cast to an unsigned
            // size would turn them into huge ones. A place outside the level gives null.
            auto objectAt = [&built](const OccupantPlace& p) -> GameObject* {
                const size_t ti = static_cast<size_t>(p.tower + 1);
                if (p.tower < -1 || ti >= built.size()) return nullptr;
                if (p.room < 0 || static_cast<size_t>(p.room) >= built[ti].size()) return nullptr;
                auto& room = built[ti][static_cast<size_t>(p.room)];
                if (p.occupant < 0 || static_cast<size_t>(p.occupant) >= room.size()) return nullptr;
                return room[static_cast<size_t>(p.occupant)];
            };
            std::string linkError;
            // Runs after the last room is built, because an occupant may refer to one that comes
            // later in the file. A sketch is linked as well, but a link that fails does not reject
            // it.
            if (!LinkOccupants(level, objectAt, linkError) && !options.sketch) error = source + ": " + linkError;
        }
        // Searches inactive objects too. A sketch may do without a hero, so that an unfinished
        // level can still be shown.
        if (error.empty() && !options.sketch && !rootObj->GetComponentInChildren<Player>(true))
            error = source + ": homeTower: the level has no Player";
    }
    // Reached after the build scope has closed. Destroying the root takes the towers, rooms and
    // occupants built so far with it.
    if (!error.empty()) {
        GameObject::DestroyImmediate(rootObj);
        return nullptr;
    }
    // Called once the tree is complete and the build scope has ended, so that it finds the towers
    // with their rooms in place.
    map->CollectTowers();
    return map;
}

}  // namespace lf
