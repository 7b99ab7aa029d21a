/*
 * Runs the lucky-spin screen, turning credits held in the store into wheel spins and spins into
 * coins. A press asks the wheel for a piece, the pending index marks the spin as open, and
 * settling clears it before the credit is spent and the coins are added. The coins reach the store
 * at once, while the counter lags behind by an unshown amount that a delay later removes. The
 * video path runs apart from this, with a pair of flags that accept one reward per request.
 * Delayed callbacks hold a Ref to the manager, so they do nothing once it has gone.
 */
#include "game/spin/SpinManager.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/ads/RewardedAd.h"
#include "engine/app/MainThread.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PrizeWheel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"
#include "game/core/LuckySpinResources.h"
#include "game/core/ResourcesController.h"
#include "game/core/SceneNames.h"
#include "game/core/SoundController.h"
#include "game/core/Util.h"
#include "game/rewards/CoinMover.h"

namespace lf {

namespace {
void Play(SoundType cue) {
    if (SoundController* s = SoundController::Instance()) s->PlayOnce(cue);
}
int32_t Credits() { return Data::GetInt(Constants::SPINTIME, 0); }
}  // namespace

void SpinManager::Start() {
    // A navigation point: the banner is refreshed and an interstitial offered.
    AdsController::OfferAt(AdPlace::LuckySpinStart);
    if (SoundController* s = SoundController::Instance()) s->PlayBackground(SoundType::BackgroundHome);
    ApplyPrizeTable();
    Checkspinon();
}

// Returns before clearing when the wheel or the catalog is absent, so the wheel then keeps the
// pieces it had. Prize i is written to the label under "Item" + i, so catalog order has to match
// the slot order laid out by BuildPrizeWheel. A slot that isn't found is skipped.
void SpinManager::ApplyPrizeTable() {
    PrizeWheel* wheel = pickerWheel.Get();
    const LuckySpinResources* table = ResourcesController::LuckySpin.get();
    if (!wheel || !table) return;
    wheel->pieces.clear();
    for (const auto& p : table->Pieces) wheel->pieces.push_back({"art/ui/coin.svg", p.Amount, p.Chance});
    for (size_t i = 0; i < wheel->pieces.size(); ++i)
        if (GameObject* slot = wheel->gameObject().Find("Item" + std::to_string(i)))
            if (GameObject* text = slot->Find("Text"))
                if (auto* t = text->GetComponent<Text>()) t->text = std::to_string(wheel->pieces[i].Amount);
}

void SpinManager::Update() {
    // With 100 coins stored and a prize of 50, the store says 150 and _unshown says 50, so the
    // counter stays at 100 until the delay in Addcoin ends.
    if (Text* t = Totalcoin.Get()) t->text = std::to_string(sat::Sub(Data::CoinTotal(), _unshown));
    if (Text* t = spintext.Get()) t->text = std::to_string(Credits());
}

void SpinManager::Checkspinon() {
    PrizeWheel* wheel = pickerWheel.Get();
    // A credit paid by a video during a spin also leads here, and this test keeps the button off
    // until the spin is settled.
    const bool turning = _pending.has_value() || (wheel && wheel->IsSpinning());
    if (Button* b = uiSpinButton.Get()) b->interactable = Credits() > 0 && !turning;
}

void SpinManager::add() {
    PrizeWheel* wheel = pickerWheel.Get();
    if (!wheel || _pending || wheel->IsSpinning() || Credits() <= 0) return;
    Ref<SpinManager> self = this;
    // The callback settles only if the piece it reports is still the pending one, so a stop that
    // comes after settling changes nothing.
    const int piece = wheel->Spin([self](int stopped) {
        if (SpinManager* m = self.Get(); m && m->_pending == stopped) m->Settle(true);
    });
    // A negative index means no piece was chosen: _pending stays empty and no credit is spent.
    if (piece < 0) {
        Log::Warning("SpinManager: the wheel has no piece that can be won");
        return;
    }
    _pending = piece;
    Play(SoundType::LuckySpinRotate);
    if (Button* b = uiSpinButton.Get()) b->interactable = false;
    if (Text* t = uiSpinButtonText.Get()) t->text = "Spinning...";
}

void SpinManager::Settle(bool shower) {
    if (!_pending) return;
    PrizeWheel* wheel = pickerWheel.Get();
    const int piece = *_pending;
    // Cleared before anything is paid, so a second call, such as OnDestroy after a normal stop,
    // returns at the top.
    _pending.reset();
    int32_t amount = 0;
    if (wheel && piece >= 0 && static_cast<size_t>(piece) < wheel->pieces.size())
        amount = wheel->pieces[static_cast<size_t>(piece)].Amount;
    // The credit is spent here and not in add(), in the same step as the payment. 3 credits become
    // 2, and the count can't go below 0.
    Data::SetInt(Constants::SPINTIME, std::max(0, Credits() - 1));
    Data::SetCoinTotal(sat::Add(Data::CoinTotal(), amount));
    if (Text* t = uiSpinButtonText.Get()) t->text = "Spin";
    if (Button* b = uiSpinButton.Get()) b->interactable = true;
    if (shower) Addcoin(amount);
    Checkspinon();
}

void SpinManager::Addcoin(int32_t amount) {
    Play(SoundType::CoinCollect);
    World* w = World::Current();
    GameObject* canvas = w ? w->Find("CanvasOen") : nullptr;
    if (canvas) {
        for (int i = 0; i < kShowerCoins; ++i) {
            GameObject* coin = GameObject::Create("Coin", canvas);
            auto* rt = coin->AddComponent<RectTransform>();
            rt->SetSize({84, 84});
            coin->AddComponent<Image>()->sprite = "art/ui/coin.svg";
            // The coins fly across the screen and must not catch presses meant for its buttons.
            coin->GetComponent<Image>()->raycastTarget = false;
            coin->AddComponent<Rigidbody2D>()->SetGravityScale(0);
            coin->AddComponent<CoinMover>();
            // The physics push barely moves a coin at canvas scale: once the coin has
            // dropped its body it bursts outwards, just before it starts homing in.
            const float angle = Random::Range(0.0f, 6.2831853f);
            const float reach = Random::Range(140.0f, 360.0f);
            Ref<GameObject> ref = coin;
            Tween::Delay(coin->Handle(), 0.36f, [ref, angle, reach] {
                if (GameObject* c = ref.Get())
                    Tween::LocalMove(c, c->transform.localPosition() + Vec3(std::cos(angle) * reach, std::sin(angle) * reach, 0),
                                     0.22f)
                        .SetEase(Ease::OutQuad);
            });
        }
    }
    // The counter shows the prize a second after the burst; the store has it already.
    _unshown = sat::Add(_unshown, amount);
    Ref<SpinManager> self = this;
    Tween::Delay(Handle(), kCounterDelay, [self, amount] {
        // Takes off this prize alone: with 50 and 20 outstanding, the first delay leaves 20
        // hidden. The clamp keeps the counter from running above the stored total.
        if (SpinManager* m = self.Get()) m->_unshown = std::max(0, sat::Sub(m->_unshown, amount));
    });
}

void SpinManager::OnAdSpin() {
    if (Util::NotInternet() || waitbool) return;
    AdsController* ads = AdsController::Instance();
    if (!ads) return;
    // The flags are set before the video is asked for, because Aftervideo accepts a reward only
    // while _awaitingReward is true and none has arrived yet.
    waitbool = true;
    AdsController::SpinVideo = true;
    _awaitingReward = true;
    _rewardArrived = false;
    std::shared_ptr<ads::RewardedAd> ad = ads->rewardedAd;
    if (!ad || !ad->IsLoaded()) {
        // No video to show (still loading, no fill, a failed load): the
        // controller asks for one, and the button is free again at once.
        ads->ShowRewardedAd();
        OnAdEnded();
        return;
    }
    Ref<SpinManager> self = this;
    // Both ad events end in OnAdEnded on the main thread. Whichever comes second finds
    // _awaitingReward false and returns.
    auto ended = [self] {
        MainThread::Post([self] {
            if (SpinManager* m = self.Get()) m->OnAdEnded();
        });
    };
    ad->OnAdClosed += [ended] { ended(); };
    ad->OnAdFailedToShow += [ended](const ads::AdError&) { ended(); };
    if (!ads->ShowRewardedAd()) OnAdEnded();
}

void SpinManager::OnAdEnded() {
    if (!_awaitingReward) return;
    _awaitingReward = false;
    if (_rewardArrived) return;  // paid: Aftervideo frees the button 2 s later
    // Closed early, failed or never shown: no credit, and the request is
    // withdrawn so another screen's later reward does not pay a spin.
    waitbool = false;
    AdsController::SpinVideo = false;
}

void SpinManager::Aftervideo() {
    if (!_awaitingReward || _rewardArrived) {
        Log::Warning("SpinManager: a spin reward nobody here asked for was ignored");
        return;
    }
    _rewardArrived = true;
    Data::SetInt(Constants::SPINTIME, sat::Add(Credits(), 1));
    Checkspinon();
    Ref<SpinManager> self = this;
    Tween::Delay(Handle(), 2.0f, [self] {
        if (SpinManager* m = self.Get()) m->waitbool = false;
    });
}

void SpinManager::gooBack() {
    if (World* w = World::Current()) w->LoadScene(kHomeSceneBuildIndex);
}

void SpinManager::OnDestroy() {
    // Left while the wheel turned: the chosen piece is paid now, not lost or re-rolled.
    Settle(false);
}

}  // namespace lf
