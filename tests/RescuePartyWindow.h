#pragma once

// Pins the rescue-party window for one test through the stored first start,
// the way the shipped window (days from the first start) reads it: Over()
// dates the first start 28 days before 15 November 2021, the first season's
// end; Running() dates it now. The stored value before is put back after.

#include <string>

#include "engine/platform/Clock.h"
#include "game/core/Data.h"
#include "game/core/DateTimeText.h"

namespace lf::test {

class RescuePartyWindow {
public:
    static RescuePartyWindow Over() { return RescuePartyWindow("2021-10-18T00:00:00"); }
    static RescuePartyWindow Running() { return RescuePartyWindow(DateTimeText::Format(Clock::Now())); }
    ~RescuePartyWindow() { Data::SetDateTimeStartRescueParty(_saved); }
    RescuePartyWindow(const RescuePartyWindow&) = delete;
    RescuePartyWindow& operator=(const RescuePartyWindow&) = delete;

private:
    explicit RescuePartyWindow(const std::string& start) : _saved(Data::DateTimeStartRescueParty()) {
        Data::SetDateTimeStartRescueParty(start);
    }
    std::string _saved;
};

}  // namespace lf::test
