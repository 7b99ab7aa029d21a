/*
 * Runs a prize wheel with a timed spin and a spin paid by a stored credit. Both go through OnSpin,
 * which draws the prize before the wheel turns and then stops the wheel on it. At the stop the
 * prize is credited, a flight shows it, and Finish frees the popup and runs the action the caller
 * left in _after. _busy covers that whole stretch, so a second spin cannot begin within it. The
 * countdown is worked out from the stored time of the last spin, never from a running counter.
 */
#include "game/spin/LuckySpinPopup.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/anim/SkeletonComponent.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PrizeWheel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"
#include "game/core/DateTimeText.h"
#include "game/core/EventController.h"
#include "game/core/LuckySpinResources.h"
#include "game/core/ResourcesController.h"
#include "game/core/SoundController.h"
#include "game/core/Util.h"
#include "game/rewards/CoinGeneration.h"
#include "game/rewards/CoinTotal.h"
#include "game/rewards/MedalTotal.h"
#include "game/spin/LuckySpinDatas.h"
#include "game/spin/LuckySpinHinge.h"
#include "game/spin/LuckySpinItem.h"
#include "game/spin/SpinSceneBuilder.h"
#include "game/ui/PopupLayout.h"

namespace lf {

namespace {
constexpr float kPi = 3.14159265358979f;

void Play(SoundType cue) {
    if (SoundController* s = SoundController::Instance()) s->PlayOnce(cue);
}
// Does nothing for an empty Ref, so a control that was not connected is skipped.
void SetActive(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.Get()) g->SetActive(on);
}
// What is left of the countdown after the last timed spin (zero or less: the spin is back).
Clock::Duration TimeUntilReady() {
    auto last = LuckySpinDatas::LastSpin();
    // Never spun, or an unreadable time, counts as no wait at all.
    if (!last) return Clock::Duration::zero();
    return *last + std::chrono::seconds(LuckySpinPopup::kCooldownSeconds) - Clock::Now();
}
}  // namespace

// Zero counts as ready, which is also the answer when there is no last spin.
bool LuckySpinPopup::Ready() { return TimeUntilReady() <= Clock::Duration::zero(); }

void LuckySpinPopup::Execute() {
    for (size_t i = 0; i < LuckySpinItems.size(); ++i) {
        LuckySpinItem* item = LuckySpinItems[i].Get();
        if (!item) continue;
        // Eight pieces of 45 degrees, with centres running clockwise from just right of the top:
        // piece 0 sits at 67.5, piece 1 at 22.5, piece 2 at -22.5. OnSpin's stop angle relies on
        // this layout.
        const float angle = 67.5f - 45.0f * static_cast<float>(i);
        const float r = angle * kPi / 180.0f;
        // radian is used as a length here: the distance of the prize from the wheel's centre.
        if (auto* rt = item->GetComponent<RectTransform>()) rt->SetAnchoredPosition({radian * std::cos(r), radian * std::sin(r)});
        // Turns the slot so that its top points outwards: 90 - 22.5 = 67.5 for piece 0, the same
        // direction as its position.
        item->transform().SetLocalRotation(-22.5f - 45.0f * static_cast<float>(i));
        // Comes after ApplyPrizeTable in BeforeShow, so the icon and text show the table's values.
        item->Setup();
    }
}

void LuckySpinPopup::ApplyPrizeTable() {
    const LuckySpinResources* table = ResourcesController::LuckySpin.get();
    // Without a table the items keep the values they have.
    if (!table) return;
    // Stops at the shorter of the two lists; items beyond the table are left as they are.
    for (size_t i = 0; i < LuckySpinItems.size() && i < table->Prizes.size(); ++i) {
        LuckySpinItem* item = LuckySpinItems[i].Get();
        if (!item) continue;
        const auto& p = table->Prizes[i];
        item->Type = p.Type;
        item->Value = p.Value;
        item->RangeMin = p.RangeMin;
        item->RangeMax = p.RangeMax;
    }
}

void LuckySpinPopup::BeforeShow() {
    // During a spin the prizes stay as they are, because the drawn item is read again at the stop
    // and must still pay what was drawn.
    if (!_busy) {
        ApplyPrizeTable();
        Execute();
    }
    Reset();
    PlayHost("idle");
}

void LuckySpinPopup::PlayHost(const char* animation) {
    if (SkeletonGraphic* s = SpinSkeleton.Get())
        if (AnimationState* state = s->animationState()) state->SetAnimation(0, animation, true);
}

