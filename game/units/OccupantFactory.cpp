/*
 * Turns one occupant record of a level file into a working object: AddOccupant opens a build
 * scope, picks the enemy, princess or item builder by class, and that builder adds the class
 * component, its physics and its world canvas. The builders share small helpers, so a body, a
 * search collider, a figure or a label is made the same way for the kinds that use it. Special
 * parts such as fire or tentacles are attached after the common ones, because they hang on the
 * canvas the common step creates. LinkOccupants is a second pass, run when the objects exist,
 * since a teleport needs a pointer to one that may be built later.
 */
#include "game/units/OccupantFactory.h"
#include "game/units/PowerLabelSize.h"

#include <algorithm>
#include <type_traits>

#include "engine/anim/SkeletonComponent.h"
#include "engine/base/Log.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Data.h"
#include "game/board/LevelFile.h"
#include "game/units/AttackEventHandle.h"
#include "game/units/Enemies.h"
#include "game/units/GemHandles.h"
#include "game/units/Gems.h"
#include "game/units/ItemChest.h"
#include "game/units/ItemEquip.h"
#include "game/units/ItemLock.h"
#include "game/units/ItemTeleport.h"
#include "game/units/ItemTrap.h"
#include "game/units/OccupantEffects.h"
#include "game/units/Princess.h"

