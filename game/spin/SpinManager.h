#pragma once

#include <cstdint>
#include <optional>

#include "engine/scene/Ref.h"
#include "engine/scene/Singleton.h"
#include "game/ads/AdsRewardTargets.h"
#include "game/ui/IBackHandler.h"

namespace lf {

class Button;
class GameObject;
class PrizeWheel;
class Text;

// The lucky-spin scene's manager, alive as long as the scene. One spin costs
// one "SpinTime" credit; credits come from the daily calendar and from
// rewarded videos (OnAdSpin, paid through Aftervideo). The piece is chosen
// when the wheel starts and settled exactly once: at the stop, or when the
// scene goes first, so neither leaving mid-spin nor leaving while the coins
// fly can lose a prize or re-roll one.
class SpinManager : public Singleton<SpinManager>, public IAdsRewardSpin, public IBackHandler {
public:
    // Coins of the shower that follows a prize.
    static constexpr int kShowerCoins = 25;
    // Seconds from the shower's burst to the counter showing the prize.
    static constexpr float kCounterDelay = 1.0f;

    // Authored references.
    Ref<Button> uiSpinButton;
    Ref<Text> uiSpinButtonText;
    Ref<PrizeWheel> pickerWheel;
    Ref<Text> Totalcoin;
    Ref<Text> spintext;
    Ref<Button> adSpinButton;
    // A rewarded-video request is pending; the ad button does nothing meanwhile.
    bool waitbool = false;

    // The spin button is interactable exactly when a credit is left and the wheel rests.
    void Checkspinon();
    // Spins the wheel for one credit; nothing without a credit or while it turns.
    void add();
    // The coin shower under "CanvasOen"; the counter catches up after a second.
    // The coins themselves are already credited.
    void Addcoin(int32_t amount);
    // Asks for a rewarded video that pays one credit; nothing offline or while one is pending.
    void OnAdSpin();
    void Aftervideo() override;
    // Back to the home scene (build index 2).
    void gooBack();
    void OnBack() override { gooBack(); }

    // The wheel's pieces from the catalog's coin table.
    void ApplyPrizeTable();
    // The piece chosen for the spin under way, if any.
    std::optional<int> PendingPiece() const { return _pending; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Pays the pending piece and spends its credit; `shower` adds the coin shower.
    void Settle(bool shower);
    void OnAdEnded();

    std::optional<int> _pending;
    // Coins already credited that the counter has not shown yet.
    int32_t _unshown = 0;
    bool _awaitingReward = false;
    bool _rewardArrived = false;
};

}  // namespace lf
