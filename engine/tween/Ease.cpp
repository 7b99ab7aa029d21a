/*
 * Turns linear progress into eased progress by indexing a constant table of name and function
 * pairs with the Ease value. EaseValue clamps its input and answers the two endpoints and
 * out-of-range enumerators itself, so the curves are left with the interior of the range.
 * EaseFromName and EaseName read the same table, which keeps names and curves in step. Nothing
 * here changes at run time, so calls may come in any order.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace lf {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;

// Four parabolas of equal steepness, each shifted to its own centre and raised so that neighbours
// meet at 1. At t = 2 / 2.75 the second piece gives 0.25 + 0.75 = 1, and the third starts from
// 0.0625 + 0.9375 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

using Fn = float (*)(float);
struct Entry {
    const char* name;
    Fn fn;
};

// One table, indexed by the enumeration.
constexpr Entry kTable[] = {
    {"Linear", [](float t) { return t; }},
    {"InSine", [](float t) { return 1 - std::cos(t * kPi / 2); }},
    {"OutSine", [](float t) { return std::sin(t * kPi / 2); }},
    {"InOutSine", [](float t) { return -(std::cos(kPi * t) - 1) / 2; }},
    {"InQuad", [](float t) { return t * t; }},
    {"OutQuad", [](float t) { return 1 - (1 - t) * (1 - t); }},
    {"InOutQuad", [](float t) { return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2; }},
    {"InCubic", [](float t) { return t * t * t; }},
    {"OutCubic", [](float t) { return 1 - std::pow(1 - t, 3.0f); }},
    {"InOutCubic", [](float t) { return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2; }},
    {"InQuart", [](float t) { return t * t * t * t; }},
    {"OutQuart", [](float t) { return 1 - std::pow(1 - t, 4.0f); }},
    {"InOutQuart", [](float t) { return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2; }},
    {"InQuint", [](float t) { return t * t * t * t * t; }},
    {"OutQuint", [](float t) { return 1 - std::pow(1 - t, 5.0f); }},
    {"InOutQuint", [](float t) { return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2; }},
    {"InExpo", [](float t) { return t <= 0 ? 0.0f : std::pow(2.0f, 10 * t - 10); }},
    {"OutExpo", [](float t) { return t >= 1 ? 1.0f : 1 - std::pow(2.0f, -10 * t); }},
    {"InOutExpo", [](float t) {
         if (t <= 0) return 0.0f;
         if (t >= 1) return 1.0f;
         // Both halves give 0.5 at the midpoint: 2^0 / 2 on the left and (2 - 2^0) / 2 on the
         // right.
         return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
     }},
    {"InCirc", [](float t) { return 1 - std::sqrt(1 - t * t); }},
    {"OutCirc", [](float t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
    {"InOutCirc", [](float t) {
         return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
     }},
    {"InBack", [](float t) { return (kBack + 1) * t * t * t - kBack * t * t; }},
    {"OutBack", [](float t) { return 1 + (kBack + 1) * std::pow(t - 1, 3.0f) + kBack * std::pow(t - 1, 2.0f); }},
    {"InOutBack", [](float t) {
         constexpr float c = kBack * 1.525f;
         return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c + 1) * 2 * t - c)) / 2
                         : (std::pow(2 * t - 2, 2.0f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
     }},
    {"InElastic", [](float t) {
         if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
         // The phase offset makes the curve land on 1: at t = 1 the sine's argument is -0.75 *
         // 2pi/3 = -pi/2, so the negated product is 1.
         return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
     }},
    {"OutElastic", [](float t) {
         if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
         return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
     }},
    {"InOutElastic", [](float t) {
         if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
         constexpr float c = 2 * kPi / 4.5f;
         return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                         : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
     }},
    {"InBounce", [](float t) { return 1 - OutBounce(1 - t); }},
    {"OutBounce", OutBounce},
    {"InOutBounce", [](float t) { return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2; }},
};
// Checks only the number of entries, not their order. A new ease must take the same position in
// the enumeration and in the table, or names and curves shift silently.
static_assert(sizeof(kTable) / sizeof(kTable[0]) == static_cast<size_t>(Ease::Count));
}  // namespace

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Returns exact endpoints, which the float formulas may miss by a rounding error.
    if (t == 0 || t == 1) return t;
    auto i = static_cast<size_t>(ease);
    // An enumerator outside the table falls back to linear progress, matching the name EaseName
    // gives it.
    if (i >= static_cast<size_t>(Ease::Count)) return t;
    return kTable[i].fn(t);
}

std::optional<Ease> EaseFromName(std::string_view name) {
    // Stops before Count, so the enumeration's end marker is never returned.
    for (size_t i = 0; i < static_cast<size_t>(Ease::Count); ++i)
        if (name == kTable[i].name) return static_cast<Ease>(i);
    return std::nullopt;
}

const char* EaseName(Ease ease) {
    auto i = static_cast<size_t>(ease);
    return i < static_cast<size_t>(Ease::Count) ? kTable[i].name : "Linear";
}

}  // namespace lf
