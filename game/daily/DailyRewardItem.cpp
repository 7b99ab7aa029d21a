/*
 * Draws one day's card of the reward popup and takes its claim. Init stores the day's numbers and
 * looks up a skin; Reset then chooses the claim widget, the prize and the background from the
 * stored current day. A press on the claim button runs OnClickClaim, which records the claim in
 * Data, pays a skin or coins, and asks the popup to refill. The rows hold no claim state of their
 * own: they meet through the current day, the last claim time and the per-day flags in Data.
 */
#include "game/daily/DailyRewardItem.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/anim/SkeletonComponent.h"
#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AchievementResources.h"
#include "game/core/DailyRewardResources.h"
#include "game/core/Data.h"
#include "game/core/DateTimeText.h"
#include "game/core/EUnitType.h"
#include "game/core/EventController.h"
#include "game/core/Localize.h"
#include "game/core/ResourcesController.h"
#include "game/core/SkinData.h"
#include "game/core/SkinResources.h"
#include "game/core/SoundController.h"
#include "game/core/Util.h"
#include "game/daily/DailyRewardPopup.h"

namespace lf {

namespace {
void Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.Get()) g->SetActive(on);
}

std::string UnlockedKey(int32_t day) { return "DAILY_REWARD" + std::to_string(day); }
}  // namespace

// A looped day is never a skin day, whatever the resources say. Without resources each day falls
// back to coins.
bool DailyRewardItem::isSkin() const {
    const DailyRewardResources* r = ResourcesController::DailyReward.get();
    return !isDayLoop && r && r->IndexOfSkinDay(day) >= 0;
}

bool DailyRewardItem::isUnlocked() const { return Data::GetBool(UnlockedKey(day), false); }

bool DailyRewardItem::CanClaim(int32_t row) {
    if (row != Data::DailyRewardCurrent() || row > Data::TotalDays()) return false;
    const auto last = DateTimeText::Parse(Data::GetString(kLastClaimKey, ""));
    // No stored claim, or one that does not parse, leaves the current day claimable.
    if (!last) return true;
    using namespace std::chrono;
    // Both times are cut to calendar days, so a claim at 23:50 allows the next at 00:05, a quarter
    // of an hour later.
    return floor<days>(*last) < floor<days>(Clock::Now());
}

void DailyRewardItem::Init(int32_t d, int32_t c, int32_t total, bool loop, DailyRewardPopup* popup) {
    day = d;
    coin = c;
    dayTotal = total;
    isDayLoop = loop;
    dailyRewardPopup = popup;
    // The same card is given other days as weeks pass, so the previous day's skin must be dropped
    // first.
    skinData = nullptr;
    if (isSkin())
        if (SkinResources* hero = ResourcesController::Hero.get()) {
            const auto skins = hero->SkinsDailyReward();
            const int i = ResourcesController::DailyReward->IndexOfSkinDay(day);
            // The skin day's index also picks the skin. If there are fewer skins than skin days,
            // skinData stays null and the row shows and pays its coins instead.
            if (i >= 0 && static_cast<size_t>(i) < skins.size()) skinData = skins[static_cast<size_t>(i)];
        }
}

void DailyRewardItem::Reset() {
    if (Localize* l = dayText.Get()) l->SetParameterValue("VALUE", std::to_string(day + 1));
    if (Text* t = coinText.Get()) t->text = std::to_string(coin);
    // Everything optional is hidden first; the branches below then turn on just what this day
    // needs, so nothing remains from the day shown before.
    for (auto* o : {&coinIcon, &doneIcon, &claimButton, &claimPendingButton, &claimDisableButton}) Show(*o, false);
    if (SkeletonGraphic* h = hero.Get()) h->gameObject().SetActive(false);
    if (Text* s = skinName.Get()) s->gameObject().SetActive(false);
    if (Text* t = coinText.Get()) t->gameObject().SetActive(false);

    const int32_t current = Data::DailyRewardCurrent();
    // Tested before the comparison with the current day: a current day that the calendar has not
    // reached yet shows the lock, not a button.
    if (dayTotal < day) {
        dailyRewardType = DailyRewardType::NotClaimed;
        Show(claimDisableButton, true);
    } else if (day < current) {
        dailyRewardType = DailyRewardType::Claimed;
        Show(doneIcon, isUnlocked());
    } else if (current < day) {
        dailyRewardType = DailyRewardType::NotClaimed;
        Show(claimPendingButton, true);
    } else {
        // Today's row; after today's claim it waits for tomorrow.
        dailyRewardType = DailyRewardType::Current;
        Show(CanClaim(day) ? claimButton : claimPendingButton, true);
    }

    if (isSkin() && skinData) {
        if (SkeletonGraphic* h = hero.Get()) {
            h->gameObject().SetActive(true);
            Util::ChangeSkin(h, skinData->SkinName, EUnitType::Hero);
        }
        if (Text* s = skinName.Get()) {
            s->text = skinData->Name;
            s->gameObject().SetActive(true);
        }
    } else {
        Show(coinIcon, true);
        if (Text* t = coinText.Get()) t->gameObject().SetActive(true);
    }

    // The background follows the place in the week (days 6, 13, 20), not isSkin, so a seventh day
    // that pays coins still gets the skin card art.
    const bool skinSet = isDay7();
    const std::string& sprite =
        dailyRewardType == DailyRewardType::Claimed
            ? (skinSet ? skinClaimed : coinClaimed)
            : (dailyRewardType == DailyRewardType::Current ? (skinSet ? skinCurrent : coinCurrent)
                                                           : (skinSet ? skinNotClaimed : coinNotClaimed));
    if (Image* b = background.Get()) b->sprite = sprite;
}

void DailyRewardItem::OnClickClaim() {
    // Read again at the press: the row may have been drawn before midnight or before another claim.
    if (!CanClaim(day)) return;
    Data::SetString(kLastClaimKey, DateTimeText::Format(Clock::Now()));
    Data::SetDailyRewardCurrent(sat::Add(day, 1));
    Data::SetBool(UnlockedKey(day), true);
    if (isSkin() && skinData) {
        Data::SetCurrentSkinHeroId(skinData->Id);
        Data::SetCurrentSkinHero(skinData->SkinName);
        skinData->SetIsUnlocked(true);
        EventController::SkinPopupReseted.Invoke();
    } else {
        Data::SetCoinTotal(sat::Add(Data::CoinTotal(), coin));
        if (SoundController* sc = SoundController::Instance()) sc->PlayOnce(SoundType::CoinCollect);
        // Must come before Refill, which runs Init and Reset on this row: they may hide the button
        // the coins start from and change day and coin.
        if (DailyRewardPopup* p = dailyRewardPopup.Get()) p->FlyCoins(claimButton.Get(), coin);
    }
    if (AchievementResources* a = AchievementResources::Active()) a->IncreaseByType(AchievementType::ClaimDailyReward, 1);
    Data::Save();
    // The popup redraws the whole week because another row is now current. After day 6 the current
    // day is 7, and the cards move on to days 7 to 13.
    if (DailyRewardPopup* p = dailyRewardPopup.Get())
        p->Refill();
    else
        Reset();
}

}  // namespace lf
