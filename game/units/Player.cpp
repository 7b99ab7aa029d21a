/*
 * Drives the hero through a level as a machine of turns: the player drags him to a room, he lands,
 * searches it, and then fights, rescues or uses what is nearest until nothing is left and the drag
 * turn returns. Update starts searches, while animation events, tweens and delays carry a turn
 * onward, so `turn` is what keeps two actions from overlapping. A fight is decided when it begins
 * and only shown afterwards; `_flagAttack` and `hasBloodEnemy` carry that result to the later
 * callbacks. Delayed steps hold Ref handles and test them again, because the hero, target or room
 * may be gone by then. The last part chooses animations and weapon effects.
 */
#include "game/units/Player.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/input/FingerSelectable.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/BoardRules.h"
#include "game/core/Data.h"
#include "game/core/SoundController.h"
#include "game/core/Util.h"
#include "game/core/Vibration.h"
#include "game/units/ILevelPlay.h"
#include "game/units/HomeTower.h"
#include "game/units/LevelMap.h"
#include "game/units/RoomTower.h"
#include "game/units/VisitTower.h"
#include "game/units/AttackEventHandle.h"
#include "game/units/Item.h"
#include "game/units/ItemEquip.h"
#include "game/units/ItemLock.h"
#include "game/units/OccupantFactory.h"
#include "game/units/PlayerDragTranslate.h"
#include "game/units/Princess.h"

