#pragma once

#include "engine/scene/Ref.h"
#include "game/units/Item.h"

namespace lf {

class CanvasGroup;

// One end of a pair of teleports. The hero fades out, comes out at the other
// end (`itemTeleport`, in its room) and searches on there; both ends are used
// up by one passage.
class ItemTeleport : public Item {
public:
    static constexpr float FadeDuration = 0.5f;

    Ref<ItemTeleport> itemTeleport;
    Ref<CanvasGroup> canvasGroup;

    std::optional<OccupantClass> Class() const override { return OccupantClass::ItemTeleport; }
    void Collect(IUnit* affectTarget) override;
};

}  // namespace lf
