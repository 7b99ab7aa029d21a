#pragma once

#include "engine/scene/Prefab.h"
#include "game/ui/Popup.h"

namespace lf {

// The rating prompt the level play controller opens over the win popup when
// the level reached is the configuration's LevelShowRate. OK closes it.
class RatingPopup : public Popup {
public:
    void OnClickOKButton();

    static Prefab Template();
};

}  // namespace lf
