#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/PointerEvents.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "game/core/ELevelCondition.h"
#include "game/units/ETurn.h"
#include "game/board/ItemType.h"
#include "game/units/Unit.h"

namespace lf {

class AttackEventHandle;
class Collider2D;
class FingerSelectable;
class GameObject;
class Item;
class LevelMap;
class ParticleEmitter;
class PlayerDragTranslate;
class Rigidbody2D;
class RoomTower;
class SkeletonGraphic;

// The hero, the one actor the player moves. Dragged (or sent by a tap) into a
// room of the current visit tower, he lands on its floor and deals with its
// occupants nearest first: fights enemies by strict comparison of powers (a tie
// loses), absorbs a beaten enemy's power, uses items, frees the princess. The
// timing of a fight follows the hit and end events of the attack animations.
// He alone ends a level, through the level controller's OnWinLevel/OnLoseLevel.
// Built by the level loader as a child of a room of the home tower.
class Player : public Unit,
               public IAnim,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public ICollisionHandler2D {
public:
    Player() : Unit(EUnitType::Hero) {}

    // --- logic fields ------------------------------------------------------
    bool IsDie = false;
    bool IsDie3 = false;
    Ref<SkeletonGraphic> skeleton;
    Ref<Rigidbody2D> rigid2D;
    Ref<Collider2D> coll2D;
    Ref<Collider2D> groundCollider;
    Ref<Collider2D> searchTargetCollider;
    Ref<FingerSelectable> fingerSelectable;
    Ref<PlayerDragTranslate> dragTranslate;
    LayerMask searchTargetMark = LayerMask::None();
    Ref<AttackEventHandle> attackHandle;
    // Seconds between the start of one engagement and the next search.
    float countdownAttack = 1.25f;
    ETurn turn = ETurn::None;
    ItemType EquipType = ItemType::None;
    bool hasKey = false;
    bool hasBloodEnemy = false;

    // --- presentation fields ------------------------------------------------
    std::string skinLess;
    std::string skinWolfGhost;
    std::vector<std::string> swordNames;
    Ref<ParticleEmitter> effectIncreaseDamge;
    Ref<ParticleEmitter> effectPickSword;
    Ref<ParticleEmitter> effectHit;
    Ref<ParticleEmitter> effectHitKappa;
    Ref<ParticleEmitter> effectFingerPress;
    Ref<ParticleEmitter> effectBomb;
    Ref<ParticleEmitter> effectKillWolfGhost;
    Ref<ParticleEmitter> effectFadeIn;
    Ref<ParticleEmitter> effectFadeOut;
    // Blood on a beaten enemy: the spray with the splat and the drops as its children.
    Ref<ParticleEmitter> effectBlood;
    Ref<ParticleEmitter> effectBlood2;
    Ref<ParticleEmitter> effectBlood3;
    // Templates of the copies his strikes leave in his room. The moving ones
    // (tornado, elemental shots, projectiles) are removed when they arrive; the
    // others remove themselves when their particles are gone.
    Prefab effectHitWall;
    Prefab effectThunder1, effectThunder2;
    Prefab effectTornado;
    Prefab effectHitEnemy;
    Prefab effectFire, effectIce, effectElectric, effectPoison;
    Prefab shuriken, bow;

    // The blood routine of a won fight (not on a ghost), `attack` the animation played.
    void PlayBloodEnemy(const std::string& attack);
    // Blood effects played since the board started (tests and tools read it).
    int BloodPlays() const { return _bloodPlays; }

    ETurn Turn() const { return turn; }
    void SetParentRoom(RoomTower* room);
    // His local position and his room become where he returns to.
    void UpdateDefault();
    struct AreaCheck {
        bool ok = false;
        int index = 0;
        // The room under the pointer, passing or not; -1 when none.
        int over = -1;
    };
    // The room of the current visit tower under the pointer, if it passes the drop test.
    AreaCheck CheckCorrectArea() const;
    void ValidateChooseRoom();
    void ResetPlayerState();
    void OnSelected();
    void OnDeSelected();
    // Tap-to-move: a flash out, and 0.5 s later into the room.
    void FlashToSlot(RoomTower* room);
    // Places him into the room and reshapes the board.
    void MoveToSlot(RoomTower* room);
    void StartDragTurn();
    void StartSearchingTurn();
    // Adds to his power (saturating) and counts his label over 0.5 s; at 0 or
    // less he loses at once. Returns whether he still has power.
    bool IncreaseDamage(int32_t amount);
    void ChangeSword(const std::string& swordName);
    void GiveFlower();
    void PlayUseItem(ItemType type);

    // --- Unit ----------------------------------------------------------------
    void OnBeingAttacked() override {}
    void OnAttack(int32_t, std::function<void()>) override {}
    void DarknessRise() override {}
    void LightReturn() override {}
    std::optional<OccupantClass> Class() const override { return OccupantClass::Player; }

    // --- IAnim ---------------------------------------------------------------
    SkeletonComponent* Skeleton() const override;
    void PlayIdle(bool isLoop) override;
    void PlayAttack() override;
    void PLayMove(bool isLoop) override;
    void PlayDead() override;
    void PlayWin(bool isLoop) override;
    void PlayLose(bool isLoop) override;

    // --- input and physics ----------------------------------------------------
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

    // --- read-only state (reports, tests) -------------------------------------
    RoomTower* ParentRoom() const;
    RoomTower* DefaultRoom() const;
    Unit* Target() const { return _target.Get(); }
    Item* ItemTarget() const;
    float CountdownAttack() const { return _countdownAttack; }
    bool IsMouseUpDragDetected() const { return _isMouseUpDragDetected; }
    // The animation last set on his figure's track 0.
    const std::string& CurrentAnimation() const { return _animation; }

protected:
    void Start() override;
    void Update() override;

private:
    void SearchingTarget();
    void Fight(Unit* target);
    void Rescue(Unit* princess);
    void SavePrincess();
    void UseItem(ELevelCondition condition);
    void StartSerching();
    void AddJumpAnimation();
    void OnAttackByEvent();
    void OnEndAttackByEvent();
    void AttackByEvent();
    void BeingAttackedCallback();
    // The target's label flies onto his, then his label punches and shows `to`.
    void FlyLabel(Unit* target, bool reparent, int64_t from, int64_t to);
    void FitSearchArea();
    void Play(const std::string& name, bool loop);
    void Delay(float seconds, std::function<void()> fn);
    LevelMap* Map() const;
    void PlayEffect(ParticleEmitter* effect);

    Vec3 _defaultPosition;
    Ref<RoomTower> _defaultRoom;
    float _countdownAttack = 0;
    std::vector<Collider2D*> _cachedSearchCollider;  // valid only during a search
    Ref<Unit> _target;
    Ref<Component> _itemTarget;
    bool _flagAttack = false;
    bool _isMouseUpDragDetected = false;
    // The drag's highlight: room * 2 + (1 when it takes the drop); -1 for none.
    int _dragHighlight = -1;
    Ref<RoomTower> _parentRoom;
    bool _dragValidateRoomFlag = false;
    int _pointerId = 0;
    std::string _animation;
    int _bloodPlays = 0;
    // His power ran out on an item: the death pose is not the last enemy's.
    bool _killedByItem = false;
    // A copy of `effect` in his room at world position `at`, playing.
    GameObject* SpawnCopy(const Prefab& effect, Vec3 at, const std::string& name);
    void FollowUps(const std::string& animation);
};

}  // namespace lf