// Ends the chain of delayed calls by which Countdown repeats itself.
void LuckySpinPopup::StopCountdown() { _countdown.Kill(); }

// Brings the buttons in line with the clock and the stored credits. It is called on show, after a
// spin and on a refused press, and it can be repeated freely because the old countdown is stopped
// first.
void LuckySpinPopup::Reset() {
    StopCountdown();
    SecondsRemaining = static_cast<int>(Util::CountdownSeconds(TimeUntilReady()));
    const bool waiting = SecondsRemaining > 0;
    SetActive(CountdownBtn, waiting);
    SetActive(SpinNowBtn, !waiting);
    // The credit spin is offered just while the timed one is waiting and at least one credit is
    // left.
    SetActive(FreeBtn, waiting && Data::GetInt(Constants::SPINTIME, 0) > 0);
    if (waiting) Countdown();
}

void LuckySpinPopup::Countdown() {
    // Keeps a single delayed call alive, even when Reset starts a countdown while another is still
    // running.
    StopCountdown();
    // Read from the clock at each turn of a second rather than counted down,
    // so the label neither drifts from the clock nor frees the spin early.
    const Clock::Duration left = TimeUntilReady();
    SecondsRemaining = static_cast<int>(Util::CountdownSeconds(left));
    // The wait is over: the controls switch and no further call is scheduled.
    if (SecondsRemaining <= 0) {
        SetActive(CountdownBtn, false);
        SetActive(FreeBtn, false);
        SetActive(SpinNowBtn, true);
        return;
    }
    char text[16];
    // 125 seconds read 02:05. The two digits are a minimum width, so 6000 seconds read 100:00.
    std::snprintf(text, sizeof text, "%02d:%02d", SecondsRemaining / 60, SecondsRemaining % 60);
    if (Text* t = CountdownText.Get()) t->text = text;
    Ref<LuckySpinPopup> self = this;
    GameObject* clock = CountdownText.Get() ? &CountdownText.Get()->gameObject() : nullptr;
    // Waits until the next change of the displayed second and then calls this method again. The
    // delay belongs to the label's object if there is one, otherwise to the popup, and ignores
    // time scaling.
    _countdown = Tween::Delay(clock ? clock->Handle() : Handle(),
                              std::chrono::duration<float>(Util::UntilCountdownTicks(left)).count(), [self] {
                                  if (LuckySpinPopup* p = self.Get()) p->Countdown();
                              }).SetUnscaled();
}

void LuckySpinPopup::OnClickSpinNow() {
    // Read again at the press: the countdown shown may be stale, and the timed spin is once per countdown.
    if (_busy || !Ready()) {
        // Puts a stale display right instead of ignoring the press.
        Reset();
        return;
    }
    Ref<LuckySpinPopup> self = this;
    // The action runs from Finish, after the prize is paid. If OnSpin refuses to start, no time is
    // stored and the timed spin remains available.
    OnSpin([self] {
        // Stored before the event and before Reset, since both lead to code that may read the time
        // of the last spin; Reset would otherwise show the spin as ready.
        LuckySpinDatas::SetLuckySpinTimeStart(DateTimeText::Format(Clock::Now()));
        EventController::LuckySpinChanged.Invoke();
        if (LuckySpinPopup* p = self.Get()) {
            // Bound to the countdown's label, not the popup: a show or hide of the popup ends its own tweens.
            GameObject* clock = p->CountdownText.Get() ? &p->CountdownText.Get()->gameObject() : nullptr;
            // Raises the event a second time when the wait is over, so that listeners learn the
            // spin is back even if this popup is not counting.
            Tween::Delay(clock ? clock->Handle() : HandleId{}, static_cast<float>(kCooldownSeconds),
                         [] { EventController::LuckySpinChanged.Invoke(); })
                .SetUnscaled();
            p->Reset();
        }
    });
}

void LuckySpinPopup::OnClickFree() {
    const int32_t credits = Data::GetInt(Constants::SPINTIME, 0);
    if (_busy || credits <= 0) return;
    Ref<LuckySpinPopup> self = this;
    // The credit is taken once the wheel has really started: 3 credits become 2, while a refused
    // spin leaves 3. The action has just the controls to refresh, and by then it reads the reduced
    // number.
    if (OnSpin([self] {
            if (LuckySpinPopup* p = self.Get()) p->Reset();
        }))
        Data::SetInt(Constants::SPINTIME, credits - 1);
}

