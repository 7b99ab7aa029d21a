#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/QuestData.h"

namespace lf {

class QuestResources {
public:
    std::vector<QuestData> QuestDatas;

    // The first quest of that condition, or null.
    QuestData* GetQuestByCondition(ELevelCondition condition);

    static std::shared_ptr<QuestResources> Load(const std::string& path);
};

}  // namespace lf
