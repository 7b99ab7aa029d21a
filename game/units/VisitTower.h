#pragma once

#include "engine/scene/Ref.h"
#include "game/units/Tower.h"

namespace lf {

// An enemy tower. When it starts it schedules, 0.5 s later, the numbering of
// its actors' drawing order and the opening camera pans.
class VisitTower : public Tower {
public:
    // The first live visit tower, cached.
    static VisitTower* Instance();

    // Sorting order of every actor's canvas: a running index over the rooms
    // and their units, plus 5 (plus 30 for the Kraken's body).
    void NumberedUnits();

protected:
    void Start() override;

private:
    static inline Ref<VisitTower> _instance;
};

}  // namespace lf
