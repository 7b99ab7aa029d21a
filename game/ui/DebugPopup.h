#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "game/ui/Popup.h"

namespace lf {

class InputField;

// The developer's cheat dialog (registered only in debug builds or with the
// developer setting): sets the coin total and the current level. A field that
// is empty or does not hold exactly one signed 32-bit integer is ignored;
// coins below 0 are ignored, the level is clamped to the designed levels.
class DebugPopup : public Popup {
public:
    Ref<InputField> LevelInput;
    Ref<InputField> CoinInput;
    Ref<InputField> TurkeyInput;

    void OnClickOK();
    // The whole text as one signed 32-bit integer, or nothing.
    static std::optional<int32_t> ParseInt32(const std::string& text);
    static Prefab Template();

protected:
    void BeforeShow() override;
};

}  // namespace lf
