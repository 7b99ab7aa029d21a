// Curve::Evaluate remembers its last answers. Asked in any order, alongside other curves that
// share some of its control points, a curve must answer exactly (bit for bit) what it answers on
// its own in a fresh thread, where nothing is remembered yet.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <thread>
#include <vector>

#include "engine/anim/Animation.h"

using namespace lf;

namespace {

Curve Bezier(float cx1, float cy1, float cx2, float cy2) {
    Curve c;
    c.kind = Curve::Kind::Bezier;
    c.cx1 = cx1;
    c.cy1 = cy1;
    c.cx2 = cx2;
    c.cy2 = cy2;
    return c;
}

// Curves that differ in one control point only, so an answer filed under too few of them shows.
const std::vector<Curve> kCurves{
    Bezier(0.25f, 0.1f, 0.25f, 1.0f), Bezier(0.42f, 0.1f, 0.25f, 1.0f), Bezier(0.25f, 0.6f, 0.25f, 1.0f),
    Bezier(0.25f, 0.1f, 0.58f, 1.0f), Bezier(0.25f, 0.1f, 0.25f, 0.3f), Bezier(0.9f, -0.4f, 0.1f, 1.4f),
};
const std::vector<float> kTimes{0.0f, -0.0f, 0.001f, 0.25f, 0.5f, 0.5000001f, 0.75f, 0.999f, 1.0f};

// On a new thread: every answer is worked out afresh.
std::vector<uint32_t> FreshAnswers() {
    std::vector<uint32_t> out;
    std::thread worker([&] {
        for (const Curve& c : kCurves)
            for (float t : kTimes) {
                out.push_back(std::bit_cast<uint32_t>(c.Evaluate(t)));
            }
    });
    worker.join();
    return out;
}

TEST(CurveMemo, AnswersAlikeInAnyOrderAndAcrossCurves) {
    const std::vector<uint32_t> fresh = FreshAnswers();
    const size_t nt = kTimes.size();
    // Time-major (every curve at one time, then the next time), twice, then backwards.
    for (int pass = 0; pass < 3; ++pass)
        for (size_t ti = 0; ti < nt; ++ti)
            for (size_t ci = 0; ci < kCurves.size(); ++ci) {
                const size_t t = pass == 2 ? nt - 1 - ti : ti;
                const size_t c = pass == 2 ? kCurves.size() - 1 - ci : ci;
                EXPECT_EQ(std::bit_cast<uint32_t>(kCurves[c].Evaluate(kTimes[t])), fresh[c * nt + t])
                    << "curve " << c << " at t=" << kTimes[t] << ", pass " << pass;
            }
}

TEST(CurveMemo, CurvesSharingPointsAnswerApart) {
    // Sanity of the table above: the curves really differ where they are asked.
    for (size_t c = 1; c < kCurves.size(); ++c)
        EXPECT_NE(kCurves[0].Evaluate(0.5f), kCurves[c].Evaluate(0.5f)) << "curve " << c;
}

}  // namespace
