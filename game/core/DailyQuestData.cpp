/*
 * Turns one scheduled quest into store reads and writes and the texts shown for it. The accessors
 * of Data take no key: a method here first puts the quest's key into a static of Data, then calls
 * the accessor that uses it. The two steps must stay together, and the selection remains after the
 * call, even though these methods are const.
 */
#include "game/core/DailyQuestData.h"

#include "game/core/AchievementData.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"

namespace lf {

int32_t DailyQuestDayItem::NumberCurrent() const {
    Data::DailyQuestId = Id;
    return Data::DailyQuestNumberCurrent();
}

void DailyQuestDayItem::SetNumberCurrent(int32_t value) const {
    Data::DailyQuestId = Id;
    Data::SetDailyQuestNumberCurrent(value);
}

bool DailyQuestDayItem::IsClaimed() const {
    Data::IdCheckUnlocked = Id + Constants::CLAIMED;
    return Data::IsUnlocked();
}

void DailyQuestDayItem::SetIsClaimed(bool value) const {
    Data::IdCheckUnlocked = Id + Constants::CLAIMED;
    Data::SetIsUnlocked(value);
}

bool DailyQuestDayItem::IsShownNoti() const {
    Data::IdCheckUnlocked = Id + Constants::SHOWN_NOTI;
    return Data::IsUnlocked();
}

void DailyQuestDayItem::SetIsShownNoti(bool value) const {
    Data::IdCheckUnlocked = Id + Constants::SHOWN_NOTI;
    Data::SetIsUnlocked(value);
}

std::string DailyQuestDayItem::Number() const { return ProgressText(NumberCurrent(), NumberTarget); }

int32_t DailyQuestDayItem::NumberInPlay() const {
    const int32_t stored = NumberCurrent();
    // NumberTemp already includes the stored count, so the larger one is taken, not the sum:
    // stored 3 plus 2 counted in the level makes NumberTemp 5, not 8.
    return NumberTemp > stored ? NumberTemp : stored;
}

std::string DailyQuestDayItem::NumberInPlayText() const { return ProgressText(NumberInPlay(), NumberTarget); }

std::string DailyQuestDayItem::Title() const {
    return dailyQuestData ? FillTarget(dailyQuestData->Text, NumberTarget) : std::string{};
}

std::string DailyQuestDayItem::Sprite() const { return dailyQuestData ? dailyQuestData->Sprite : std::string{}; }

}  // namespace lf
