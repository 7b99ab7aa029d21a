#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "game/units/Item.h"

namespace lf {

class Gems;

// A pile of gems on a collect-gold level. Collected once: the active gems fly
// to the collector one after another, the i-th (among the active ones) in
// `duration + i * durationIncreasePerGem` seconds. The pile itself stays Normal.
class GemHandles : public Item {
public:
    float duration = 0.5f;
    float durationIncreasePerGem = 0.1f;
    std::vector<Ref<Gems>> gems;

    GemHandles() { EquipType = ItemType::Gem; }
    std::optional<OccupantClass> Class() const override { return OccupantClass::GemHandles; }
    EUnitType Type() const override { return EUnitType::Gem; }
    void Collect(IUnit* affectTarget) override;
    // Allows a new collection and stops the gems still flying.
    void Dispose();
    bool CollectStarted() const { return _flagCollectGem; }

private:
    bool _flagCollectGem = false;
};

}  // namespace lf
