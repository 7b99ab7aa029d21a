/*
 * Feeds a level number to a localised label, following the current-level event until ShowLevel
 * pins a number.
 */
#include "game/levelflow/LevelText.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "game/core/Data.h"
#include "game/core/EventController.h"
#include "game/core/Localize.h"

namespace lf {

void LevelText::Awake() { ChangeLevel(); }

void LevelText::Start() {
    EventController::CurrentLevelChanged.Set(this, [this] { ChangeLevel(); });
}

void LevelText::ChangeLevel() {
    // Stored levels count from 0: a stored 4 shows as 5.
    if (!_pinned) Set(int64_t{Data::CurrentLevel()} + 1);
}

void LevelText::ShowLevel(int64_t shown) {
    _pinned = true;
    Set(shown);
}

void LevelText::Set(int64_t shown) {
    _shown = shown;
    Localize* label = level.Get();
    // Without an assigned `level`, the Localize on this object is used.
    if (!label) label = GetComponent<Localize>();
    if (!label) return;
    label->SetParameterValue("VALUE", std::to_string(shown), true);
}

}  // namespace lf
