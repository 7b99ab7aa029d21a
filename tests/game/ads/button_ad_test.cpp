/*
 * Follows the state of a rewarded ad button while ads load, show and close. The button is blocked
 * with its spinner on until an ad is loaded, and blocked again when the next one is requested.
 * Button and controller are made in either order, and frames are stepped or pumped before the
 * state is checked.
 */
#include "ads_fixture.h"

#include "engine/ads/RewardedAd.h"
#include "game/ads/ButtonAd.h"
#include "game/ui/ButtonCustom.h"

namespace lf::test {
namespace {

class ButtonAdTest : public AdsFixture {
protected:
    // The references are set before any frame is stepped. Callers step a frame before they look at
    // the state.
    ButtonAd* MakeButton() {
        GameObject* go = GameObject::Create("VideoButton");
        auto* button = go->AddComponent<ButtonCustom>();
        GameObject* spinner = go->CreateChild("Loading");
        auto* b = go->AddComponent<ButtonAd>();
        b->buttonCustom = button;
        b->loadingImage = spinner;
        return b;
    }
    bool Clickable(ButtonAd* b) { return b->buttonCustom->canClick; }
    bool Spinning(ButtonAd* b) { return b->loadingImage->activeSelf(); }
};

TEST_F(ButtonAdTest, WaitsForTheRewardedAdThenLoadsAgainWhenOneIsRequested) {
    ButtonAd* b = MakeButton();
    engine->StepFrames(1);
    EXPECT_FALSE(Clickable(b)) << "no controller, no ad: the button starts loading";
    EXPECT_TRUE(Spinning(b));

    AdsController* c = MakeController();
    ASSERT_TRUE(PumpUntil([&] { return c->rewardedAd && c->rewardedAd->IsLoaded(); }));
    Settle();
    EXPECT_TRUE(Clickable(b)) << "the loaded announcement frees the button";
    EXPECT_FALSE(Spinning(b));

    // Showing spends the ad; when it closes the controller requests the next
    // one, and the button waits for that one in its loading state.
    int requests = 0;
    bool clickableAtRequest = true, spinningAtRequest = false;
    // The state is sampled inside the event, because the next ad may already have freed the button
    // when the pump returns. Both flags start with the opposite of the expected value, so they
    // pass only if this listener ran.
    EventController::AdsRewardRequested.Add([&] {
        ++requests;
        clickableAtRequest = Clickable(b);
        spinningAtRequest = Spinning(b);
    });
    AdsController::WinLevelX2Coin = true;
    c->ShowRewardedAd();
    ASSERT_TRUE(PumpUntil([&] { return requests > 0; }));
    EXPECT_FALSE(clickableAtRequest);
    EXPECT_TRUE(spinningAtRequest);
    ASSERT_TRUE(PumpUntil([&] { return Clickable(b); })) << "the next loaded ad frees it again";
}

// The loaded event has already fired before the button exists, so the button has to take its state
// from the ad that is there.
TEST_F(ButtonAdTest, AButtonMadeAfterTheAdLoadedIsFreeAtOnce) {
    AdsController* c = MakeController();
    ASSERT_TRUE(PumpUntil([&] { return c->rewardedAd && c->rewardedAd->IsLoaded(); }));
    Settle();
    ButtonAd* b = MakeButton();
    engine->StepFrames(1);
    EXPECT_TRUE(Clickable(b));
}

TEST_F(ButtonAdTest, ADestroyedButtonHearsNothing) {
    ButtonAd* b = MakeButton();
    engine->StepFrames(1);
    GameObject::Destroy(&b->gameObject());
    // The listeners are checked after a frame has passed since Destroy.
    engine->StepFrames(1);
    EXPECT_FALSE(EventController::AdsRewardLoaded.HasListeners());
    EXPECT_FALSE(EventController::AdsRewardRequested.HasListeners());
    EventController::AdsRewardLoaded.Invoke();  // must not reach the freed component
}

}  // namespace
}  // namespace lf::test
