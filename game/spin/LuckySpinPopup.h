#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenManager.h"
#include "game/ui/Popup.h"

namespace lf {

class CoinGeneration;
class GameObject;
class LuckySpinItem;
class PrizeWheel;
class SkeletonGraphic;
class Text;

// The timed wheel of the home screen, offered while the event window is open
// (LuckySpinButton::EventWindowOpen): one free spin every ten minutes, paying
// coins or candies. OnClickFree spins for a "SpinTime" credit and starts no
// countdown. A prize is credited when the wheel stops; the flight that
// follows only shows it, so closing the popup loses nothing.
class LuckySpinPopup : public Popup {
public:
    static constexpr int kCooldownSeconds = 600;
    static constexpr float kSpinSeconds = 3;

    Ref<GameObject> SpinNowBtn;
    Ref<GameObject> CountdownBtn;
    Ref<Text> CountdownText;
    Ref<GameObject> FreeBtn;
    Ref<SkeletonGraphic> SpinSkeleton;
    Ref<PrizeWheel> Spin;
    float radian = 260;
    std::vector<Ref<LuckySpinItem>> LuckySpinItems;
    Ref<CoinGeneration> CoinGeneration_;
    Ref<CoinGeneration> CandyGeneration;
    Ref<GameObject> Overlay;
    int SecondsRemaining = 0;

    // The prizes from the catalog's timed table, in wheel order.
    void ApplyPrizeTable();
    // Lays the prizes out on the wheel and shows them.
    void Execute();
    // Shows the countdown while the last timed spin is under ten minutes old, else the spin button.
    void Reset();
    void Countdown();
    // The timed spin: only when no countdown runs; it starts the next one.
    void OnClickSpinNow();
    // A spin for one credit, outside the countdown; nothing without a credit.
    void OnClickFree();
    // Rolls, turns the wheel to the prize and pays it; `action` after the flight. False when it cannot start.
    bool OnSpin(std::function<void()> action);
    void GenerateBonus(LuckySpinItem& item, std::function<void()> action);
    void GenerateCoin(LuckySpinItem& item, std::function<void()> action);
    void GenerateCandy(LuckySpinItem& item, std::function<void()> action);

    // Whether a timed spin is allowed now (never spun, or ten minutes since).
    static bool Ready();
    // A spin or its flight is under way.
    bool Busy() const { return _busy; }

    static Prefab Template();

protected:
    void BeforeShow() override;
    void BeforeDismiss() override;

private:
    void PlayHost(const char* animation);
    void StopCountdown();
    // The end of a spin and its flight: back to idle, then the after-spin step, once.
    void Finish();

    bool _busy = false;
    std::function<void()> _after;
    TweenHandle _countdown;
};

}  // namespace lf