bool LuckySpinPopup::OnSpin(std::function<void()> action) {
    PrizeWheel* wheel = Spin.Get();
    if (!wheel || _busy) return false;
    // The upper bound is excluded, hence the + 1 that lets the highest roll come up.
    const int roll = Random::Range(LuckySpinResources::kRollMin, LuckySpinResources::kRollMax + 1);
    int index = -1;
    // The first item whose range holds the roll wins. With ranges 0..19 and 20..49, a roll of 20
    // selects the second, since both ends count.
    for (size_t i = 0; i < LuckySpinItems.size() && index < 0; ++i)
        if (LuckySpinItem* item = LuckySpinItems[i].Get(); item && item->RangeMin <= roll && roll <= item->RangeMax)
            index = static_cast<int>(i);
    if (index < 0) {
        // The catalog check makes this unreachable; a spin that cannot pay does not start.
        Log::Warning("LuckySpinPopup: roll " + std::to_string(roll) + " selects no prize");
        return false;
    }
    _busy = true;
    Play(SoundType::LuckySpinRotate);
    SetActive(Overlay, true);
    PlayHost("attack");
    // The stop angle below is counted from zero, so the rest of the last spin must not remain.
    wheel->SetRotation(0);
    // Five full turns (1800 degrees) plus the angle that brings the piece to the top. For index 2
    // the result lies between -1700 and -1675, the same as 100 to 125; its centre at -22.5 then
    // ends between 77.5 and 102.5, around straight up. The random 10 to 35 stays 10 degrees clear
    // of both edges of the 45 degree piece.
    const float stop = 45.0f * static_cast<float>(index) - 1800.0f + Random::Range(10.0f, 35.0f);
    Ref<LuckySpinPopup> self = this;
    Ref<LuckySpinItem> prize = LuckySpinItems[static_cast<size_t>(index)];
    // Kept in the popup and not in the wheel's callback, so that BeforeDismiss can also run it
    // through Finish.
    _after = std::move(action);
    wheel->SpinTo(stop, kSpinSeconds, Ease::OutCubic, [self, prize] {
        LuckySpinPopup* p = self.Get();
        if (!p) return;
        SetActive(p->Overlay, false);
        p->PlayHost("done");
        LuckySpinItem* item = prize.Get();
        // With the item gone there is nothing to pay, but Finish must still run or the popup would
        // stay busy.
        if (!item) {
            p->Finish();
            return;
        }
        // _busy stays set during the flight; its end calls Finish.
        p->GenerateBonus(*item, [self] {
            if (LuckySpinPopup* q = self.Get()) q->Finish();
        });
    });
    return true;
}

void LuckySpinPopup::Finish() {
    // The end of the flight and BeforeDismiss can both arrive here; the second one returns, so the
    // action runs once for each spin.
    if (!_busy) return;
    _busy = false;
    PlayHost("idle");
    // Moved out and cleared before the call, so the action finds the popup free and may itself
    // start a spin without its own action being wiped afterwards.
    std::function<void()> after = std::move(_after);
    _after = nullptr;
    if (after) after();
}

void LuckySpinPopup::GenerateBonus(LuckySpinItem& item, std::function<void()> action) {
    if (item.Type == LuckySpinType::Candy) GenerateCandy(item, std::move(action));
    else GenerateCoin(item, std::move(action));
}

void LuckySpinPopup::GenerateCoin(LuckySpinItem& item, std::function<void()> action) {
    // Credited now, at the stop; the coins only show it.
    Data::SetCoinTotal(sat::Add(Data::CoinTotal(), item.Value));
    CoinGeneration* gen = CoinGeneration_.Get();
    // Without a flight the action runs at once, which lets the spin end.
    if (!gen) {
        if (action) action();
        return;
    }
    GameObject* icon = item.Image_.Get() ? &item.Image_.Get()->gameObject() : nullptr;
    // The callback for each coin is empty because the total already holds the prize; adding there
    // would pay twice. The prize's icon is passed as the start, which CreateFlight was not given.
    gen->GenerateCoin([] {}, std::move(action), icon, nullptr);
}

void LuckySpinPopup::GenerateCandy(LuckySpinItem& item, std::function<void()> action) {
    // Candies are kept in the gold medal total and, like coins, are credited before their flight.
    Data::SetTotalGoldMedal(sat::Add(Data::TotalGoldMedal(), item.Value));
    CoinGeneration* gen = CandyGeneration.Get();
    if (!gen) {
        if (action) action();
        return;
    }
    GameObject* icon = item.Image_.Get() ? &item.Image_.Get()->gameObject() : nullptr;
    // One candy flies for each one won.
    gen->GenerateCoin([] {}, std::move(action), icon, nullptr, item.Value);
}

