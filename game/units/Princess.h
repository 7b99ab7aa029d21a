#pragma once

#include "engine/scene/Ref.h"
#include "game/units/Unit.h"

namespace lf {

class Canvas;
class Collider2D;
class Image;
class Rigidbody2D;
class SkeletonGraphic;

// The princess of rescue levels. She does not fight; the hero frees her (with
// the key when a lock is drawn over her) and her celebration (PlayWin) raises
// the Princess counters. During the rescue-party event she hands out candy and
// the rescue earns a gold medal. She stays Normal until the level ends.
class Princess : public Unit, public IAnim {
public:
    static constexpr int CelebrationSortingOrder = 130;

    Ref<SkeletonGraphic> skeleton;
    Ref<Rigidbody2D> rigid2D;
    Ref<Collider2D> coll2D;
    Ref<Image> lockObj;
    Ref<Image> lockObj2;
    Ref<Canvas> canvas;

    Princess() : Unit(EUnitType::Princess) {}
    std::optional<OccupantClass> Class() const override { return OccupantClass::Princess; }

    // A key is needed while LockObj is set.
    Image* LockObj() const;
    void SetLockObj(Image* image);
    Image* LockObj2() const;
    void SetLockObj2(Image* image);

    void OnBeingAttacked() override {}
    void OnAttack(int32_t, std::function<void()>) override {}
    void DarknessRise() override {}
    void LightReturn() override {}

    SkeletonComponent* Skeleton() const override;
    void PlayIdle(bool isLoop) override;
    void PlayAttack() override {}
    void PLayMove(bool) override {}
    void PlayDead() override;
    // Her celebration; `isLoop` is not used.
    void PlayWin(bool isLoop) override;
    void PlayLose(bool) override {}

protected:
    void Start() override;
};

}  // namespace lf
