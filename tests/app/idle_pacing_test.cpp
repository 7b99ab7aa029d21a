#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "app/GameScenes.h"
#include "app/Pacing.h"
#include "engine/app/FramePacer.h"
#include "game/levelflow/GameSceneBuilder.h"
#include "tests/HomeSceneFixture.h"

namespace lf {
namespace {

using namespace std::chrono_literals;

struct RestCase {
    const char* name;
    const char* scene;
    int level;            // the level the game scene opens (1 shows the tutorial hand)
    const char* button;   // pressed on the home screen first, or null
};

// A screen the player leaves alone drops to the ambient rate: once its opening has settled,
// nothing but idle loops moves, and the pacer (on a made-up clock, as the windowed loop drives
// it) counts 3 s of that.
class IdlePacing : public test::HomeSceneFixture, public ::testing::WithParamInterface<RestCase> {
protected:
    void SetUp() override {
        HomeSceneFixture::SetUp();
        SeedQuietHome();
        Data::SetInt(Constants::LEVELNUMBER, GetParam().level);
        Data::SetInt(Constants::CURRENT_LEVEL, GetParam().level);
        Data::SetString(AD_KEY::ANDROID_IS_FULL, "0");
        MakeEngine(RegisterGameScenes);
    }
};

TEST_P(IdlePacing, AScreenAtRestReachesTheAmbientRateAfterThreeSeconds) {
    const RestCase& c = GetParam();
    ASSERT_TRUE(engine->world().LoadSceneNow(c.scene));
    engine->RunFor(1.0);
    if (c.button) {
        ASSERT_TRUE(Click(c.button)) << c.button;
    }
    // Let openings (pans, popups sliding in) finish.
    engine->RunFor(3.0);

    FramePacer pacer(60);
    FramePacer::Clock::time_point t{};
    unsigned busySeen = 0;
    double ambientAt = -1;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        pacer.BeginFrame(t);
        engine->Step(1.0 / 60);
        const unsigned busy = FrameBusy(*engine, false);
        busySeen |= busy;
        pacer.NoteBusy(busy, t);
        if (pacer.ambient() && ambientAt < 0) ambientAt = frame / 60.0;
        if (ambientAt >= 0 && !pacer.ambient()) {
            ADD_FAILURE() << "back to the full rate at " << frame / 60.0 << " s, busy " << busy;
            break;
        }
        t += std::chrono::microseconds(16667);
    }
    EXPECT_EQ(busySeen, 0u) << "input 1, tween 2, animation 4, particles 8";
    EXPECT_GE(ambientAt, 2.9) << "ambient only after 3 s of rest";
    EXPECT_LE(ambientAt, 3.1) << "never reached the ambient rate (-1) or late";
}

INSTANTIATE_TEST_SUITE_P(Screens, IdlePacing,
                         ::testing::Values(RestCase{"home", kHomeSceneName, 3, nullptr},
                                           RestCase{"kingdom", kHomeSceneName, 3, "CastleButton"},
                                           RestCase{"bestiary", kHomeSceneName, 3, "LibraryButton"},
                                           RestCase{"luckySpin", kLuckySpinSceneName, 3, nullptr},
                                           RestCase{"tutorialLevel", kGameSceneName, 1, nullptr},
                                           RestCase{"laterLevel", kGameSceneName, 6, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lf
