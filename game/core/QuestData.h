#pragma once

#include <string>

#include "game/core/ELevelCondition.h"

namespace lf {

// The quest shown at level start for one win condition.
struct QuestData {
    ELevelCondition Condition = ELevelCondition::KillAll;
    std::string Quest;          // English text; the label shows the localised term
    std::string Sprite;         // icon (asset path)
    std::string SpriteSquare;

    // "QuestInGame_txt" + condition name + "Type".
    std::string Term() const { return "QuestInGame_txt" + std::string(ToString(Condition)) + "Type"; }
};

}  // namespace lf