namespace lf {

namespace {
// Silent when no sound controller exists, so play code can call it without a check.
void Sound(SoundType t) {
    if (SoundController* sc = SoundController::Instance()) sc->PlayOnce(t);
}
// Without a running level this is None, which the pointer handlers treat as not playing.
EGameState GameStateNow() {
    ILevelPlay* gc = ILevelPlay::Current();
    return gc ? gc->CurrentGameState() : EGameState::None;
}
template <class T>
T* InParents(Collider2D* c) {
    return c ? c->gameObject().GetComponentInParent<T>() : nullptr;
}
IUnit* UnitOn(Collider2D* c) { return InParents<IUnit>(c); }
bool IsClass(const IUnit* u, OccupantClass c) { return u && u->Class() == c; }
// The upper bound of Range is exclusive for integers, so three options give index 0, 1 or 2.
template <class T, size_t N>
const T& Pick(const T (&options)[N]) {
    return options[static_cast<size_t>(Random::Range(0, static_cast<int>(N)))];
}
// World position of a label (its rectangle's centre).
Vec3 LabelPosition(Text* label) { return label->transform().position(); }
}  // namespace

// --- lifecycle --------------------------------------------------------------

void Player::Start() {
    // The base class starts first; the callbacks are then wired before the first drag turn opens,
    // so no drag or attack event can arrive without a receiver.
    Unit::Start();
    Ref<Player> self(this);
    if (PlayerDragTranslate* drag = dragTranslate.Get())
        drag->valiateAction = [self] {
            if (Player* p = self.Get()) p->ValidateChooseRoom();
        };
    // These two events move a fight along: the first marks the moment the blow counts, the second
    // the end of the swing. If an attack animation lacks the end event, the turn stays at
    // Attacking.
    if (AttackEventHandle* h = attackHandle.Get())
        h->Initialize(
            [self] {
                if (Player* p = self.Get()) p->OnAttackByEvent();
            },
            [self] {
                if (Player* p = self.Get()) p->OnEndAttackByEvent();
            });
    // Records the starting room and position before dragging is allowed, since a refused drop
    // sends him back to exactly these values.
    UpdateDefault();
    StartDragTurn();
}

// The countdown and the search for the next target run from here. Outside play, an idle or
// dragging hero is frozen, but a fight or a walk that has begun may still finish.
void Player::Update() {
    ILevelPlay* gc = ILevelPlay::Current();
    const EGameState gs = gc ? gc->CurrentGameState() : EGameState::None;
    // Actions already under way go on after play has stopped.
    if (gs != EGameState::Playing && (turn == ETurn::None || turn == ETurn::Drag)) return;
    if (state == EUnitState::Invalid) return;
    // Clamped to exactly zero, because this method, Fight and Rescue compare the countdown with
    // zero. During onboarding it still runs down, but no search starts from here.
    _countdownAttack = std::max(0.0f, _countdownAttack - Time::deltaTime());
    if (_countdownAttack == 0 && !(gc && gc->Onboarding())) SearchingTarget();
}

// --- small helpers ------------------------------------------------------------

LevelMap* Player::Map() const {
    // Prefers the map he stands in and falls back on the level's board when he is not parented
    // under one. Callers have to expect null.
    if (LevelMap* m = gameObject().GetComponentInParent<LevelMap>()) return m;
    ILevelPlay* gc = ILevelPlay::Current();
    return gc ? gc->BoardMap() : nullptr;
}

void Player::Delay(float seconds, std::function<void()> fn) {
    // Bound to this component: nothing runs after the board is gone.
    Tween::Delay(Handle(), seconds, std::move(fn));
}

// The name is kept even without a skeleton, because FollowUps later picks effects by the animation
// that was chosen.
void Player::Play(const std::string& name, bool loop) {
    _animation = name;
    if (SkeletonGraphic* s = skeleton.Get()) Util::Play(s, name, loop);
}

// The object is activated before playing, since live effects are kept hidden until they are
// needed.
void Player::PlayEffect(ParticleEmitter* effect) {
    if (!effect) return;
    effect->gameObject().SetActive(true);
    effect->Play();
}

RoomTower* Player::ParentRoom() const { return _parentRoom.Get(); }
RoomTower* Player::DefaultRoom() const { return _defaultRoom.Get(); }
// The target is stored as a Component handle, so it is cast back here; null means either that no
// item was chosen or that it has been destroyed.
Item* Player::ItemTarget() const { return dynamic_cast<Item*>(_itemTarget.Get()); }
SkeletonComponent* Player::Skeleton() const { return skeleton.Get(); }

void Player::SetParentRoom(RoomTower* room) { _parentRoom = Ref<RoomTower>(room); }

// Must run after a change of parent or position that is meant to last. ResetPlayerState returns
// him to what was last recorded here.
void Player::UpdateDefault() {
    _defaultPosition = transform().localPosition();
    GameObject* parent = gameObject().parent();
    _defaultRoom = Ref<RoomTower>(parent ? parent->GetComponentInParent<RoomTower>() : nullptr);
}

// --- turns --------------------------------------------------------------------

void Player::StartDragTurn() {
    // Opens the turn in which the pointer handlers accept him. The countdown is wound up again, so
    // a search that follows a very quick drop still waits for the rest of it.
    turn = ETurn::Drag;
    _countdownAttack = countdownAttack;
    if (ILevelPlay* gc = ILevelPlay::Current()) gc->LessonDragTurn();
    // The room he stands in no longer takes pointer events (it stays so).
    if (RoomTower* room = _parentRoom.Get())
        if (BoxCollider2D* box = room->boxCollider.Get()) box->SetEnabled(false);
}

void Player::StartSearchingTurn() { turn = ETurn::Searching; }

// Used after an item is done with. The tower is swapped here as well, because taking the last item
// can clear a tower without any fight, and AttackByEvent would then not run.
void Player::StartSerching() {
    turn = ETurn::Searching;
    PlayIdle(false);
    LevelMap* map = Map();
    VisitTower* visit = map ? map->visitTower() : nullptr;
    if (visit && visit->IsClearTower() && map->hasNewVisitTower()) map->ChangeToNewVisitTower();
}

// --- drag -----------------------------------------------------------------------

void Player::OnPointerDown(const PointerEventData& e) {
    // A press counts only in his drag turn. This keeps a finger from lifting him out of a fight, a
    // walk or an item in use.
    if (GameStateNow() != EGameState::Playing || turn != ETurn::Drag) return;
    PlayEffect(effectFingerPress.Get());
    Sound(SoundType::HeroDrag);
    _isMouseUpDragDetected = false;
    // Remembered so that CheckCorrectArea follows this finger when several touch the screen.
    _pointerId = e.pointerId;
    OnSelected();
    if (FingerSelectable* f = fingerSelectable.Get()) f->Select(e.pointerId);
}

// Takes him out of the physics while he is carried: without gravity he does not fall from the
// finger, and with his three colliders off he neither bumps into rooms nor starts a landing.
// OnDeSelected must follow to undo it.
void Player::OnSelected() {
    if (Rigidbody2D* b = rigid2D.Get()) {
        b->SetGravityScale(0);
        b->SetVelocity({0, 0});
    }
    for (Collider2D* c : {coll2D.Get(), groundCollider.Get(), searchTargetCollider.Get()})
        if (c) c->SetEnabled(false);
    if (ILevelPlay* gc = ILevelPlay::Current()) gc->SetSlicerActive(true);
}

void Player::OnDeSelected() {
    // However the drag ends, its highlight goes with it.
    _dragHighlight = -1;
    if (LevelMap* map = Map()) map->ResetSelectVisitTower();
    // With gravity and colliders back he drops to the floor. After an accepted move that contact
    // is what starts the search.
    if (Rigidbody2D* b = rigid2D.Get()) b->SetGravityScale(1);
    for (Collider2D* c : {coll2D.Get(), groundCollider.Get(), searchTargetCollider.Get()})
        if (c) c->SetEnabled(true);
    if (ILevelPlay* gc = ILevelPlay::Current()) gc->SetSlicerActive(false);
}

// Finds the first room of the visited tower under the finger. `over` is that room and `ok` says
// whether it takes him, so a refusing room can still be highlighted. With no room under the
// finger, callers read a negative `over`.
Player::AreaCheck Player::CheckCorrectArea() const {
    LevelMap* map = Map();
    VisitTower* visit = map ? map->visitTower() : nullptr;
    InputSystem* input = InputSystem::Current();
    if (!visit || !input) return {};
    const Vec2 pointer = input->PointerPosition(_pointerId);
    const Camera* cam = Camera::main();
    for (size_t i = 0; i < visit->slots.size(); ++i) {
        RoomTower* room = visit->slots[i].Get();
        RectTransform* rt = room ? room->rectTransform() : nullptr;
        if (!rt || !Util::Contains(*rt, pointer, cam)) continue;
        // A room is accepted while IsRoomHaveUnitNotInvalid() holds. Otherwise the room is
        // reported as touched but refused, with `ok` false and `over` set.
        if (room->IsRoomHaveUnitNotInvalid()) return {true, static_cast<int>(i), static_cast<int>(i)};
        return {false, 0, static_cast<int>(i)};
    }
    return {};
}

// Called while he is dragged. Room and verdict are packed into one number, so room 2 gives 5 when
// accepted and 4 when refused, and no room gives -1. The highlight is redrawn when that number
// changes, not on each movement.
void Player::ValidateChooseRoom() {
    AreaCheck area = CheckCorrectArea();
    LevelMap* map = Map();
    if (!map) return;
    // The room under a dragged hero lights green when it takes the drop and
    // shows the refusal look when it would send him back.
    const int key = area.over < 0 ? -1 : area.over * 2 + (area.ok ? 1 : 0);
    _dragValidateRoomFlag = area.ok;
    if (key == _dragHighlight) return;
    _dragHighlight = key;
    // The old highlight is cleared first; otherwise the room the finger has just left would stay
    // lit next to the new one.
    map->ResetSelectVisitTower();
    if (area.over < 0) return;
    if (VisitTower* visit = map->visitTower())
        if (RoomTower* room = visit->slots[static_cast<size_t>(area.over)].Get())
            room->UpdateStatusSelectRoom(true, area.ok);
}

// Three endings: an accepted drop moves him, a refused drop puts him back, and a press without
// dragging merely releases him. In the last two `turn` stays at Drag, so he can be picked up again
// at once.
void Player::OnPointerUp(const PointerEventData&) {
    if (GameStateNow() != EGameState::Playing || turn != ETurn::Drag) return;
    Sound(SoundType::HeroDrop);
    PlayerDragTranslate* drag = dragTranslate.Get();
    if (drag && drag->DragTranslateFlag) {
        drag->DragTranslateFlag = false;
        _dragValidateRoomFlag = false;
        _dragHighlight = -1;
        LevelMap* map = Map();
        if (map) map->ResetSelectVisitTower();
        // The room is tested anew at the release point, so the result does not depend on the last
        // highlight.
        AreaCheck area = CheckCorrectArea();
        VisitTower* visit = map ? map->visitTower() : nullptr;
        if (area.ok && visit) {
            // MoveToSlot restores the physics and releases the finger itself, hence the early
            // return. The turn is None until he touches the floor, so he cannot be dragged while
            // falling.
            MoveToSlot(visit->slots[static_cast<size_t>(area.index)].Get());
            turn = ETurn::None;
            return;
        }
        _isMouseUpDragDetected = false;
        ResetPlayerState();
    } else {
        _isMouseUpDragDetected = false;
    }
    OnDeSelected();
    if (FingerSelectable* f = fingerSelectable.Get()) f->Deselect();
}

// The parent is restored before the position, because the saved position is local to that room.
// Clearing the velocity keeps him from carrying the speed of the drag into his old place.
void Player::ResetPlayerState() {
    if (RoomTower* room = _defaultRoom.Get()) gameObject().SetParent(&room->gameObject(), false);
    transform().SetLocalPosition(_defaultPosition);
    if (PlayerDragTranslate* drag = dragTranslate.Get()) drag->Stop();
    if (Rigidbody2D* b = rigid2D.Get()) b->SetVelocity({0, 0});
}

// Moves him without a drag. Leaving the Drag turn at once refuses a second call or a press during
// the half second of fading.
void Player::FlashToSlot(RoomTower* room) {
    if (turn != ETurn::Drag || !room) return;
    turn = ETurn::None;
    PlayEffect(effectFadeIn.Get());
    Play("FadeOut", false);
    Ref<RoomTower> target(room);
    Ref<Player> self(this);
    Delay(0.5f, [self, target] {
        Player* p = self.Get();
        RoomTower* r = target.Get();
        if (!p || !r) return;
        // The move happens between "FadeOut" and "FadeIn", so the jump from one room to the other
        // is not seen as movement.
        p->MoveToSlot(r);
        p->PlayEffect(p->effectFadeOut.Get());
        p->Play("FadeIn", false);
    });
}

// The one way into a new room, for drops and flashes alike. It re-parents him, may remove the room
// he left, and arms the landing that starts the search.
void Player::MoveToSlot(RoomTower* room) {
    if (!room) return;
    _parentRoom = Ref<RoomTower>(room);
    LevelMap* map = Map();
    VisitTower* visit = map ? map->visitTower() : nullptr;
    HomeTower* home = map ? map->homeTower.Get() : nullptr;

    // His old room is read from his present parent, so this has to come before SetParent below.
    GameObject* parent = gameObject().parent();
    RoomTower* old = parent ? parent->GetComponentInParent<RoomTower>() : nullptr;
    bool tearDown = false;
    if (old && old != room && visit) {
        const bool inVisit = std::any_of(visit->slots.begin(), visit->slots.end(),
                                         [old](const Ref<RoomTower>& r) { return r.Get() == old; });
        // The room he leaves is removed only if it belongs to the visited tower and holds no
        // enemy, item or princess. A room of the home tower fails the first test and stays.
        tearDown = inVisit && old->IsClearEnemyInRoom() && !old->IsContaintItem() && !old->IsContaintPrincess();
    }

    gameObject().SetParent(&room->gameObject(), false);
    // A room without a spawn point receives him at its own origin.
    Vec3 spawn = room->spawnPoint ? room->spawnPoint->transform().localPosition() : Vec3{};
    transform().SetLocalPosition(spawn);
    if (PlayerDragTranslate* drag = dragTranslate.Get()) drag->Stop();
    if (Rigidbody2D* b = rigid2D.Get()) b->SetVelocity({0, 0});
    // The new room becomes the place he returns to when a later drag is refused.
    UpdateDefault();

    // Done after he has been moved out, so he is no longer a child of the room being removed. The
    // tower he visits loses a slot and his home gains one; both are refreshed afterwards.
    if (tearDown) {
        visit->RemoveSlot(old, nullptr, 0.5f);
        if (home) home->AddSlot();
    }
    if (visit) visit->RefreshRoom();
    if (home) home->RefreshRoom();

    OnDeSelected();
    if (FingerSelectable* f = fingerSelectable.Get()) f->Deselect();
    // Arms OnCollisionEnter2D. It is set last, after the physics is back on, so that the next
    // touch of this room's floor counts as the landing.
    _isMouseUpDragDetected = true;
    if (ILevelPlay* gc = ILevelPlay::Current()) gc->LessonLanded();
}

// Contacts with anything but the floor of the room he was sent to are ignored, so brushing a wall
// or another floor on the way down does not begin the search.
void Player::OnCollisionEnter2D(const Collision2D& collision) {
    if (!_isMouseUpDragDetected) return;
    RoomTower* room = _parentRoom.Get();
    if (!room || !collision.collider || collision.collider != room->floor.Get()) return;
    // Landed: one search per landing.
    _isMouseUpDragDetected = false;
    turn = ETurn::Searching;
}

// --- search -------------------------------------------------------------------------

void Player::FitSearchArea() {
    // The search area spans his room from wall to wall, at his height, wherever he stands in it.
    auto* box = dynamic_cast<BoxCollider2D*>(searchTargetCollider.Get());
    // Room and hero share one local space here, as he is a direct child of the room. Without a box
    // collider or a rectangle on the parent, the search area keeps its size.
    GameObject* parent = gameObject().parent();
    RectTransform* rt = parent ? parent->GetComponent<RectTransform>() : nullptr;
    if (!box || !rt) return;
    const Rect r = rt->rect();
    const Vec3 local = transform().localPosition();
    box->size.x = r.width;
    // Cancels his own position so that the box stays centred on the room. With a rectangle from
    // -150 to 150 and the hero at 60, the offset is -60 and the box still covers the whole width.
    box->offset.x = (r.x + r.width * 0.5f) - local.x;
}

// Picks the nearest usable occupant and starts the matching action. Each action leaves the
// Searching turn once it begins; where nothing begins, the turn stays and a later frame tries
// again.
void Player::SearchingTarget() {
    if (turn != ETurn::Searching) return;
    Collider2D* search = searchTargetCollider.Get();
    if (!search) return;
    FitSearchArea();

    _cachedSearchCollider.clear();
    ContactFilter2D filter;
    filter.layerMask = searchTargetMark;
    filter.useTriggers = true;
    search->OverlapCollider(filter, _cachedSearchCollider);
    // The overlap also reports floors and his own colliders. If they stayed in the list, an empty
    // room would not look empty and he would not get his drag turn back.
    std::erase_if(_cachedSearchCollider, [this](Collider2D* c) {
        return c->gameObject().tag == "Ground" || c == coll2D.Get() || c == groundCollider.Get();
    });
    if (_cachedSearchCollider.empty()) {
        StartDragTurn();
        return;
    }

    const float myX = transform().position().x;
    // Also a limit in world units: something 1000 or more away does not qualify.
    float best = 1000;
    size_t index = 0;
    bool qualified = false;
    for (size_t i = 0; i < _cachedSearchCollider.size(); ++i) {
        Collider2D* c = _cachedSearchCollider[i];
        // Distance is taken to the occupant, not to its collider. For a gem the parent is the
        // pile, so all gems of one pile are equally far.
        GameObject* owner = c->gameObject().parent() ? c->gameObject().parent() : &c->gameObject();
        const float distance = std::fabs(owner->transform.position().x - myX);
        IUnit* u = UnitOn(c);
        // The strict comparison lets the first of two equally near ones win. A collider with no
        // unit above it also qualifies and is sorted out further down.
        if (distance < best && (!u || u->State() != EUnitState::Invalid)) {
            best = distance;
            index = i;
            qualified = true;
        }
    }
    // Only used-up occupants left (a bow trap keeps its collider after firing):
    // nothing is left to deal with, so he gets his drag turn back instead of
    // searching the same dead collider every frame.
    if (!qualified) {
        _cachedSearchCollider.clear();
        StartDragTurn();
        return;
    }
    Collider2D* chosen = _cachedSearchCollider[index];
    _cachedSearchCollider.clear();
    if (chosen == coll2D.Get()) return;

    // Units are tried before items. The state is tested again on the Unit actually found, and an
    // invalid one is dropped so that later callbacks do not act on it.
    if (Unit* target = InParents<Unit>(chosen)) {
        _target = Ref<Unit>(target);
        if (target->State() == EUnitState::Invalid) {
            _target.Reset();
            return;
        }
        if (target->Type() == EUnitType::Enemy) Fight(target);
        else if (target->Type() == EUnitType::Princess) Rescue(target);
        return;
    }

    Item* item = InParents<Item>(chosen);
    if (!item || item->State() == EUnitState::Invalid) {
        _itemTarget.Reset();
        return;
    }
    _itemTarget = Ref<Component>(item);
    // Set before the walk or the use begins, so Update does not start another search while he is
    // on his way.
    turn = ETurn::MoveToItem;
    // Stops a movement still running on him; two tweens writing his position would pull against
    // each other.
    Tween::Kill(&gameObject());
    Ref<Player> self(this);
    // Nearness is judged in room units, where 110 is a bit more than an item's width, while the
    // walk below works in world units.
    const float itemLocalX = item->transform().localPosition().x;
    const float myLocalX = transform().localPosition().x;
    if (item->Type() == EUnitType::Item) {
        if (std::fabs(itemLocalX - myLocalX) < 110) {
            UseItem(ELevelCondition::CollectChest);
            return;
        }
        // He stops short of what he uses: for an item at x = 3 he goes to 2.5 before a breakable
        // wall and to 2 before other items. For a teleport he walks right onto it, so its branch
        // leaves x alone.
        float x = item->transform().position().x;
        if (item->Class() == OccupantClass::ItemTeleport) {
        } else if (item->EquipType == ItemType::BrokenBrick) {
            x -= 0.5f;
        } else {
            x -= 1.0f;
        }
        PLayMove(true);
        // The walk takes half a second whatever the distance, so he moves faster across a wide
        // gap. The item is used on arrival.
        Tween::MoveX(&gameObject(), x, 0.5f).SetEase(Ease::Linear).OnComplete([self] {
            if (Player* p = self.Get()) p->UseItem(ELevelCondition::CollectChest);
        });
    } else if (item->Type() == EUnitType::Gem) {
        // He walks up to the pile (past whatever he beat on the way), so the gems
        // fly the short way to him instead of across the room behind a body.
        if (std::fabs(itemLocalX - myLocalX) < 110) {
            // Gems pass CollectGold where items pass CollectChest; UseItem compares this with the
            // level's goal to see whether taking them wins.
            UseItem(ELevelCondition::CollectGold);
            return;
        }
        PLayMove(true);
        Tween::MoveX(&gameObject(), item->transform().position().x - 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([self] {
            if (Player* p = self.Get()) p->UseItem(ELevelCondition::CollectGold);
        });
    }
}

// --- fights -------------------------------------------------------------------------

void Player::Fight(Unit* target) {
    if (_countdownAttack != 0) return;  // retried on a later frame
    turn = ETurn::Attacking;
    _countdownAttack = countdownAttack;
    // The result is fixed here, before any animation. The attack event and the blood effect read
    // it later, so a change of power during the swing does not alter who wins.
    _flagAttack = BoardRules::HeroWins(damage, target->Damage());
    Ref<Player> self(this);
    // A lost fight still shows his swing. hasBloodEnemy is cleared before PlayAttack, because
    // FollowUps reads it there, and the enemy's callback then brings him down.
    if (!_flagAttack) {
        hasBloodEnemy = false;
        PlayAttack();
        target->OnAttack(damage, [self] {
            if (Player* p = self.Get()) p->BeingAttackedCallback();
        });
        return;
    }
    hasBloodEnemy = true;
    // No callback is passed, as the enemy's move cannot kill him in a fight he wins. His gain is
    // added later, in OnAttackByEvent.
    target->OnAttack(damage, nullptr);
    if (!target->TakesPower()) {
        PlayAttack();
        return;
    }
    // Goblin and kappa take their power from him before he strikes.
    const int32_t old = damage;
    // The enemy's power is subtracted at once and not added on the hit: a hero of 10 who beats a
    // goblin of 4 ends with 6. Saturating arithmetic keeps extreme values from wrapping round; the
    // label follows when the number arrives.
    damage = sat::Sub(damage, target->Damage());
    FlyLabel(target, false, old, damage);
    const bool kappa = target->Class() == OccupantClass::EnemyKappa;
    // The blow reaches him at 0.3 s and he lies down; 1.5 s later, at 1.8 s, he gets up and
    // strikes. The turn stays at Attacking throughout.
    Delay(0.3f, [self, kappa] {
        Player* p = self.Get();
        if (!p) return;
        if (kappa) {
            p->PlayEffect(p->effectHitKappa.Get());
        } else {
            p->PlayEffect(p->effectBomb.Get());
            Sound(SoundType::BombGoblin);
        }
        p->Play("Die2", false);
        Sound(SoundType::GoblinKappaAttack);
        p->Delay(1.5f, [self] {
            if (Player* q = self.Get()) q->PlayAttack();
        });
    });
}

// Shows power changing hands: the target's number flies to his and then his own counts from `from`
// to `to`. Only the display is handled here; `damage` has already been changed by the caller.
void Player::FlyLabel(Unit* target, bool reparent, int64_t from, int64_t to) {
    Text* mine = TxtDamage();
    Text* theirs = target ? target->TxtDamage() : nullptr;
    if (!mine) return;
    // With no number to fly, his label counts at once.
    if (!theirs) {
        CountLabel(mine, from, to, 0);
        return;
    }
    GameObject* flying = &theirs->gameObject();
    // Moved under the hero with its world position kept, so it survives when the beaten target's
    // object is hidden or removed during the flight.
    if (reparent) flying->SetParent(&gameObject(), true);
    flying->SetActive(true);
    Ref<Text> mineRef(mine);
    Ref<GameObject> flyingRef(flying);
    // The end point is read once at the start. Both labels are held by handles, so either may
    // vanish in the half second without harm to the other.
    Tween::Move(flying, LabelPosition(mine), 0.5f).SetEase(Ease::InCubic).OnComplete([mineRef, flyingRef, from, to] {
        if (Text* m = mineRef.Get()) {
            Tween::PunchScale(&m->gameObject(), Vec3(1.1f, 1.1f, 1.1f), 0.3f, 0, 1);
            CountLabel(m, from, to, 0);
        }
        if (GameObject* f = flyingRef.Get()) f->SetActive(false);
    });
}

void Player::OnAttackByEvent() {
    Unit* target = _target.Get();
    if (!target) return;
    const int32_t before = damage;
    // In a lost fight his swing does nothing to the target.
    if (!_flagAttack) return;
    target->CheckTurkey();
    target->OnBeingAttacked();
    // Goblin and kappa are already settled in Fight; adding here would give their power to him
    // after all.
    if (target->TakesPower()) return;
    // A hero of 10 who beats an enemy of 7 goes to 17. The old value was saved above so that the
    // label can count from it.
    damage = sat::Add(damage, target->Damage());
    Ref<Player> self(this);
    Delay(0.05f, [self] {
        if (Player* p = self.Get()) p->PlayEffect(p->effectIncreaseDamge.Get());
    });
    FlyLabel(target, true, before, damage);
}

// Ordinary fights go straight on to the next decision. After the wolf ghost he first takes its
// claws, and the turn remains Attacking for those 0.8 s, so no search cuts in.
void Player::OnEndAttackByEvent() {
    PlayIdle(false);
    Unit* target = _target.Get();
    if (!target || target->Class() != OccupantClass::EnemyWolfGhost) {
        AttackByEvent();
        return;
    }
    Ref<Player> self(this);
    Delay(0.3f, [self] {
        if (Player* p = self.Get()) p->Play("PickClaws", false);
    });
    Delay(0.8f, [self] {
        Player* p = self.Get();
        if (!p) return;
        // Weapon type and skin change together, since the type picks his later attacks and the
        // skin what he is seen holding. The effect scheduled below plays at 0.6 s, so it precedes
        // this step.
        p->EquipType = ItemType::Claws;
        p->ChangeSword(p->skinWolfGhost);
        p->PlayIdle(false);
        p->AttackByEvent();
    });
    Delay(0.6f, [self] {
        if (Player* p = self.Get()) p->PlayEffect(p->effectKillWolfGhost.Get());
    });
}

// Decides what follows a fight: go on in this room, wait for a drag, move to the next tower, or
// win. The room is asked first, because a tower cannot be finished while something remains beside
// him.
void Player::AttackByEvent() {
    LevelMap* map = Map();
    VisitTower* visit = map ? map->visitTower() : nullptr;
    if (!map || !visit) return;
    RoomTower* room = visit->RoomContainPlayer(this);
    if (room && (!room->IsClearEnemyInRoom() || room->IsContaintItem() || room->IsContaintPrincess())) {
        turn = ETurn::Searching;
        // Searches right away, not on the next frame. If the countdown is still running, Fight or
        // Rescue returns and Update tries again.
        SearchingTarget();
        return;
    }
    // Runs before the tests for a cleared tower, so he is left in a valid turn whichever of them
    // returns.
    StartDragTurn();
    if (!visit->IsClearTower()) return;
    if (map->hasNewVisitTower()) {
        map->ChangeToNewVisitTower();
        return;
    }
    // Reached when the tower is clear and no other follows. Goals that BoardRules does not count
    // as won by clearing leave him in his drag turn.
    if (BoardRules::WonByClearing(map->condition)) {
        PlayWin(true);
        if (ILevelPlay* gc = ILevelPlay::Current()) gc->OnWinLevel();
    }
}

// Called by the enemy when its blow lands in a lost fight. It chooses the effect by enemy, ends
// the hero and reports the loss a little later.
void Player::BeingAttackedCallback() {
    Unit* target = _target.Get();
    if (IsClass(target, OccupantClass::EnemyKappa)) {
        PlayEffect(effectHitKappa.Get());
    } else if (IsClass(target, OccupantClass::EnemyGoblin)) {
        PlayEffect(effectBomb.Get());
        Sound(SoundType::BombGoblin);
    } else {
        PlayEffect(effectHit.Get());
    }
    if (Text* label = TxtDamage()) {
        // Takes the old power as its starting value, so it must come before `damage` is set to
        // zero.
        CountLabel(label, damage, 0, 0.5f);
        Ref<Text> ref(label);
        // Writes the final zero when the count is over, so the label does not end on a rounded
        // value. It is tied to the label, not to the hero.
        Tween::Delay(label->Handle(), 0.5f, [ref] {
            if (Text* l = ref.Get()) l->text = "0";
        });
    }
    damage = 0;
    // From here on Update returns early, and an item's delayed ending leaves him lying.
    state = EUnitState::Invalid;
    PlayDead();
    Delay(0.6f, [] {
        if (ILevelPlay* gc = ILevelPlay::Current()) gc->OnLoseLevel();
    });
}

// --- princess -----------------------------------------------------------------------

void Player::Rescue(Unit* princess) {
    if (_countdownAttack != 0) return;
    turn = ETurn::SavingPrincess;
    _countdownAttack = countdownAttack;
    // Closer than 80 room units he acts where he stands. Otherwise he walks to local x = 0 of his
    // room, not to her position, and SavePrincess runs on arrival.
    if (std::fabs(princess->transform().localPosition().x - transform().localPosition().x) >= 80) {
        PLayMove(true);
        Ref<Player> self(this);
        Tween::LocalMoveX(&gameObject(), 0, 0.5f).SetEase(Ease::Linear).OnComplete([self] {
            if (Player* p = self.Get()) p->SavePrincess();
        });
        return;
    }
    SavePrincess();
}

void Player::SavePrincess() {
    auto* princess = dynamic_cast<Princess*>(_target.Get());
    if (!princess) return;
    // Her first lock alone decides. Without the key he gets the drag turn back and the keys in the
    // tower jump to show what he needs.
    if (!hasKey && princess->LockObj()) {
        turn = ETurn::Drag;
        PlayIdle(false);
        AddJumpAnimation();
        return;
    }
    // None has no case of its own in PlayUseItem, so he plays one of the opening animations.
    PlayUseItem(ItemType::None);
    Ref<Princess> her(princess);
    Ref<Player> self(this);
    Delay(1.0f, [self, her] {
        Player* p = self.Get();
        Princess* pr = her.Get();
        if (!p || !pr) return;
        // Both locks may be null, as she can have none or one. They fade over 0.3 s while her win
        // animation begins.
        for (Image* lock : {pr->LockObj(), pr->LockObj2()}) {
            if (!lock) continue;
            Ref<Image> ref(lock);
            Tween::To<float>(
                lock->Handle(), [ref] { return ref ? ref->color.a : 0.f; },
                [ref](float a) {
                    if (Image* i = ref.Get()) i->color.a = a;
                },
                0.f, 0.3f);
        }
        pr->PlayWin(true);
        // The win is reported a second after she is freed, two seconds after he began, so the
        // scene can be seen first.
        p->Delay(1.0f, [] {
            if (ILevelPlay* gc = ILevelPlay::Current()) gc->OnWinLevel();
        });
        p->GiveFlower();
    });
}

// --- items ----------------------------------------------------------------------------

void Player::AddJumpAnimation() {
    // Looks through the rooms of the visited tower alone. Empty slots and items already gone are
    // skipped, so it may be called when no key is left.
    LevelMap* map = Map();
    VisitTower* visit = map ? map->visitTower() : nullptr;
    if (!visit) return;
    for (auto& r : visit->slots) {
        RoomTower* room = r.Get();
        if (!room) continue;
        for (auto& i : room->items)
            if (Item* item = i.Get(); item && item->EquipType == ItemType::Key)
                if (auto* equip = dynamic_cast<ItemEquip*>(item)) equip->AddJumpAnimation();
    }
}

// Runs an item in two delayed parts: `collect` applies it, and a second step decides whether the
// level is won. The player is free again when the second has run.
void Player::UseItem(ELevelCondition condition) {
    Item* item = ItemTarget();
    if (!item) return;
    Ref<Player> self(this);
    // A copy of the handle is kept for the delayed call, because _itemTarget may point elsewhere
    // by then.
    Ref<Component> itemRef = _itemTarget;
    auto collect = [self, itemRef] {
        Player* p = self.Get();
        if (auto* i = dynamic_cast<Item*>(itemRef.Get()); p && i) i->Collect(p);
    };
    if (item->Class() == OccupantClass::ItemTeleport) {
        Play("Teleport", false);
        Delay(0.5f, collect);
        return;  // the teleport hands the turn back (StartSearchingTurn)
    }
    if (item->Class() == OccupantClass::ItemChest && !hasKey) {
        // A chest without a key is refused before UsingItem is entered, so he simply returns to
        // the drag turn and the keys jump.
        turn = ETurn::Drag;
        PlayIdle(false);
        AddJumpAnimation();
        return;
    }
    turn = ETurn::UsingItem;
    const ItemType kind = item->EquipType;
    PlayUseItem(kind);
    const bool slow = kind == ItemType::BrokenBrick || kind == ItemType::Trap || kind == ItemType::Bow;
    // The class is copied now because the item may be gone when the delayed step needs it.
    const std::optional<OccupantClass> cls = item->Class();
    // Walls, traps and bows take 1.2 s, so their effect has been applied before the result is
    // judged. A trap that kills him sets the Invalid state, which this step checks before it goes
    // on.
    Delay(slow ? 1.2f : 0.5f, [self, condition, cls] {
        Player* p = self.Get();
        // A hero who lost to the item stays where he fell.
        if (!p || p->state == EUnitState::Invalid) return;
        LevelMap* map = p->Map();
        const ELevelCondition level = map ? map->condition : ELevelCondition::KillAll;
        // Two things must agree: the goal has to match what the caller collected for, and the
        // rules must say that taking this class wins. Otherwise he searches on.
        if (level != condition || !(cls && BoardRules::WonByTaking(*cls, level))) {
            p->StartSerching();
            return;
        }
        p->PlayWin(true);
        p->Delay(1.0f, [] {
            if (ILevelPlay* gc = ILevelPlay::Current()) gc->OnWinLevel();
        });
    });
    // A bow acts at once, a sword after 0.2 s, other kinds after 0.5 s, each to suit the animation
    // started above.
    if (kind == ItemType::Bow) collect();
    else Delay(kind == ItemType::Sword || kind == ItemType::SwordBlood ? 0.2f : 0.5f, collect);
}

// Applies an item's power, which may be negative, and returns whether he lives. From 10, a change
// of -4 leaves 6 and true; -10 leaves 0 and returns false after ending the level.
bool Player::IncreaseDamage(int32_t amount) {
    if (amount > 0) {
        Sound(SoundType::HeroUpLevel);
        PlayEffect(effectPickSword.Get());
    }
    const int32_t old = damage;
    damage = sat::Add(damage, amount);
    CountLabel(TxtDamage(), old, damage, 0.5f);
    if (damage > 0) return true;
    Sound(SoundType::HeroDownLevel);
    state = EUnitState::Invalid;
    turn = ETurn::None;
    // Set before PlayDead, which uses it to ignore the last enemy he fought when it picks the
    // pose.
    _killedByItem = true;
    PlayDead();
    if (ILevelPlay* gc = ILevelPlay::Current()) gc->OnLoseLevel();
    return false;
}

// --- presentation ------------------------------------------------------------------------

void Player::PlayUseItem(ItemType type) {
    // Shows how he handles an item and starts its sounds. Apart from the key, which sets hasKey
    // here, the item's effect comes from Collect.
    Ref<Player> self(this);
    switch (type) {
        case ItemType::BrokenBrick:
            Play("HitWall", false);
            Sound(SoundType::HeroPushWall);
            Delay(0.4f, [self] {
                Player* p = self.Get();
                if (!p) return;
                // The wall stands half a unit ahead of where he stops (the walk ends at its x - 0.5).
                const Vec3 at = p->transform().position();
                p->SpawnCopy(p->effectHitWall, {at.x + 0.5f, at.y + 0.8f, at.z}, "HitWall");
            });
            return;
        case ItemType::Gloves:
            Play("Pick", false);
            Sound(SoundType::PickGloves);
            return;
        case ItemType::Food:
            Play("Pick", false);
            Sound(SoundType::PickFood);
            return;
        case ItemType::Shield:
            Play("Pick", false);
            Sound(SoundType::PickShield);
            return;
        case ItemType::Key: {
            Play("Pick", false);
            Sound(SoundType::PickKey);
            // He owns the key from this moment; the flight to the lock is only a show, and chests
            // and the princess open without waiting for it.
            hasKey = true;
            Ref<Component> key = _itemTarget;
            ILevelPlay* gc = ILevelPlay::Current();
            // The `class` keyword makes the name mean the type, even where a member function is
            // also called ItemLock.
            class ItemLock* lock = gc ? gc->ItemLock() : nullptr;
            if (lock) {
                Ref<class ItemLock> lockRef(lock);
                // The key leaves after 1 s and flies for another second. On arrival it is hidden
                // and the lock plays its opening; if either has gone before then, the missing part
                // is skipped.
                Delay(1.0f, [key, lockRef] {
                    Component* k = key.Get();
                    class ItemLock* l = lockRef.Get();
                    if (!k || !l) return;
                    GameObject* target = l->LockPosition();
                    const Vec3 to = target ? target->transform.position() : l->transform().position();
                    Tween::Move(&k->gameObject(), to, 1.0f).OnComplete([key, lockRef] {
                        if (Component* kk = key.Get()) kk->gameObject().SetActive(false);
                        if (class ItemLock* ll = lockRef.Get()) ll->PlayWin(false);
                    });
                });
            } else {
                // Without a lock in the level the key just disappears once he has picked it up.
                Delay(0.5f, [key] {
                    if (Component* k = key.Get()) k->gameObject().SetActive(false);
                });
            }
            return;
        }
        case ItemType::Trap:
            // His fall waits until the trap has sprung. PlayDead later recognises "Die2" and
            // leaves him down if the damage kills him.
            Delay(0.3f, [self] {
                if (Player* p = self.Get()) p->Play("Die2", false);
            });
            return;
        case ItemType::Bomb:
            Play("DieFire", false);
            return;
        case ItemType::Bow:
            Delay(0.5f, [self] {
                if (Player* p = self.Get()) p->Play("Die2", false);
            });
            return;
        default:
            break;
    }
    // Tested after the special cases, so this covers weapons that need no treatment of their own.
    if (IsHeldWeapon(type)) {
        Play("Pick", false);
        Sound(SoundType::HeroPickSword);
        return;
    }
    // Kinds not handled above, and None, end here. The choice depends on the weapon he already
    // holds, not on the item.
    Play(IsHeldWeapon(EquipType) ? "Open1" : "Open2", false);
}

void Player::PlayIdle(bool) {
    ILevelPlay* gc = ILevelPlay::Current();
    // Keeps a late callback from standing a dead hero up again, for example the end event of his
    // last swing.
    if ((gc && gc->CurrentGameState() == EGameState::Lose) || IsDie) return;
    // An empty skinLess is tested first so that it cannot match an empty current skin and select
    // the second idle by mistake.
    Play(!skinLess.empty() && Data::CurrentSkinHero() == skinLess ? "Idle2" : "Idle", true);
}

void Player::PlayAttack() {
    // The animation follows the weapon in his hand; its events time the fight.
    static const std::string sword[] = {"Attack", "AttackSword", "AttackSword2"};
    static const std::string knife[] = {"AttackKnife", "AttackKnife2"};
    static const std::string axe[] = {"AttackAxe", "AttackAxe2"};
    static const std::string hit[] = {"AttackHit", "AttackHit2"};
    static const SoundType cuts[] = {SoundType::HeroCut, SoundType::HeroCut2, SoundType::HeroCut3};
    static const SoundType hits[] = {SoundType::HeroHit, SoundType::HeroHit2, SoundType::HeroHit3};
    // The inner call carries just the sound type. Delay is bound to the hero, so the cue is
    // dropped if he is destroyed first.
    auto later = [this](float s, SoundType t) { Delay(s, [t] { Sound(t); }); };
    switch (EquipType) {
        case ItemType::Sword: {
            // The name refers to a static array and stays valid. "AttackSword" swings late, so its
            // sound waits 0.5 s where the other two sound at once.
            const std::string& name = Pick(sword);
            Play(name, false);
            const SoundType cue = Pick(cuts);
            if (name == "AttackSword") later(0.5f, cue);
            else Sound(cue);
            break;
        }
        case ItemType::Knife: Play(Pick(knife), false); Sound(SoundType::Knife); break;
        case ItemType::Axe: Play(Pick(axe), false); Sound(Pick(hits)); break;
        case ItemType::SwordJapan: Play("AttackKiemJapan", false); later(0.5f, SoundType::HeroCut3); break;
        case ItemType::Shuriken: Play("Shuriken", false); Sound(SoundType::Knife); break;
        case ItemType::SwordBlood: Play("AttackSword3", false); later(0.5f, SoundType::HeroCut3); break;
        case ItemType::Ice:
        case ItemType::Fire:
        case ItemType::Electric:
        case ItemType::Poison: Play("AttackElemental", false); Sound(SoundType::Axe1); break;
        case ItemType::Mace: Play("AttackMace", false); Sound(SoundType::Mace); break;
        case ItemType::Bow2: Play("AttackBow", false); Sound(SoundType::Bow2); break;
        case ItemType::Polllaxe: Play("AttackPollaxe", false); Sound(SoundType::Pollaxe); break;
        case ItemType::Gloves: Play("AttackGlove2", false); later(0.2f, SoundType::Gloves); break;
        case ItemType::Claws: Play("AttackClaws2", false); later(0.5f, SoundType::HeroHit3); break;
        // Bare hands, and kinds that are no weapon, punch.
        default: Play(Pick(hit), false); Sound(Pick(hits)); break;
    }
    // Comes after the switch because Play has just stored the chosen animation, and some effects
    // depend on which variant was drawn.
    FollowUps(_animation);
    if (Data::VibrateState()) Delay(0.5f, [] { Vibration::VibratePeek(); });
}

// --- strikes ----------------------------------------------------------------------------

namespace {
// Where blood goes on a target (the blood effect's local units) and where the
// impact of a plain blow lands (world units), by target class.
struct StrikeOffsets {
    Vec2 blood, impact;
};
// Without a target or class the bear stands in; it has no case below and so gives the default. The
// defaults are 40 local units up for blood and one world unit up for the impact.
StrikeOffsets OffsetsFor(const Unit* target) {
    switch (target && target->Class() ? *target->Class() : OccupantClass::EnemyBear) {
        case OccupantClass::EnemyDragonHead: return {{-250, 400}, {0, 6}};
        case OccupantClass::EnemyKraken: return {{-200, 50}, {-2, 1}};
        case OccupantClass::EnemyKraken2: return {{60, -85}, {0, -1}};
        case OccupantClass::EnemyKraken3: return {{100, 180}, {0, -1}};
        case OccupantClass::EnemyKraken4: return {{20, -45}, {0, -1}};
        case OccupantClass::EnemyKraken5: return {{200, -355}, {0, -6}};
        case OccupantClass::EnemyKraken6: return {{100, -500}, {0, -6}};
        default: return {{0, 40}, {0, 1}};
    }
}
// A room's width in the room's units (the narrowest the board lays out).
constexpr float kRoomWidth = 300;
// A target still on the board when a delayed strike lands.
Unit* Alive(const Ref<Unit>& ref) {
    // A handle may still resolve while the object is on its way out, so both are tested. Delayed
    // strikes use this instead of the plain handle.
    Unit* u = ref.Get();
    return u && !u->gameObject().IsBeingDestroyed() ? u : nullptr;
}
// The actor's figure; null for one without.
SkeletonComponent* FigureOf(const Unit& actor) {
    const auto* anim = dynamic_cast<const IAnim*>(&actor);
    return anim ? anim->Skeleton() : nullptr;
}
// A short sideways shake of what a blow hit: its figure only, so the actor, its
// collider and the camera stay where they are. Ends where it started.
void ShakeFigure(const Unit& target) {
    SkeletonComponent* figure = FigureOf(target);
    if (!figure) return;
    GameObject* o = &figure->gameObject();
    const Ref<GameObject> ref(o);
    // Applied as a change of offset each step, so that whatever else moves the figure keeps its say.
    auto applied = std::make_shared<float>(0.f);
    // The running offset is shared, as it has to outlast this function and keep its value between
    // steps. The tween is tied to the figure and ends with it.
    Tween::Value(
        0.f, 1.f, 0.3f,
        [ref, applied](float t) {
            GameObject* g = ref.Get();
            if (!g) return;
            // Four swings that fade out: at t = 1/16 the sine is 1 and the offset is 10 * 0.9375 =
            // 9.375. At the end zero is forced, so no rounding remains in the position.
            const float dx = t >= 1 ? 0 : 10 * (1 - t) * std::sin(t * 6.2831853f * 4);
            const Vec3 p = g->transform.localPosition();
            g->transform.SetLocalPosition({p.x + dx - *applied, p.y, p.z});
            *applied = dx;
        },
        o->Handle())
        .SetEase(Ease::Linear);
}
// Where a figure draws bone `bone` now (world units); `fallback`, in the actor's
// own units, when there is no figure or no such bone.
Vec3 BonePoint(const Unit& actor, std::string_view bone, Vec2 fallback) {
    // The bone is looked up by index first, so BoneWorld is asked only for one that exists.
    if (const SkeletonComponent* figure = FigureOf(actor))
        if (const Skeleton* sk = figure->skeleton(); sk && sk->data().FindBone(bone) >= 0) {
            // Read from right to left: bone to skeleton, skeleton to the figure's local space,
            // then to the world. The bone's own origin is the point wanted.
            const Affine m = figure->transform().LocalToWorld() * figure->SkeletonToLocal() * sk->BoneWorld(bone);
            return m.Apply({0, 0, 0});
        }
    return actor.transform().LocalToWorld().Apply({fallback.x, fallback.y, 0});
}
// The middle of the target's body: of what its figure draws now, else half an
// actor's height above its feet. Projectiles fly there.
Vec3 BodyCentre(const Unit& target) {
    if (const SkeletonComponent* figure = FigureOf(target))
        if (const Skeleton* sk = figure->skeleton()) {
            const Rect r = sk->Bounds();
            // A figure that draws nothing has empty bounds, whose centre would mean nothing; the
            // fixed height of 75 room units is used then.
            if (r.width > 0 && r.height > 0) {
                const Affine m = figure->transform().LocalToWorld() * figure->SkeletonToLocal();
                return m.Apply({r.x + r.width / 2, r.y + r.height / 2, 0});
            }
        }
    return target.transform().LocalToWorld().Apply({0, OccupantGeometry::BodyHeight / 2, 0});
}
}  // namespace

// Makes a one-off effect at a world position. A null result means there was no template or no
// copy, so callers that go on to use the copy must test it.
GameObject* Player::SpawnCopy(const Prefab& effect, Vec3 at, const std::string& name) {
    if (!effect) return nullptr;
    GameObject* room = gameObject().parent();
    // The copy goes under his room, so it does not follow him when he moves on. It is put under
    // himself only when he has no parent.
    GameObject* copy = effect.Instantiate(room ? room : &gameObject());
    if (!copy) return nullptr;
    copy->name = name;
    copy->transform.SetPosition(at);
    // A picture copy (a throw) is placed in world terms: its first layout pass must
    // not read that as an offset from its anchors and shift it by half the room.
    if (auto* rect = copy->GetComponent<RectTransform>()) rect->MarkPlaced();
    // A copy with an emitter is switched on and played here. One without, such as a thrown
    // picture, is returned as it was made.
    if (auto* e = copy->GetComponent<ParticleEmitter>()) {
        copy->SetActive(true);
        e->Play();
    }
    return copy;
}

void Player::PlayBloodEnemy(const std::string& attack) {
    Unit* target = _target.Get();
    // Blood needs a won fight and a target; the ghost has none to shed. These are tested now, and
    // whether the target still exists is tested again after the delay.
    if (!hasBloodEnemy || !target || target->Class() == OccupantClass::EnemyGhost) return;
    Ref<Player> self(this);
    Ref<Unit> ref(target);
    // "AttackSword" lands later than the other swings, so its blood waits 0.8 s. Callers pass an
    // empty name to get the usual 0.5 s.
    Delay(attack == "AttackSword" ? 0.8f : 0.5f, [self, ref] {
        Player* p = self.Get();
        Unit* t = Alive(ref);
        ParticleEmitter* blood = p ? p->effectBlood.Get() : nullptr;
        if (!p || !t || !blood) return;  // the target has left the board meanwhile
        // The spray, the splat, the drops and whatever layers they carry.
        for (ParticleEmitter* e : blood->gameObject().GetComponentsInChildren<ParticleEmitter>(true))
            e->startColor = t->ColorBlood;
        // Placed in two steps: first onto the target in world units, then shifted in the effect's
        // local units, in which the offsets are given.
        blood->transform().SetPosition(t->transform().position());
        const Vec2 off = OffsetsFor(t).blood;
        const Vec3 local = blood->transform().localPosition();
        blood->transform().SetLocalPosition({local.x + off.x, local.y + off.y, local.z});
        p->PlayEffect(blood);
        ++p->_bloodPlays;
    });
}

// Adds what the weapon throws or leaves behind to a swing that has just begun. Its delays are
// matched to the animations, so changing one means checking the other.
void Player::FollowUps(const std::string& animation) {
    Ref<Player> self(this);
    // Target and result are captured now: when the delays end he may already be facing someone
    // else.
    Ref<Unit> target(_target.Get());
    const bool won = hasBloodEnemy;
    auto at = [](Unit* t, Vec3 by) {
        const Vec3 p = t->transform().position();
        return Vec3{p.x + by.x, p.y + by.y, p.z};
    };
    // A copy that travels from `from` to `to` and is removed on arrival (after `linger`).
    auto fly = [self](const Prefab& effect, const std::string& name, Vec3 from, Vec3 to, float seconds,
                      float linger) -> GameObject* {
        Player* p = self.Get();
        GameObject* copy = p ? p->SpawnCopy(effect, from, name) : nullptr;
        if (!copy) return nullptr;
        Ref<GameObject> c(copy);
        // Removal is tied to arrival, so a copy that loops does not stay in the room. With a
        // positive `linger` it rests at the end point first.
        Tween::Move(copy, to, seconds).OnComplete([c, linger] {
            GameObject* g = c.Get();
            if (!g) return;
            if (linger <= 0) GameObject::Destroy(g);
            else Tween::Delay(g->Handle(), linger, [c] {
                if (GameObject* gg = c.Get()) GameObject::Destroy(gg);
            });
        });
        return copy;
    };
    // Works out his position when it is called, not when it is defined, so a delayed effect starts
    // from where he stands by then.
    auto mine = [self](Vec3 by) {
        Player* p = self.Get();
        const Vec3 q = p ? p->transform().position() : Vec3{};
        return Vec3{q.x + by.x, q.y + by.y, q.z};
    };
    // A throw leaves his hand and ends in the target's body, wherever its figure stands.
    // Fixed world offsets (one unit up, five along) suit a board a hundredth of ours: here
    // they start over his head and end past the enemy, out of the room. With the target
    // gone meanwhile it flies a room ahead.
    auto throwAt = [self, fly](const Prefab& effect, const std::string& name, Unit* t, float seconds, bool spins) {
        Player* p = self.Get();
        if (!p) return;
        const Vec3 from = BonePoint(*p, "handR", {40, 100});
        const Vec3 to = t ? BodyCentre(*t)
                          : p->transform().LocalToWorld().Apply({kRoomWidth, 100, 0});
        // The end point takes the start's depth, so the throw stays in one plane. A copy that does
        // not spin is turned along its path: three across and three up gives 45 degrees.
        if (GameObject* copy = fly(effect, name, from, {to.x, to.y, from.z}, seconds, 0); copy && !spins)
            copy->transform.SetRotation(std::atan2(to.y - from.y, to.x - from.x) / kDegToRad);
    };
    switch (EquipType) {
        case ItemType::Sword:
        case ItemType::Knife:
            PlayBloodEnemy(animation);
            break;
        case ItemType::Polllaxe: PlayBloodEnemy(""); break;
        case ItemType::SwordJapan:
            // Blood is asked for at 0.5 s and shows at 1.0 s. In a won fight the tornado leaves at
            // 0.7 s and crosses to the target at his height for one second.
            Delay(0.5f, [self, target, won, fly, mine] {
                Player* p = self.Get();
                if (!p) return;
                p->PlayBloodEnemy("");
                if (!won) return;
                p->Delay(0.2f, [self, target, fly, mine] {
                    Player* q = self.Get();
                    Unit* t = Alive(target);
                    if (!q || !t) return;
                    const Vec3 from = mine({0, 0, 0});  // the funnel rises from the floor
                    fly(q->effectTornado, "Tornado", from, {t->transform().position().x, from.y, from.z}, 1.0f, 0);
                });
            });
            break;
        case ItemType::Shuriken:
            // The throw leaves at 0.5 s whether or not he wins, while the blood call checks the
            // result itself. It spins, so it is not turned towards the target.
            Delay(0.5f, [self, target, throwAt] {
                Player* p = self.Get();
                if (!p) return;
                throwAt(p->shuriken, "ShurikenThrow", Alive(target), 1.0f, true);
                p->PlayBloodEnemy("");
            });
            break;
        case ItemType::SwordBlood:
            Delay(0.2f, [self] {
                if (Player* p = self.Get()) p->PlayBloodEnemy("");
            });
            break;
        case ItemType::Ice:
        case ItemType::Fire:
        case ItemType::Electric:
        case ItemType::Poison: {
            // In a lost fight no shot is fired and the swing alone is seen.
            if (!won) break;
            const ItemType kind = EquipType;
            // The shot leaves at 1.0 s, arrives at 1.2 s and is removed at 1.4 s. The kind was
            // copied before the delay because his weapon may change meanwhile.
            Delay(1.0f, [self, target, kind, fly, mine, at] {
                Player* p = self.Get();
                Unit* t = Alive(target);
                if (!p || !t) return;
                const Prefab& shot = kind == ItemType::Ice        ? p->effectIce
                                     : kind == ItemType::Fire     ? p->effectFire
                                     : kind == ItemType::Electric ? p->effectElectric
                                                                  : p->effectPoison;
                Sound(SoundType::Elemental);
                fly(shot, "ElementalShot", mine({1, 2, 0}), at(t, {0.5f, 0.5f, 0}), 0.2f, 0.2f);
            });
            break;
        }
        case ItemType::Bow2:
            Delay(0.3f, [self] {
                if (Player* p = self.Get()) p->PlayBloodEnemy("");
            });
            // The arrow leaves at 0.8 s, the moment the blood asked for at 0.3 s appears, and
            // reaches the target at 1.3 s.
            Delay(0.8f, [self, target, throwAt] {
                if (Player* p = self.Get()) throwAt(p->bow, "ArrowShot", Alive(target), 0.5f, false);
            });
            break;
        case ItemType::Axe: {
            // The two axe swings strike at different times, so the variant decides the delay, the
            // lightning, its height and the sound together.
            const bool first = animation == "AttackAxe";
            Delay(first ? 0.7f : 0.3f, [self, target, first, at] {
                Player* p = self.Get();
                Unit* t = Alive(target);
                if (!p || !t) return;
                p->SpawnCopy(first ? p->effectThunder1 : p->effectThunder2, at(t, {0, first ? 0.f : 0.5f, 0}),
                             first ? "Thunder1" : "Thunder2");
                Sound(first ? SoundType::Axe1 : SoundType::Axe2);
            });
            break;
        }
        case ItemType::Claws:
            Delay(0.3f, [self] {
                if (Player* p = self.Get()) p->PlayBloodEnemy("");
            });
            break;
        case ItemType::Mace:
        case ItemType::Gloves: break;
        default:
            if (!won) break;
            Delay(0.5f, [self, target, at] {
                Player* p = self.Get();
                Unit* t = Alive(target);
                if (!p || !t) return;
                // A plain punch marks the spot by the target's class, since the large kinds are
                // hit far from their origin, and then shakes the figure.
                const Vec2 off = OffsetsFor(t).impact;
                p->SpawnCopy(p->effectHitEnemy, at(t, {off.x, off.y, 0}), "HitEnemy");
                ShakeFigure(*t);
            });
            break;
    }
}

void Player::PLayMove(bool) { Play(IsHeldWeapon(EquipType) ? "RunKiem" : "Run", true); }

void Player::PlayDead() {
    const Unit* target = _target.Get();
    // Already down from a trap, a bow or a bomb: he stays down rather than
    // standing up to fall again.
    if (SkeletonComponent* skel = Skeleton())
        if (AnimationState* st = skel->animationState())
            if (auto current = st->GetCurrent(0);
                current && (current->name() == "Die2" || current->name() == "DieFire")) {
                // The pose is kept, but IsDie still has to be set, or PlayIdle could raise him.
                Sound(SoundType::HeroDie);
                IsDie = true;
                return;
            }
    // The pose follows what killed him: an item after beating a dragon is no dragon's breath.
    if (!_killedByItem && IsClass(target, OccupantClass::EnemyIceDragon)) {
        Play("DieIce", false);
    } else if (!_killedByItem && IsClass(target, OccupantClass::EnemyDragonHead)) {
        Play("DieFire2", false);
    } else {
        Sound(SoundType::HeroDie);
        // The draw gives 0 or 1, so both falls are equally likely. IsDie3 records the choice for
        // code that needs to know which way he lies.
        const bool die3 = Random::Range(0, 2) == 1;
        IsDie3 = die3;
        Play(die3 ? "Die3" : "Die", false);
    }
    IsDie = true;
}

void Player::PlayWin(bool) {
    static const std::string wins[] = {"Win", "Win2", "Win3"};
    Play(Pick(wins), true);
    Sound(SoundType::HeroYeah);
}

void Player::PlayLose(bool) { Play("Die", true); }

// The pose after a rescue: a medal while time remains for the rescue party, otherwise sitting,
// with the same skin test as in PlayIdle.
void Player::GiveFlower() {
    if (Data::TimeToRescueParty().count() > 0) Play("GetMedal", true);
    else Play(!skinLess.empty() && Data::CurrentSkinHero() == skinLess ? "Sit2" : "Sit", true);
}

// Names pile up in swordNames and the whole list is applied each time, in the order gathered. An
// empty name adds nothing but puts the present list on the figure again.
void Player::ChangeSword(const std::string& swordName) {
    if (!swordName.empty()) swordNames.push_back(swordName);
    if (!swordNames.empty())
        if (SkeletonGraphic* s = skeleton.Get()) Util::ChangeSword(s, swordNames);
}

}  // namespace lf
