#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/AchievementType.h"

namespace lf {

// One achievement of the catalog. Authored and immutable except `NumberTemp`;
// its progress and claimed flag live in the store under keys built from `Id`.
struct AchievementData {
    lf::AchievementType Type = lf::AchievementType::NormalEnemy;
    std::string Id;
    std::string Text;    // title template; "{}" stands for the target
    std::string Sprite;  // icon (asset path)
    int32_t NumberTarget = 0;
    int32_t Bonus = 0;   // coins paid on claim
    // Counted during the current level and not stored yet; 0 means none.
    int32_t NumberTemp = 0;

    // Stored under "ACHIEVEMENT_NUMBER_CURRENT" + Id.
    int32_t NumberCurrent() const;
    void SetNumberCurrent(int32_t value) const;
    // Stored under Id + "Claimed".
    bool IsClaimed() const;
    void SetIsClaimed(bool value) const;
    bool IsUnlocked() const { return NumberCurrent() >= NumberTarget; }
    bool HasNoti() const { return IsUnlocked() && !IsClaimed(); }
    // "3/10"; the progress shown never exceeds the target.
    std::string Number() const;
    // Text with every "{}" replaced by the target.
    std::string Title() const;
};

// A milestone of the achievements screen: a gift once enough achievements are
// claimed. Each milestone names its own gift, a hero skin of the Achievement kind
// (`SkinId`) or a coin amount (`Coins`), exactly one of them; the catalog holder
// checks that a gift skin asks for this milestone's number of claims.
struct AchievementTargetData {
    int32_t Number = 0;  // claimed achievements needed
    std::string Id;
    std::string SkinId;  // empty for a coin gift
    int32_t Coins = 0;   // 0 for a skin gift

    bool IsClaimed() const;
    void SetIsClaimed(bool value) const;
};

// One record of the achievement progress snapshot.
struct AchievementDataModel {
    bool isClaimed = false;
    int32_t number = 0;
};

inline void to_json(nlohmann::ordered_json& j, const AchievementDataModel& m) {
    j = nlohmann::ordered_json{{"isClaimed", m.isClaimed}, {"number", m.number}};
}
inline void from_json(const nlohmann::ordered_json& j, AchievementDataModel& m) {
    j.at("isClaimed").get_to(m.isClaimed);
    j.at("number").get_to(m.number);
}

// Shared by achievements and daily quests.
std::string FillTarget(const std::string& text, int32_t target);
std::string ProgressText(int32_t current, int32_t target);

}  // namespace lf
