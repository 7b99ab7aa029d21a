#pragma once

#include <cstdint>
#include <string>

namespace lf {

// The quest shown at level start for one win condition.
struct QuestData {
    int32_t Condition = 0;      // an ELevelCondition value
    std::string ConditionName;  // its name ("KillAll"); part of the quest's term key
    std::string Quest;          // English text; the label shows the localised term
    std::string Sprite;         // icon (asset path)
    std::string SpriteSquare;

    // "QuestInGame_txt" + condition name + "Type".
    std::string Term() const { return "QuestInGame_txt" + ConditionName + "Type"; }
};

}  // namespace lf