void LuckySpinPopup::BeforeDismiss() {
    // Closed (Esc) while the wheel turns or the prize flies: the wheel is
    // brought to its stop, so the prize is paid and a timed spin still starts
    // its countdown; the flight just ends.
    if (_busy) {
        // The wheel comes first: its stop pays the prize and may start a flight, which the next
        // two lines then end. In the other order that flight would go on after the popup is
        // closed.
        if (PrizeWheel* w = Spin.Get()) w->Finish();
        if (CoinGeneration* c = CoinGeneration_.Get(); c && c->IsRunning()) c->Stop();
        if (CoinGeneration* c = CandyGeneration.Get(); c && c->IsRunning()) c->Stop();
        SetActive(Overlay, false);
        // Does nothing if ending the flight has already finished the spin.
        Finish();
    }
    // Comes last because Finish runs the stored action, whose Reset may have started a new
    // countdown.
    StopCountdown();
}

Prefab LuckySpinPopup::Template() {
    return Prefab("LuckySpinPopup", [](GameObject& root) {
        auto* popup = root.AddComponent<LuckySpinPopup>();
        GameObject* panel = PopupLayout::Frame(root, "art/ui/panel.svg", {940, 1500});
        panel->GetComponent<Image>()->preserveAspect = false;
        popup->SetContainer(panel);
        Ref<LuckySpinPopup> self = popup;
        // Wraps a method as a button callback that tests the Ref at each press and does nothing
        // once the popup is gone.
        auto call = [self](void (LuckySpinPopup::*op)()) {
            return [self, op] {
                if (LuckySpinPopup* p = self.Get()) (p->*op)();
            };
        };
        PopupLayout::Picture(panel, "Ribbon", "art/ui/ribbon.svg", {860, 190}, {0.5f, 1}, {0, -20});
        PopupLayout::Label(panel, "Title", "LuckySpin_txtTitle", 80, {620, 120}, {0.5f, 1}, PopupLayout::RibbonTitlePosition({860, 190}, {0, -20}))->outlineWidth = 8;

        // Counters the prizes fly to: coins left, candies right.
        GameObject* coins = &PopupLayout::Rect(panel, "CoinTotal", {300, 100}, {0.5f, 1}, {-220, -250})->gameObject();
        PopupLayout::Picture(coins, "Background", "art/ui/bar_bg.svg", {300, 90})->preserveAspect = false;
        Image* coinIcon = PopupLayout::Picture(coins, "Coin", "art/ui/coin.svg", {90, 90}, {0, 0.5f}, {40, 0});
        Text* coinText = PopupLayout::Label(coins, "Total", "", 52, {190, 80}, {0, 0.5f}, {190, 0});
        coins->AddComponent<CoinTotal>()->coinTotal = coinText;
        GameObject* candies = &PopupLayout::Rect(panel, "CandyTotal", {300, 100}, {0.5f, 1}, {220, -250})->gameObject();
        PopupLayout::Picture(candies, "Background", "art/ui/bar_bg.svg", {300, 90})->preserveAspect = false;
        Image* candyIcon = PopupLayout::Picture(candies, "Candy", "art/ui/candy.svg", {90, 90}, {0, 0.5f}, {40, 0});
        Text* candyText = PopupLayout::Label(candies, "Total", "", 52, {190, 80}, {0, 0.5f}, {190, 0});
        candies->AddComponent<MedalTotal>()->textMedalTotal = candyText;

        // The host beside the wheel, and the wheel.
        RectTransform* hostRect = PopupLayout::Rect(panel, "SpinSkeleton", {200, 260}, {0, 0}, {95, 250});
        auto* host = hostRect->gameObject().AddComponent<SkeletonGraphic>();
        host->skeletonDataFile = "skeletons/SpinHost.json";
        host->startingAnimation = "idle";
        host->startingLoop = true;
        host->unitsPerSkeletonUnit = 190;
        popup->SpinSkeleton = host;

        RectTransform* area = PopupLayout::Rect(panel, "WheelArea", {760, 760}, {0.5f, 0.5f}, {0, 40});
        PrizeWheel* wheel = BuildPrizeWheel(&area->gameObject(), 740);
        // The wheel turns in unscaled time, like the countdown.
        wheel->unscaled = true;
        popup->Spin = wheel;
        // Scales a distance of 150 on a wheel 520 wide to this one of 740, about 213. Change it
        // together with the size passed to BuildPrizeWheel.
        popup->radian = 740.0f / 520.0f * 150.0f;
        auto* hinge = wheel->pointer.Get()->AddComponent<LuckySpinHinge>();
        Ref<LuckySpinHinge> hingeRef = hinge;
        wheel->onPeg = [hingeRef] {
            if (LuckySpinHinge* h = hingeRef.Get()) h->Hit();
        };
        for (int i = 0; i < LuckySpinResources::kPieces; ++i) {
            GameObject* slot = wheel->gameObject().Find("Item" + std::to_string(i));
            if (!slot) continue;
            auto* item = slot->AddComponent<LuckySpinItem>();
            if (GameObject* img = slot->Find("Image")) item->Image_ = img->GetComponent<Image>();
            if (GameObject* txt = slot->Find("Text")) item->Text_ = txt->GetComponent<Text>();
            // The position in this list is the piece number that Execute, ApplyPrizeTable and
            // OnSpin count with, so the slots are added in wheel order.
            popup->LuckySpinItems.push_back(item);
        }

        // The controls under the wheel: exactly one of spin-now and the countdown.
        Button* now = PopupLayout::PictureButton(panel, "SpinNowBtn", "art/ui/button_green.svg", "", {520, 170},
                                                 {0, -470}, call(&LuckySpinPopup::OnClickSpinNow));
        Text* nowLabel = PopupLayout::Label(&now->gameObject(), "Label", "", 70, {440, 120});
        nowLabel->text = "Spin";
        nowLabel->outlineWidth = 7;
        // This button and the grey picture below share one place; Reset and Countdown show one and
        // hide the other.
        popup->SpinNowBtn = &now->gameObject();
        GameObject* wait = &PopupLayout::Picture(panel, "CountdownBtn", "art/ui/button_grey.svg", {520, 170}, {0.5f, 0.5f},
                                                 {0, -470})->gameObject();
        PopupLayout::Picture(wait, "Hourglass", "art/ui/icon_hourglass.svg", {90, 90}, {0, 0.5f}, {95, 0});
        Text* clock = PopupLayout::Label(wait, "CountdownText", "", 70, {340, 120}, {0.5f, 0.5f}, {40, 0});
        clock->outlineWidth = 7;
        popup->CountdownBtn = wait;
        popup->CountdownText = clock;
        // Meanwhile, one spin for a credit.
        Button* free = PopupLayout::PictureButton(panel, "Free", "art/ui/button_orange_small.svg", "", {300, 130},
                                                  {0, -630}, call(&LuckySpinPopup::OnClickFree));
        PopupLayout::Picture(&free->gameObject(), "Ticket", "art/ui/icon_ticket.svg", {80, 80}, {0, 0.5f}, {60, 0});
        Text* freeLabel = PopupLayout::Label(&free->gameObject(), "Label", "", 52, {170, 90}, {0.5f, 0.5f}, {40, 0});
        freeLabel->text = "Spin";
        freeLabel->outlineWidth = 5;
        popup->FreeBtn = &free->gameObject();

        // Neither flight has a fixed start, since the prize can lie on any piece; each has its
        // counter's icon as its target.
        popup->CoinGeneration_ = CoinGeneration::CreateFlight(root, nullptr, &coinIcon->gameObject());
        CoinGeneration* candyFlight = CoinGeneration::CreateFlight(root, nullptr, &candyIcon->gameObject());
        candyFlight->coinTemplate = Prefab("Candy", [](GameObject& candy) {
            candy.AddComponent<RectTransform>()->sizeDelta = {90, 90};
            auto* img = candy.AddComponent<Image>();
            img->sprite = "art/ui/candy.svg";
            // Flying candies do not catch presses.
            img->raycastTarget = false;
        });
        popup->CandyGeneration = candyFlight;

        PopupLayout::CloseButton(panel, popup);
        // Above everything else while the wheel turns, the close button too.
        RectTransform* blocker = PopupLayout::Rect(&root, "Overlay", {0, 0});
        blocker->StretchToParent();
        // Fully transparent: the image is there to catch presses, not to be seen.
        blocker->gameObject().AddComponent<Image>()->color = {0, 0, 0, 0};
        // Off until OnSpin turns it on; the wheel's stop or BeforeDismiss turns it off again.
        blocker->gameObject().SetActive(false);
        popup->Overlay = &blocker->gameObject();
    });
}

}  // namespace lf
