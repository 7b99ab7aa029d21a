#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/core/QuestData.h"

namespace lf {

// Names of the level win conditions by value, as level files and this catalog write them.
inline constexpr std::array<std::string_view, 15> kLevelConditionNames{
    "KillAll", "CollectChest", "SavePrincess", "CollectGold", "KillDemon",       "KillDragon",       "KillGhost", "KillWolf",
    "KillBear", "KillBone",    "KillYeti",     "KillPoliceStick", "KillSpider", "KillDragonGold", "KillFire"};

class QuestResources {
public:
    std::vector<QuestData> QuestDatas;

    // The first quest of that condition, or null.
    QuestData* GetQuestByCondition(int32_t condition);
    template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
    QuestData* GetQuestByCondition(E condition) {
        return GetQuestByCondition(static_cast<int32_t>(condition));
    }

    static std::shared_ptr<QuestResources> Load(const std::string& path);
};

}  // namespace lf