namespace lf {

namespace {

using G = OccupantGeometry;
using Fx = OccupantEffects::Look;

// The position is an offset from the parent's own origin, which for an occupant's canvas is the
// feet. The child is returned bare so that the caller can add the graphic it needs.
GameObject* UIChild(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
    GameObject* child = parent.CreateChild(name);
    auto* rect = child->AddComponent<RectTransform>();
    rect->SetSize(size);
    child->transform.SetLocalPosition(Vec3(position.x, position.y, 0));
    return child;
}

// The occupant's drawing layer; the board numbers its sorting order.
GameObject* AddCanvas(GameObject& object) {
    // With the body at 80 by 150 this makes a canvas of 160 by 225, centred on the occupant's
    // origin. Children are placed by local position, so they may stand outside this rectangle, as
    // a label at y = 175 does.
    GameObject* canvasObject = UIChild(object, "Canvas", Vec2(0, 0), Vec2(G::BodyWidth * 2, G::BodyHeight * 1.5f));
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    // Gives the canvas a sorting order of its own instead of its parent's; without it the number
    // the board assigns would have no effect.
    canvas->overrideSorting = true;
    return canvasObject;
}

// `y` is the centre of the label above the feet. At LabelY = 175 and a height of 50 it covers 150
// to 200, so it starts just where a body of 150 ends. The text stays unset here; the caller hands
// the label to the component that owns the power.
Text* AddLabel(GameObject& canvas, float y) {
    GameObject* label = UIChild(canvas, "TxtDamage", Vec2(0, y), Vec2(160, 50));
    auto* text = label->AddComponent<Text>();
    text->fontSize = 40;
    text->outlineWidth = 3;
    text->color = Color::White();
    text->outlineColor = Color(0.1f, 0.05f, 0.05f, 1);
    label->AddComponent<PowerLabelSize>();
    return text;
}

// `file` is a bare name: "Chest" with the default folder becomes "skeletons/Chest.json". An empty
// animation or skin name is passed on as it is.
SkeletonGraphic* AddFigure(GameObject& canvas, const std::string& file, const std::string& startAnimation,
                           const std::string& skin, const OccupantOptions& options) {
    GameObject* figureObject = UIChild(canvas, "Figure", Vec2(0, 0), Vec2(G::BodyWidth, G::BodyHeight));
    auto* figure = figureObject->AddComponent<SkeletonGraphic>();
    // With figures off just the data file is left out. The object, animation name and skin are
    // still set, so code that holds the figure pointer meets the same tree in both modes.
    if (options.figures) figure->skeletonDataFile = options.skeletonDir + file + ".json";
    figure->startingAnimation = startAnimation;
    figure->startingLoop = true;
    figure->initialSkinName = skin;
    return figure;
}

// The body is returned for classes that keep a pointer to it; several items ignore the result and
// just need the body to be there.
Rigidbody2D* AddBody(GameObject& object) {
    auto* body = object.AddComponent<Rigidbody2D>();
    // Occupants stand where the room puts them: nothing pushes or drops them.
    body->SetBodyType(RigidbodyType2D::Kinematic);
    body->SetGravityScale(0);
    body->SetFreezeRotation(true);
    return body;
}

// The collider the hero's search finds, on a child so that the collider's
// parent is the occupant itself.
BoxCollider2D* AddSearchCollider(GameObject& object, int layer, Vec2 size) {
    // Player::SearchingTarget measures its distance to the parent of the collider's object and
    // looks for the Unit or Item in the parents, so this child must sit directly under the
    // occupant.
    GameObject* body = object.CreateChild("Body");
    body->layer = layer;
    auto* box = body->AddComponent<BoxCollider2D>();
    box->size = size;
    // Raises the box by half its height so that it stands on the feet: a box 150 high is centred
    // at 75 and covers 0 to 150.
    box->offset = Vec2(0, size.y / 2);
    // As a trigger it does not block the hero physically. His search filter sets useTriggers,
    // without which he would not find it.
    box->isTrigger = true;
    return box;
}

// Common part of every enemy kind. `canvasOut` gives the canvas back to AddEnemyOf, which needs it
// as the parent of live effects. T must offer the fields and setters used here; `if constexpr`
// keeps the lines that suit one class out of the others.
template <class T>
T* AddEnemy(GameObject& object, const LevelOccupant& o, const OccupantOptions& options, GameObject*& canvasOut) {
    auto* enemy = object.AddComponent<T>();
    object.tag = "Enemy";
    enemy->SetDamage(o.power);
    // Without a colour in the level the component keeps its own ColorBlood, which the hero's blood
    // effect later reads.
    if (o.bloodColor) enemy->ColorBlood = *o.bloodColor;
    // The dragon head grows out of the wall: it has no body.
    if constexpr (!std::is_same_v<T, EnemyDragonHead>) enemy->rigid = AddBody(object);
    enemy->coll2D = AddSearchCollider(object, OccupantLayers::Unit, Vec2(G::BodyWidth, G::BodyHeight));
    GameObject* canvas = AddCanvas(object);
    canvasOut = canvas;
    // The kind's table entry supplies both the skeleton's file name and the idle animation, so a
    // new kind needs these two right before it can show a figure.
    const EnemyKindInfo& info = enemy->Info();
    std::string skin;
    if constexpr (std::is_same_v<T, EnemyMelee>) {
        // IsSword is compiled for EnemyMelee alone, so other classes need not have the field. The
        // same flag chooses the skin: true gives "Sword", false gives "Club"; other kinds pass an
        // empty skin.
        enemy->IsSword = o.isSword;
        skin = o.isSword ? "Sword" : "Club";
    }
    // The figure starts in the idle; only the dragon head starts it itself.
    const bool ownIdle = std::is_same_v<T, EnemyDragonHead>;
    SkeletonGraphic* figure = AddFigure(*canvas, std::string(ToString(info.kind)), ownIdle ? "" : info.idle, skin, options);
    enemy->skeleton = figure;
    // The handle must share the figure's object. It gets the level's own event names, so the
    // moment an attack counts can differ between occupants of one class.
    auto* handle = figure->gameObject().AddComponent<AttackEventHandle>();
    handle->onAttack = o.onAttackEvent;
    handle->endAttack = o.endAttackEvent;
    enemy->attackHandle = handle;
    enemy->SetTxtDamage(AddLabel(*canvas, G::LabelY));
    return enemy;
}

// Measured from the object the effect is placed on: 60 to the left and 100 up. Half a body is 40
// wide, so the point lies 20 beyond its left edge.
const Vec3 kMouth(-60, 100, 0);

// Maps the class to a template instance and then adds what that kind alone needs. `canvas` is null
// until AddEnemy fills it, so the extra parts have to follow that call.
Component* AddEnemyOf(GameObject& object, const LevelOccupant& o, const OccupantOptions& options) {
    GameObject* canvas = nullptr;
    switch (o.cls) {
        case OccupantClass::EnemyBear: return AddEnemy<EnemyBear>(object, o, options, canvas);
        case OccupantClass::EnemyBunyip: return AddEnemy<EnemyBunyip>(object, o, options, canvas);
        case OccupantClass::EnemyDemon: return AddEnemy<EnemyDemon>(object, o, options, canvas);
        case OccupantClass::EnemyDragon: {
            auto* e = AddEnemy<EnemyDragon>(object, o, options, canvas);
            e->fire = OccupantEffects::AddLive(*canvas, "Fire", Fx::Fire, kMouth);
            return e;
        }
        case OccupantClass::EnemyDragonGold: {
            auto* e = AddEnemy<EnemyDragonGold>(object, o, options, canvas);
            e->fire = OccupantEffects::AddLive(*canvas, "Fire", Fx::Fire, kMouth);
            return e;
        }
        case OccupantClass::EnemyDragonHead: {
            auto* e = AddEnemy<EnemyDragonHead>(object, o, options, canvas);
            e->fire = OccupantEffects::AddLive(*canvas, "Fire", Fx::Fire, kMouth);
            return e;
        }
        case OccupantClass::EnemyFire: return AddEnemy<EnemyFire>(object, o, options, canvas);
        case OccupantClass::EnemyGhost: {
            auto* e = AddEnemy<EnemyGhost>(object, o, options, canvas);
            e->fxDie = OccupantEffects::AddLive(*canvas, "FxDie", Fx::Smoke, Vec3(0, 70, 0));
            return e;
        }
        case OccupantClass::EnemyGoblin: return AddEnemy<EnemyGoblin>(object, o, options, canvas);
        case OccupantClass::EnemyHorn: return AddEnemy<EnemyHorn>(object, o, options, canvas);
        case OccupantClass::EnemyIceDragon: {
            auto* e = AddEnemy<EnemyIceDragon>(object, o, options, canvas);
            // Two templates at the default scale of 1, meant for copies inside a room. They are
            // not self-removing, so a copy stays until the code that made it takes it away.
            e->particleSystems = {OccupantEffects::Template("IceShards", Fx::Ice, kMouth, false),
                                  OccupantEffects::Template("IceGlow", Fx::IceGlow, kMouth, false)};
            return e;
        }
        case OccupantClass::EnemyJung: {
            auto* e = AddEnemy<EnemyJung>(object, o, options, canvas);
            // Scale 0.01 is for a copy made at the top of the scene. There 0.7 world units equal
            // 70 room units, the height the ghost's smoke has in its canvas.
            e->Fx = OccupantEffects::Template("JungFx", Fx::Leaves, Vec3(0, 0.7f, 0), true, 0.01f);
            return e;
        }
        case OccupantClass::EnemyKappa: return AddEnemy<EnemyKappa>(object, o, options, canvas);
        case OccupantClass::EnemyKraken: return AddEnemy<EnemyKraken>(object, o, options, canvas);
        case OccupantClass::EnemyKraken1: {
            auto* e = AddEnemy<EnemyKraken1>(object, o, options, canvas);
            // The row spans two body widths. With three tentacles the step is 160 / 2 = 80 and x
            // runs -80, 0, 80. With one, max(1, 0) avoids a division by zero and it stands at -80.
            // With none the loop does not run and Kraken0s gets no entry.
            for (int i = 0; i < o.tentacles; ++i) {
                // Decorations in a row below and behind the body.
                float x = -G::BodyWidth + static_cast<float>(i) * (2 * G::BodyWidth / std::max(1, o.tentacles - 1));
                GameObject* t = UIChild(*canvas, "Kraken0_" + std::to_string(i), Vec2(x, -10), Vec2(60, 120));
                // First among its siblings, the tentacle comes before "Figure" in drawing order
                // and so lies behind it. Each later tentacle also goes behind the ones made before
                // it.
                t->SetSiblingIndex(0);
                auto* figure = t->AddComponent<SkeletonGraphic>();
                // These figures do not go through AddFigure, so the `figures` switch has to be
                // honoured here as well.
                if (options.figures) figure->skeletonDataFile = options.skeletonDir + "Kraken0.json";
                figure->startingAnimation = "Idle";
                e->Kraken0s.emplace_back(t);
            }
            return e;
        }
        case OccupantClass::EnemyKraken2: return AddEnemy<EnemyKraken2>(object, o, options, canvas);
        case OccupantClass::EnemyKraken3: return AddEnemy<EnemyKraken3>(object, o, options, canvas);
        case OccupantClass::EnemyKraken4: return AddEnemy<EnemyKraken4>(object, o, options, canvas);
        case OccupantClass::EnemyKraken5: return AddEnemy<EnemyKraken5>(object, o, options, canvas);
        case OccupantClass::EnemyKraken6: return AddEnemy<EnemyKraken6>(object, o, options, canvas);
        case OccupantClass::EnemyMelee: return AddEnemy<EnemyMelee>(object, o, options, canvas);
        case OccupantClass::EnemyPoisonSnake: {
            auto* e = AddEnemy<EnemyPoisonSnake>(object, o, options, canvas);
            // The two effects differ in kind: Fx is one emitter that stays on the snake's canvas
            // and can be replayed, while Fx2 is a template whose copies play once and remove
            // themselves.
            e->Fx = OccupantEffects::AddLive(*canvas, "Fx", Fx::Poison, Vec3(-40, 60, 0));
            e->Fx2 = OccupantEffects::Template("PoisonHit", Fx::PoisonHit, Vec3(0, 0, 0), true);
            return e;
        }
        case OccupantClass::EnemyPoliceStick: return AddEnemy<EnemyPoliceStick>(object, o, options, canvas);
        case OccupantClass::EnemyRange: return AddEnemy<EnemyRange>(object, o, options, canvas);
        case OccupantClass::EnemySpider: {
            auto* e = AddEnemy<EnemySpider>(object, o, options, canvas);
            e->particle = OccupantEffects::AddLive(*canvas, "Web", Fx::Web, Vec3(-120, 80, 0));
            return e;
        }
        case OccupantClass::EnemySpider2: return AddEnemy<EnemySpider2>(object, o, options, canvas);
        case OccupantClass::EnemyUmibozu: {
            auto* e = AddEnemy<EnemyUmibozu>(object, o, options, canvas);
            // An empty child serves as a marked point, 40 left and 120 up, that moves with the
            // canvas. The templates below have scale 0.01, for copies placed in world units
            // outside it.
            GameObject* from = canvas->CreateChild("FxTransform");
            from->transform.SetLocalPosition(Vec3(-40, 120, 0));
            e->FxTransform = from;
            e->Fx = OccupantEffects::Template("WaterBall", Fx::WaterBall, Vec3(0, 0, 0), false, 0.01f);
            e->FxWater = OccupantEffects::Template("Splash", Fx::Splash, Vec3(0, 0, 0), true, 0.01f);
            return e;
        }
        case OccupantClass::EnemyWendigo: return AddEnemy<EnemyWendigo>(object, o, options, canvas);
        case OccupantClass::EnemyWolf: return AddEnemy<EnemyWolf>(object, o, options, canvas);
        case OccupantClass::EnemyWolfGhost: return AddEnemy<EnemyWolfGhost>(object, o, options, canvas);
        case OccupantClass::EnemyYeti: return AddEnemy<EnemyYeti>(object, o, options, canvas);
        // A class that counts as an enemy but has no case here ends as null, with nothing yet
        // added to the object, and AddOccupant logs it.
        default: return nullptr;
    }
}

// Built in the same order as an enemy, but without the "Enemy" tag and without an attack handle,
// as she does not strike.
Component* AddPrincess(GameObject& object, const LevelOccupant& o, const OccupantOptions& options) {
    auto* princess = object.AddComponent<Princess>();
    princess->SetDamage(o.power);
    if (o.bloodColor) princess->ColorBlood = *o.bloodColor;
    princess->rigid2D = AddBody(object);
    princess->coll2D = AddSearchCollider(object, OccupantLayers::Unit, Vec2(G::BodyWidth, G::BodyHeight));
    GameObject* canvas = AddCanvas(object);
    princess->canvas = canvas->GetComponent<Canvas>();
    // The skin is the player's current choice, not something the level sets. It can be assigned
    // after AddFigure because the figure does not wake until AddOccupant's build scope closes.
    std::string skin = Data::CurrentSkinPrincess();
    SkeletonGraphic* figure = AddFigure(*canvas, "Princess", "idle", "", options);
    figure->initialSkinName = skin;
    princess->skeleton = figure;
    // One lock sets LockObj, two or more also set LockObj2, and higher counts add nothing.
    // Player::SavePrincess asks for the key when LockObj is present, so at zero locks she can be
    // freed without one.
    if (o.locks >= 1) {
        GameObject* lock = UIChild(*canvas, "LockObj", Vec2(0, 80), Vec2(90, 90));
        auto* image = lock->AddComponent<Image>();
        image->sprite = "art/items/Lock.svg";
        image->preserveAspect = true;
        princess->SetLockObj(image);
    }
    if (o.locks >= 2) {
        GameObject* lock = UIChild(*canvas, "LockObj2", Vec2(30, 40), Vec2(70, 70));
        auto* image = lock->AddComponent<Image>();
        image->sprite = "art/items/Lock.svg";
        image->preserveAspect = true;
        princess->SetLockObj2(image);
    }
    princess->SetTxtDamage(AddLabel(*canvas, G::LabelY));
    return princess;
}

// `size` is the box the picture must fit in; with preserveAspect a narrow picture is not stretched
// to fill it.
Image* AddPicture(GameObject& canvas, const std::string& name, const std::string& sprite, Vec2 position, Vec2 size) {
    GameObject* picture = UIChild(canvas, name, position, size);
    auto* image = picture->AddComponent<Image>();
    image->sprite = sprite;
    image->preserveAspect = true;
    return image;
}

std::string ItemPicture(ItemType kind) { return "art/items/" + std::string(ToString(kind)) + ".svg"; }

// Kinds without a name of their own, BrokenBrick among them, share the wall skeleton, so the
// caller gets a usable file name for any kind.
const char* TrapSkeleton(ItemType kind) {
    switch (kind) {
        case ItemType::Trap: return "TrapSpike";
        case ItemType::Bow: return "TrapBow";
        case ItemType::Bomb: return "TrapBomb";
        default: return "TrapWall";
    }
}

// Each item class gets a body and a collider on the item layer, but the rest varies: a power label
// goes to equipment and traps alone. A class with no case returns null.
Component* AddItem(GameObject& object, const LevelOccupant& o, const OccupantOptions& options) {
    const Vec2 itemBox(G::ItemSize, G::ItemSize);
    switch (o.cls) {
        case OccupantClass::ItemEquip: {
            auto* item = object.AddComponent<ItemEquip>();
            item->EquipType = o.equip;
            item->damage = o.power;
            item->itemSwordSkin = o.skin;
            AddBody(object);
            AddSearchCollider(object, OccupantLayers::Item, itemBox);
            GameObject* canvas = AddCanvas(object);
            // The picture's centre is at 10 + 125 / 2 = 72.5, so it covers 10 to 135 and stays
            // below the label, which begins at 150.
            item->render = AddPicture(*canvas, "Render", ItemPicture(o.equip), Vec2(0, G::ItemPictureY),
                                      Vec2(G::ItemPictureSize, G::ItemPictureSize));
            item->txtDamage = AddLabel(*canvas, G::LabelY);
            return item;
        }
        case OccupantClass::ItemTrap: {
            auto* trap = object.AddComponent<ItemTrap>();
            trap->EquipType = o.equip;
            trap->damage = o.power;
            AddBody(object);
            AddSearchCollider(object, OccupantLayers::Item, itemBox);
            GameObject* canvas = AddCanvas(object);
            trap->skeleton = AddFigure(*canvas, TrapSkeleton(o.equip), "Idle", "", options);
            // Other trap kinds leave `particle` as the component set it, so code that uses it has
            // to expect no effect.
            if (o.equip == ItemType::Bomb)
                trap->particle = OccupantEffects::Template("Explosion", Fx::Explosion, Vec3(0, 0, 0), true);
            trap->txtDamage = AddLabel(*canvas, G::LabelY);
            return trap;
        }
        case OccupantClass::ItemChest: {
            auto* chest = object.AddComponent<ItemChest>();
            chest->rigid = AddBody(object);
            chest->coll2D = AddSearchCollider(object, OccupantLayers::Item, Vec2(G::ItemSize * 1.2f, G::ItemSize));
            GameObject* canvas = AddCanvas(object);
            chest->skeleton = AddFigure(*canvas, "Chest", "Idle", "", options);
            return chest;
        }
        case OccupantClass::ItemLock: {
            auto* lock = object.AddComponent<ItemLock>();
            AddBody(object);
            AddSearchCollider(object, OccupantLayers::Item, itemBox);
            GameObject* canvas = AddCanvas(object);
            lock->skeleton = AddFigure(*canvas, "Lock", "Idle", "", options);
            // The resting place is a child of the lock itself, 60 above its feet, so it follows
            // the lock. The hero's key flies to the point the lock reports through LockPosition().
            GameObject* rest = object.CreateChild("LockPosition");
            rest->transform.SetLocalPosition(Vec3(0, 60, 0));
            lock->lockPosition = rest;
            return lock;
        }
        case OccupantClass::ItemTeleport: {
            auto* teleport = object.AddComponent<ItemTeleport>();
            AddBody(object);
            // Box and picture are both 100 by 140. The collider is raised by 70 and the picture is
            // centred at 70, so what is seen and what can be reached coincide.
            AddSearchCollider(object, OccupantLayers::Item, Vec2(G::ItemSize, G::ItemSize * 1.4f));
            GameObject* canvas = AddCanvas(object);
            // A group on the canvas acts on everything below it, so the teleport can be faded as
            // one piece.
            teleport->canvasGroup = canvas->AddComponent<CanvasGroup>();
            AddPicture(*canvas, "Render", "art/items/Teleport.svg", Vec2(0, 70), Vec2(G::ItemSize, G::ItemSize * 1.4f));
            return teleport;
        }
        case OccupantClass::GemHandles: {
            auto* pile = object.AddComponent<GemHandles>();
            pile->duration = o.duration;
            pile->durationIncreasePerGem = o.durationIncreasePerGem;
            static const char* kLooks[] = {"gem_gold", "gem_ruby", "gem_emerald", "gem_sapphire", "gem_amethyst"};
            // Gem 7 is an example: the first row takes five, leaving place 2 in row 1 of width 4.
            // Its x is (2 - 1.5) * 24 = 12 and its y is 12 + 18 = 30. The `width > 1` test ends
            // the loop at the top of the heap.
            for (int i = 0; i < o.gems; ++i) {
                // A heap: rows of up to five gems, each row narrower and higher.
                int row = 0, inRow = i, width = 5;
                while (inRow >= width && width > 1) {
                    inRow -= width;
                    ++row;
                    --width;
                }
                GameObject* gemObject = object.CreateChild("Gem" + std::to_string(i));
                // Here the collider sits on the gem itself, with no "Body" child. Its parent is
                // then the pile, so the hero's search measures to the pile and finds the
                // GemHandles above the gem.
                gemObject->layer = OccupantLayers::Item;
                gemObject->transform.SetLocalPosition(
                    Vec3((static_cast<float>(inRow) - (width - 1) / 2.f) * 24, 12 + row * 18.f, 0));
                gemObject->AddComponent<Gems>();
                AddBody(*gemObject);
                auto* circle = gemObject->AddComponent<CircleCollider2D>();
                circle->radius = 14;
                circle->isTrigger = true;
                GameObject* canvas = AddCanvas(*gemObject);
                // The five looks repeat in order, so gem 5 is gold again. Each gem has its own
                // canvas and can therefore be sorted apart from its neighbours.
                AddPicture(*canvas, "Render", std::string("art/items/") + kLooks[i % 5] + ".svg", Vec2(0, 0),
                           Vec2(36, 36));
                pile->gems.emplace_back(gemObject->GetComponent<Gems>());
            }
            return pile;
        }
        default: return nullptr;
    }
}

}  // namespace

// Null has two meanings here: for Player it is expected and silent, for other classes it is a
// failure that has been logged.
Component* AddOccupant(GameObject& object, const LevelOccupant& occupant, const OccupantOptions& options) {
    // Must be opened before the first AddComponent and live until the return: the builders set
    // many fields after adding a component, and waking it earlier would run it half filled.
    World::BuildScope scope;
    Component* made = nullptr;
    if (occupant.cls == OccupantClass::Player) return nullptr;
    if (occupant.cls == OccupantClass::Princess)
        made = AddPrincess(object, occupant, options);
    else if (IsEnemyClass(occupant.cls))
        made = AddEnemyOf(object, occupant, options);
    else if (IsItemClass(occupant.cls))
        made = AddItem(object, occupant, options);
    if (!made) Log::Error("occupant " + occupant.path + ": no component for class " + std::string(ToString(occupant.cls)));
    return made;
}

// Visits the visit towers' rooms and stops at the first bad pair. Teleports linked before that
// keep their link, so a caller should treat false as a failed level, not as a partial success.
bool LinkOccupants(const LevelFile& level, const std::function<GameObject*(const OccupantPlace&)>& objectAt,
                   std::string& error) {
    // A missing callback, a missing object and an object without an ItemTeleport all come out as
    // null, so one test below covers them.
    auto teleportAt = [&](const OccupantPlace& p) -> ItemTeleport* {
        GameObject* o = objectAt ? objectAt(p) : nullptr;
        return o ? o->GetComponent<ItemTeleport>() : nullptr;
    };
    for (int32_t t = 0; t < static_cast<int32_t>(level.visitTowers.size()); ++t) {
        const auto& rooms = level.visitTowers[static_cast<size_t>(t)].rooms;
        for (int32_t r = 0; r < static_cast<int32_t>(rooms.size()); ++r) {
            const auto& occupants = rooms[static_cast<size_t>(r)].occupants;
            for (int32_t i = 0; i < static_cast<int32_t>(occupants.size()); ++i) {
                const LevelOccupant& o = occupants[static_cast<size_t>(i)];
                if (o.cls != OccupantClass::ItemTeleport) continue;
                ItemTeleport* self = teleportAt({t, r, i});
                ItemTeleport* other = teleportAt({o.pairTower, o.pairRoom, o.pairOccupant});
                // Comparing the two ends also rejects a teleport that names itself, which would
                // send the hero back to where he stands.
                if (!self || !other || self == other) {
                    error = level.source + ": " + o.path + ": teleport pair '" + o.pair + "' has no other end";
                    return false;
                }
                // Sets this end alone. The other end is linked when the loop reaches it, by the
                // pair its own entry names.
                self->itemTeleport = other;
            }
        }
    }
    return true;
}

}  // namespace lf
