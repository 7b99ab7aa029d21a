#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace lf {

class Localize;
class Text;

// One slot of the daily calendar. The object's name is its day number; its
// children by index: 1 the claimable decoration, 2 the claimed mark, 3 the lock
// cover (0 is the slot's face).
class DailySelfManager : public Component {
public:
    Ref<Localize> dayText;
    Ref<Text> coinText;
    int slot = 0;

    enum class State { Locked, Claimable, Claimed };
    int32_t Day() const;
    State Current() const;
    // Shows the children of the present state.
    void Refresh();
};

}  // namespace lf
