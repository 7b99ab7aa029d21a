#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace lf {

class Localize;

// The label "Level N" of the current level: N is Data.CurrentLevel + 1.
// It follows the game-wide current-level event, as the only listener of it.
class LevelText : public Component {
public:
    // The label's localisation, with a parameter "VALUE".
    Ref<Localize> level;

    void ChangeLevel();

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace lf
