#pragma once

#include "engine/scene/Ref.h"
#include "game/units/Tower.h"

namespace lf {

// The hero's own tower; it grows a room for every room torn from a visit tower.
class HomeTower : public Tower {
public:
    // The first live home tower, cached.
    static HomeTower* Instance();

private:
    static inline Ref<HomeTower> _instance;
};

}  // namespace lf
