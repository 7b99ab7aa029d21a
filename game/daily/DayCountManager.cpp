/*
 * Runs the weekly calendar: it counts days from a stored anchor, puts the week holding today onto
 * the seven slots and pays the open ones on a claim. Day count, page and claim marks are read from
 * the store at each call, so the slots, the badge and the button agree. OnClaimBtn refreshes the
 * slots, marks and pays them, then starts the controller's cooldown, flies the coins and closes
 * the panel after a delay.
 */
#include "game/daily/DayCountManager.h"

#include <chrono>
#include <string>

#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/Tween.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"
#include "game/core/DateTimeText.h"
#include "game/core/SoundController.h"
#include "game/daily/DailyPanel.h"
#include "game/daily/DailyRewardController.h"
#include "game/daily/DailySelfManager.h"

namespace lf {

namespace {
constexpr const char* kDateInitialized = "DateInitialized";
constexpr const char* kDayCount = "DayCount";
constexpr const char* kRewardPage = "RewardPage";
constexpr const char* kTempStore = "TempStore";
constexpr const char* kClaimed = "BackgroundAvailable";

// Day 3 is stored under "3Background". Key and value are the saved format; changing either would
// make claimed days claimable again.
std::string ClaimKey(int32_t day) { return std::to_string(day) + "Background"; }

// The anchor, stamped now when it is missing or unreadable (a broken value would
// otherwise leave the calendar stuck on day 0 for ever).
Clock::LocalTime Anchor() {
    if (auto t = DateTimeText::Parse(Data::GetString(kDateInitialized, ""))) return *t;
    const Clock::LocalTime now = Clock::Now();
    Data::SetString(kDateInitialized, DateTimeText::Format(now));
    return now;
}
}  // namespace

int32_t DayCountManager::DaysBetween(Clock::LocalTime anchor, Clock::LocalTime now) {
    using namespace std::chrono;
    // Counts midnights, not 24-hour spans: 23:59 to 00:01 is one day. A clock before the anchor's
    // day gives a negative count.
    const auto d = floor<days>(now) - floor<days>(anchor);
    // Clamped before the cast, so a huge gap between the dates cannot wrap round to a wrong sign.
    return static_cast<int32_t>(std::clamp<int64_t>(d.count(), INT32_MIN, INT32_MAX));
}

int32_t DayCountManager::DaysPassed() {
    startDate = Anchor();
    today = Clock::Now();
    // The stored DayCount shifts the calendar: 3 days since the anchor with an offset of 2 give
    // day 5.
    return sat::Add(DaysBetween(*startDate, *today), Data::GetInt(kDayCount, 0));
}

std::string DayCountManager::GetDaysPassed() { return std::to_string(DaysPassed()); }

// The first day of the week that holds `day`: 6 gives 0, 9 gives 7, and a negative day gives 0.
int32_t DayCountManager::PageOf(int32_t day) { return day <= 0 ? 0 : day - day % 7; }

bool DayCountManager::IsDayClaimed(int32_t day) { return Data::GetString(ClaimKey(day), "") == kClaimed; }

// On day 9 these are the unclaimed days among 7, 8 and 9. Missed days can still be claimed within
// their week but drop out when the page turns.
std::vector<int32_t> DayCountManager::ClaimableDays() {
    const int32_t d = DaysPassed();
    std::vector<int32_t> out;
    if (d < 0) return out;
    const int32_t page = PageOf(d);
    for (int32_t day = page; day <= d && day < page + 7; ++day)
        if (!IsDayClaimed(day)) out.push_back(day);
    return out;
}

// A slot can look claimable while this is false, since slots ignore the cooldown.
bool DayCountManager::IsClaimDue() { return DailyRewardController::CanRewardNow() && !ClaimableDays().empty(); }

void DayCountManager::Start() { Refresh(); }
void DayCountManager::OnEnable() { Refresh(); }

void DayCountManager::Refresh() {
    const int32_t d = DaysPassed();
    const int32_t page = PageOf(d);
    // Written only on a change, so repeated refreshes cause no needless store writes.
    if (Data::GetInt(kRewardPage, 0) != page) Data::SetInt(kRewardPage, page);
    // 1 on the first day of each later week (7, 14), otherwise 0, also on day 0.
    const int32_t temp = d >= 7 && d % 7 == 0 ? 1 : 0;
    if (Data::GetInt(kTempStore, 0) != temp) Data::SetInt(kTempStore, temp);
    for (size_t i = 0; i < RewardList.size(); ++i)
        if (DailySelfManager* s = RewardList[i].Get()) {
            s->slot = static_cast<int>(i);
            // The name must be set before the slot's Refresh, which reads its day from it.
            s->gameObject().name = std::to_string(page + static_cast<int32_t>(i));
            s->Refresh();
        }
}

void DayCountManager::OnClaimBtn() {
    // The button is live only while a claim is due; a stray press claims nothing
    // and starts no cooldown.
    if (!IsClaimDue()) return;
    // The day may have changed since the slots were drawn, and the claim keys below come from
    // their names.
    Refresh();
    GameObject* lastSlot = nullptr;
    int32_t coins = 0;
    int claimed = 0;
    {
        // The scope holds the marks, spins and coins together and ends before the sound, cooldown
        // and flight begin.
        StoreBatch batch(Store::Current());
        for (auto& ref : RewardList) {
            DailySelfManager* s = ref.Get();
            if (!s || s->Current() != DailySelfManager::State::Claimable) continue;
            Data::SetString(ClaimKey(s->Day()), kClaimed);
            coins = sat::Add(coins, kSlotCoins[static_cast<size_t>(s->slot) % kSlotCoins.size()]);
            ++claimed;
            s->Refresh();
            lastSlot = &s->gameObject();
        }
        // Reached when no slot in the list was claimable, for instance with an empty list; the
        // cooldown then does not start.
        if (claimed == 0) return;
        // One for each slot claimed, so catching up on three days adds 3.
        Data::SetInt(Constants::SPINTIME, sat::Add(Data::GetInt(Constants::SPINTIME, 0), claimed));
        // Credited now: the flight below is only the show, so leaving mid-flight loses nothing.
        Data::SetCoinTotal(sat::Add(Data::CoinTotal(), coins));
    }
    if (SoundController* sc = SoundController::Instance()) sc->PlayOnce(SoundType::CoinCollect);
    if (DailyRewardController* c = DailyRewardController::Instance()) c->ResetNextRewardTime();
    if (GameObject* root = coinRoot.Get()) {
        DailyPanel::FlyCoins(*root, lastSlot, coinTarget, coins, kCoinsPerSlot * claimed);
    }
    Ref<DayCountManager> self = this;
    // The pause lets the flight be seen before the panel closes; the Ref is checked because the
    // manager may be gone by then.
    Tween::Delay(Handle(), 1.5f, [self] {
        if (DayCountManager* m = self.Get()) m->OffDayPenal();
    });
}

void DayCountManager::Day1() { Data::SetCoinTotal(sat::Add(Data::CoinTotal(), 100)); }
void DayCountManager::Day2() { Data::SetCoinTotal(sat::Add(Data::CoinTotal(), 150)); }
void DayCountManager::Day3() { Data::SetCoinTotal(sat::Add(Data::CoinTotal(), 200)); }
void DayCountManager::Day4() { Data::SetCoinTotal(sat::Add(Data::CoinTotal(), 250)); }
void DayCountManager::Day5() { Data::SetCoinTotal(sat::Add(Data::CoinTotal(), 300)); }
void DayCountManager::Day6() { Data::SetCoinTotal(sat::Add(Data::CoinTotal(), 350)); }

// The controller closes the panel if there is one; otherwise the manager hides its own object,
// which is the panel root.
void DayCountManager::OffDayPenal() {
    if (DailyRewardController* c = DailyRewardController::Instance())
        c->OffDayPenal();
    else
        gameObject().SetActive(false);
}

}  // namespace lf
