#pragma once

#include "engine/scene/Ref.h"
#include "game/units/SkeletonItem.h"

namespace lf {

class GameObject;

// The padlock of a key-and-lock level. Closed (Invalid) from its start, so its
// room cannot be chosen and the search skips it; the key's flight ends in
// PlayWin, which opens it, fades it out and then makes it Normal again.
class ItemLock : public SkeletonItem {
public:
    static constexpr float FadeDelay = 1.5f;
    static constexpr float FadeDuration = 0.5f;

    // Where a key comes to rest.
    Ref<GameObject> lockPosition;

    ItemLock() { EquipType = ItemType::Lock; }
    std::optional<OccupantClass> Class() const override { return OccupantClass::ItemLock; }
    GameObject* LockPosition() const { return lockPosition.Get(); }
    void Collect(IUnit*) override {}

    // Opens the lock: "Open", the chest cue, and 1.5 s later a 0.5 s fade to
    // transparent black, after which it is Normal and hidden.
    void PlayWin(bool isLoop) override;

protected:
    // Closed from the start, before the first frame's room tests.
    void Awake() override;
};

}  // namespace lf
