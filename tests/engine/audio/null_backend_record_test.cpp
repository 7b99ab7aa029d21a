#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"

namespace lf {
namespace {

// A long headless run plays tens of thousands of cues: the record of them must stay bounded
// while the counts stay exact and the latest playings stay readable.
TEST(NullAudioRecord, StaysBoundedOverALongRunAndKeepsTheLatestAndExactCounts) {
    NullAudioBackend backend;
    AudioClip hit("sounds/Hit.wav", ""), coin("sounds/Coin.wav", "");
    backend.Load(hit);
    backend.Load(coin);
    const int plays = static_cast<int>(NullAudioBackend::kRecordLimit) * 5 + 3;
    for (int i = 0; i < plays; ++i) {
        backend.Play(i % 3 == 0 ? coin : hit, static_cast<float>(i), false);
        ASSERT_LE(backend.played().size(), NullAudioBackend::kRecordLimit) << "after " << i + 1 << " playings";
        backend.Update(1.0 / 60);
    }
    EXPECT_EQ(backend.CountPlayed("sounds/Coin.wav"), (plays + 2) / 3);
    EXPECT_EQ(backend.CountPlayed("sounds/Hit.wav"), plays - (plays + 2) / 3);
    ASSERT_FALSE(backend.played().empty());
    EXPECT_FLOAT_EQ(backend.played().back().volume, static_cast<float>(plays - 1)) << "the latest playing is kept";
    // Oldest first, with no gap inside the window kept.
    for (size_t i = 1; i < backend.played().size(); ++i)
        ASSERT_FLOAT_EQ(backend.played()[i].volume, backend.played()[i - 1].volume + 1);
    backend.ClearPlayed();
    EXPECT_TRUE(backend.played().empty());
    EXPECT_EQ(backend.CountPlayed("sounds/Coin.wav"), 0);
}

}  // namespace
}  // namespace lf
