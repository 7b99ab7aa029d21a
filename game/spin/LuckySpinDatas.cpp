/*
 * Keeps the time of the last timed spin as text in the stored data and turns it back into a local
 * time when asked.
 */
#include "game/spin/LuckySpinDatas.h"

#include "game/core/Constants.h"
#include "game/core/Data.h"
#include "game/core/DateTimeText.h"

namespace lf {

std::string LuckySpinDatas::LuckySpinTimeStart() { return Data::GetString(Constants::LUCKY_SPIN_TIME_START, ""); }

void LuckySpinDatas::SetLuckySpinTimeStart(const std::string& value) {
    Data::SetString(Constants::LUCKY_SPIN_TIME_START, value);
}

std::optional<Clock::LocalTime> LuckySpinDatas::LastSpin() {
    const std::string text = LuckySpinTimeStart();
    // Nothing stored means never spun, so the parser is not called.
    if (text.empty()) return std::nullopt;
    return DateTimeText::Parse(text);
}

}  // namespace lf
