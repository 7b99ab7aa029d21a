#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace lf {

class Localize;

// The label "Level N" of the level being played. Until the level controller
// names the level on the board (ShowLevel), N is Data.CurrentLevel + 1 and
// follows the game-wide current-level event, as the only listener of it; from
// then on it reads what the quest line reads, so a win (which counts the next
// level at once) or a skip paid by a video (which counts none) never shows a
// number the board is not.
class LevelText : public Component {
public:
    // The label's localisation, with a parameter "VALUE".
    Ref<Localize> level;

    void ChangeLevel();
    // Shows this level number (1-based) and stops following the event.
    void ShowLevel(int64_t shown);
    int64_t Shown() const { return _shown; }

protected:
    void Awake() override;
    void Start() override;

private:
    void Set(int64_t shown);
    int64_t _shown = 0;
    bool _pinned = false;
};

}  // namespace lf
