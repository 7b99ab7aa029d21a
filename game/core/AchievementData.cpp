/*
 * Reads and writes achievement and milestone state through static fields of Data. Each accessor
 * first sets the id there, then makes a call that takes no id, so the two steps must stay together
 * and in that order.
 */
#include "game/core/AchievementData.h"

#include <algorithm>

#include "game/core/Constants.h"
#include "game/core/Data.h"

namespace lf {

int32_t AchievementData::NumberCurrent() const {
    Data::AchievementId = Id;
    return Data::AchievementNumberCurrent();
}

void AchievementData::SetNumberCurrent(int32_t value) const {
    Data::AchievementId = Id;
    Data::SetAchievementNumberCurrent(value);
}

bool AchievementData::IsClaimed() const {
    Data::IdCheckUnlocked = Id + Constants::CLAIMED;
    return Data::IsUnlocked();
}

void AchievementData::SetIsClaimed(bool value) const {
    Data::IdCheckUnlocked = Id + Constants::CLAIMED;
    Data::SetIsUnlocked(value);
}

std::string AchievementData::Number() const { return ProgressText(NumberCurrent(), NumberTarget); }

std::string AchievementData::Title() const { return FillTarget(Text, NumberTarget); }

// Builds its key just as achievements do, so a milestone and an achievement with equal ids would
// share one claimed flag.
bool AchievementTargetData::IsClaimed() const {
    Data::IdCheckUnlocked = Id + Constants::CLAIMED;
    return Data::IsUnlocked();
}

void AchievementTargetData::SetIsClaimed(bool value) const {
    Data::IdCheckUnlocked = Id + Constants::CLAIMED;
    Data::SetIsUnlocked(value);
}

std::string FillTarget(const std::string& text, int32_t target) {
    const std::string number = std::to_string(target);
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        // The bound check lets a "{" at the very end be copied as plain text. With target 10,
        // "Beat {} foes" becomes "Beat 10 foes".
        if (text[i] == '{' && i + 1 < text.size() && text[i + 1] == '}') {
            out += number;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A count of 12 against a target of 10 reads "10/10".
std::string ProgressText(int32_t current, int32_t target) {
    return std::to_string(std::min(current, target)) + "/" + std::to_string(target);
}

}  // namespace lf
