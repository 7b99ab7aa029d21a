/*
 * Loads the quest catalog and finds the quest for a win condition. Load also checks coverage: a
 * condition without a quest is reported by name.
 */
#include "game/core/QuestResources.h"

#include "game/core/CatalogReader.h"

namespace lf {

// The result points into QuestDatas, so growing that list can invalidate it.
QuestData* QuestResources::GetQuestByCondition(ELevelCondition condition) {
    for (auto& q : QuestDatas)
        if (q.Condition == condition) return &q;
    return nullptr;
}

std::shared_ptr<QuestResources> QuestResources::Load(const std::string& path) {
    nlohmann::json j = ReadCatalogFile(path);
    CatalogNode root(j, path, "");
    auto out = std::make_shared<QuestResources>();
    // One flag per condition. A repeated condition sets its flag again, and the lookup returns the
    // earlier entry.
    std::vector<bool> seen(kELevelConditionNames.size(), false);
    for (auto& n : root.List("QuestDatas")) {
        QuestData q;
        q.Condition = static_cast<ELevelCondition>(n.Enum("Condition", kELevelConditionNames));
        q.Quest = n.Text("Quest");
        q.Sprite = n.Text("Sprite");
        q.SpriteSquare = n.Text("SpriteSquare", q.Sprite);
        seen[static_cast<size_t>(q.Condition)] = true;
        out->QuestDatas.push_back(std::move(q));
    }
    for (size_t i = 0; i < seen.size(); ++i)
        if (!seen[i]) root.Fail("QuestDatas", "no quest for the condition " + std::string(kELevelConditionNames[i]));
    return out;
}

}  // namespace lf
