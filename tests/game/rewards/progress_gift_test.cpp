/*
 * Drives the gift progress bar, the coin and medal counters and the coin flight by stepping the
 * engine, with no level or win popup involved. The gift and counter tests write a value through
 * the static Data class, let the component react and compare the stored value with the label. The
 * flight tests look at the coins themselves, which are children of the flight's object. Data
 * outlives a single test, so every total a test relies on is set at its start.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/CatalogSet.h"
#include "game/core/Data.h"
#include "game/core/SkinData.h"
#include "game/core/SkinResources.h"
#include "game/rewards/CoinGeneration.h"
#include "game/rewards/CoinTotal.h"
#include "game/rewards/MedalTotal.h"
#include "game/rewards/ProgressGift.h"
#include "game/ui/popup_fixture.h"

namespace lf::test {
namespace {

class ProgressGiftTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        PublishShippedCatalogs();
        // A fatal assertion inside the helper returns only from the helper, so SetUp has to check
        // for it and stop by itself.
        if (HasFatalFailure()) return;
        MakePopups({});  // no gift popup registered yet: the hand-out still happens
        GameObject* go = GameObject::Create("Gift");
        fill = GameObject::Create("Fill", go)->AddComponent<Image>();
        fill->type = Image::Type::Filled;
        label = GameObject::Create("Text", go)->AddComponent<Text>();
        gift = go->AddComponent<ProgressGift>();
        gift->progress = fill;
        gift->text = label;
        engine->StepFrames(1);
    }
    void TearDown() override {
        ResourcesController::Unpublish();
        // ItCapsAtAHundred leaves this static pointer set, while the single-step test expects it
        // to be null.
        Data::SkinGift = nullptr;
        PopupFixture::TearDown();
    }
    Image* fill = nullptr;
    Text* label = nullptr;
    ProgressGift* gift = nullptr;
};

TEST_F(ProgressGiftTest, ResetShowsTheStoredPercentage) {
    Data::SetPercentProgressGift(40);
    gift->Reset();
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.4f);
    EXPECT_EQ(label->text, "40%");
}

TEST_F(ProgressGiftTest, AStepCountsUpAndStoresAtOnce) {
    Data::SetPercentProgressGift(20);
    gift->Reset();
    int called = 0;
    gift->Move([&] { ++called; });
    // One step is worth 20 points and is stored before any time passes; only the bar and label
    // take time to follow.
    EXPECT_EQ(Data::PercentProgressGift(), 40);
    // At 0.25 s the bar is still between the two values, and by 0.55 s in total it has arrived and
    // the callback has run once.
    Seconds(0.25);
    EXPECT_GT(fill->fillAmount, 0.2f);
    EXPECT_LT(fill->fillAmount, 0.4f);
    Seconds(0.3);
    EXPECT_EQ(called, 1);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.4f);
    EXPECT_EQ(label->text, "40%");
    EXPECT_EQ(Data::SkinGift, nullptr);
}

TEST_F(ProgressGiftTest, ItCapsAtAHundredHandsOutOneCoinSkinAndStartsAgain) {
    Data::SetPercentProgressGift(90);
    gift->Reset();
    int32_t storedAtCallback = -1;
    gift->Move([&] { storedAtCallback = Data::PercentProgressGift(); });
    // 90 plus a step of 20 would be 110, so the stored value stops at 100.
    EXPECT_EQ(Data::PercentProgressGift(), 100);
    Seconds(0.6);
    EXPECT_EQ(storedAtCallback, 100);
    EXPECT_EQ(label->text, "100%");
    ASSERT_NE(Data::SkinGift, nullptr);
    EXPECT_EQ(Data::SkinGift->SkinType, SkinType::Coin);
    // The callback still saw 100, so the return to 0 comes after it. The label is not rewound and
    // keeps showing 100%.
    EXPECT_EQ(Data::PercentProgressGift(), 0);
    EXPECT_TRUE(Logged("Cannot find that popup!"));
}

TEST_F(ProgressGiftTest, ADamagedPercentageNeverLeavesZeroToAHundred) {
    // One value lies below the range and one above it. The step must store something within 0 to
    // 100 straight away, and it must accept an empty callback.
    for (int32_t stored : {-500, 250}) {
        Data::SetPercentProgressGift(stored);
        gift->Move({});
        EXPECT_GE(Data::PercentProgressGift(), 0);
        EXPECT_LE(Data::PercentProgressGift(), 100);
        Seconds(0.6);
    }
}

TEST_F(PopupFixture, CountersFollowTheirEventsAndLetGoWhenDestroyed) {
    Data::SetCoinTotal(7);
    Data::SetTotalGoldMedal(3);
    GameObject* go = GameObject::Create("Counters");
    Text* coins = GameObject::Create("Coins", go)->AddComponent<Text>();
    Text* medals = GameObject::Create("Medals", go)->AddComponent<Text>();
    {
        World::BuildScope scope;
        go->AddComponent<CoinTotal>()->coinTotal = coins;
        go->AddComponent<MedalTotal>()->textMedalTotal = medals;
    }
    // The labels are assigned inside the scope, and their texts are expected as soon as it closes,
    // without a frame in between.
    EXPECT_EQ(coins->text, "7");
    EXPECT_EQ(medals->text, "3");
    Data::SetCoinTotal(1234567);
    Data::SetTotalGoldMedal(-2);
    EXPECT_EQ(coins->text, "1234567");  // plain decimal, no separators
    EXPECT_EQ(medals->text, "-2");
    GameObject::Destroy(go);
    // Listeners are checked one frame after Destroy, so letting go during that frame is soon
    // enough.
    engine->StepFrames(1);
    EXPECT_FALSE(EventController::CoinTotalChanged.HasListeners());
    EXPECT_FALSE(EventController::MedalTotalChanged.HasListeners());
}

TEST_F(PopupFixture, ACoinFlightWithNothingToFlyEndsAtOnce) {
    GameObject* go = GameObject::Create("Flight");
    GameObject* blocker = GameObject::Create("Overlay", go);
    CoinGeneration* gen;
    {
        World::BuildScope scope;
        gen = go->AddComponent<CoinGeneration>();
        gen->overlay = blocker;
    }
    EXPECT_FALSE(blocker->activeSelf());
    int all = 0, one = 0;
    // With a count of 0 the end callback runs inside the call itself, the per-coin callback never
    // does, and null endpoints are accepted.
    gen->GenerateCoin([&] { ++one; }, [&] { ++all; }, nullptr, nullptr, 0);
    EXPECT_EQ(all, 1);
    EXPECT_EQ(one, 0);
    EXPECT_FALSE(blocker->activeSelf());
}

TEST_F(PopupFixture, CoinsSpringFromTheSourceAndLandOnTheTarget) {
    GameObject* go = GameObject::Create("Flight");
    GameObject* from = GameObject::Create("From");
    from->transform.SetPosition({-3, -4, 0});
    GameObject* to = GameObject::Create("To");
    to->transform.SetPosition({5, 6, 0});
    auto* gen = go->AddComponent<CoinGeneration>();
    gen->delay = 0;
    int landed = 0, all = 0;
    std::vector<Vec3> spawned;
    gen->GenerateCoin([&] { ++landed; }, [&] { ++all; }, from, to, 3);
    for (size_t i = 0; i < go->ChildCount(); ++i) spawned.push_back(go->GetChild(i)->transform.position());
    ASSERT_EQ(spawned.size(), 3u);  // no delay: all three at once
    for (Vec3 p : spawned) EXPECT_EQ(p, from->transform.position());
    // Source and target are about 12.8 units apart, so the limit of 1 holds only while the coins
    // are still scattered around the source. The small extra allows for float rounding.
    Seconds(gen->durationNear + 0.05);
    for (size_t i = 0; i < go->ChildCount(); ++i)
        EXPECT_LE((go->GetChild(i)->transform.position() - from->transform.position()).Length(), 1.0f + 1e-4f);
    Seconds(gen->durationTarget);
    EXPECT_EQ(landed, 3);
    EXPECT_EQ(all, 1);
    // Landed coins may stay as children until the next frame.
    engine->StepFrames(1);
    EXPECT_EQ(go->ChildCount(), 0u);
}

}  // namespace
}  // namespace lf::test
