#include "engine/anim/Animation.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>

#include "engine/anim/SkeletonData.h"

namespace lf {

namespace {
// The last answers of Curve::Evaluate, keyed by all of its inputs bit for bit: figures playing the
// same animation in step ask the same curve at the same time, and the search below is the
// costliest part of posing them. Per thread, so that loaders and tests may pose in parallel.
struct CurveMemo {
    uint32_t cx1, cy1, cx2, cy2, t;
    float y;
    bool used;
};
thread_local CurveMemo t_curveMemo[64];
}  // namespace

float Curve::Evaluate(float t) const {
    if (kind == Kind::Stepped) return 0;
    if (kind == Kind::Linear) return t;
    const uint32_t k1 = std::bit_cast<uint32_t>(cx1), k2 = std::bit_cast<uint32_t>(cy1);
    const uint32_t k3 = std::bit_cast<uint32_t>(cx2), k4 = std::bit_cast<uint32_t>(cy2);
    const uint32_t kt = std::bit_cast<uint32_t>(t);
    CurveMemo& m = t_curveMemo[((k1 ^ k2 * 31u ^ k3 * 131u ^ k4 * 1031u ^ kt) * 2654435761u) >> 26];
    if (m.used && m.t == kt && m.cx1 == k1 && m.cy1 == k2 && m.cx2 == k3 && m.cy2 == k4) return m.y;
    const float y = Search(t);
    m = {k1, k2, k3, k4, kt, y, true};
    return y;
}

float Curve::Search(float t) const {
    // Cubic Bezier from (0,0) to (1,1): find the parameter whose x is t, return its y.
    auto bez = [](float p1, float p2, float s) {
        float u = 1 - s;
        return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
    };
    float lo = 0, hi = 1, s = t;
    for (int i = 0; i < 20; ++i) {
        float x = bez(cx1, cx2, s);
        if (std::fabs(x - t) < 1e-5f) break;
        if (x < t) lo = s;
        else hi = s;
        s = (lo + hi) / 2;
    }
    return bez(cy1, cy2, s);
}

namespace {

// Index of the last key whose time is <= t (0 when t precedes every key).
template <class Key>
size_t KeyBefore(const std::vector<Key>& keys, float t) {
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}

// Interpolation weight between key i and key i+1 at time t; 0 past the last key.
template <class Key>
float Weight(const std::vector<Key>& keys, size_t i, float t) {
    if (i + 1 >= keys.size() || t <= keys[i].time) return 0;
    float span = keys[i + 1].time - keys[i].time;
    if (span <= 0) return 1;
    return keys[i].curve.Evaluate(std::clamp((t - keys[i].time) / span, 0.0f, 1.0f));
}

}  // namespace

bool Animation::KeysSlot(int slot) const {
    return slot >= 0 && static_cast<size_t>(slot) < _keyedSlots.size() && _keyedSlots[static_cast<size_t>(slot)];
}

void Animation::Apply(const SkeletonData& data, float time, Pose& pose) const {
    const auto& setup = data.bones();
    for (const BoneTimeline& tl : _bones) {
        if (tl.keys.empty()) continue;
        size_t i = KeyBefore(tl.keys, time);
        float w = Weight(tl.keys, i, time);
        const ValueKey& k0 = tl.keys[i];
        const ValueKey& k1 = i + 1 < tl.keys.size() ? tl.keys[i + 1] : k0;
        float a = Lerp(k0.a, k1.a, w), b = Lerp(k0.b, k1.b, w);
        const BoneData& sb = setup[static_cast<size_t>(tl.bone)];
        BonePose& p = pose.bones[static_cast<size_t>(tl.bone)];
        switch (tl.property) {
            case BoneProperty::Rotate: p.rotation = sb.rotation + a; break;
            case BoneProperty::Translate: p.x = sb.x + a; p.y = sb.y + b; break;
            case BoneProperty::Scale: p.scaleX = sb.scaleX * a; p.scaleY = sb.scaleY * b; break;
        }
    }
    for (const ColorTimeline& tl : _colors) {
        if (tl.keys.empty()) continue;
        size_t i = KeyBefore(tl.keys, time);
        float w = Weight(tl.keys, i, time);
        const ColorKey& k0 = tl.keys[i];
        const ColorKey& k1 = i + 1 < tl.keys.size() ? tl.keys[i + 1] : k0;
        pose.slots[static_cast<size_t>(tl.slot)].color = Lerp(k0.color, k1.color, w);
    }
    for (const AttachmentTimeline& tl : _attachments) {
        if (tl.keys.empty()) continue;
        // Before the first key the first key holds, as for the other time lines.
        pose.slots[static_cast<size_t>(tl.slot)].attachment = tl.keys[KeyBefore(tl.keys, time)].attachment;
    }
    for (const DrawOrderTimeline& tl : _drawOrder) {
        if (tl.keys.empty()) continue;
        // Stepped, like attachments: a part is in front of another or behind it.
        pose.slots[static_cast<size_t>(tl.slot)].behind = tl.keys[KeyBefore(tl.keys, time)].behind;
    }
}

}  // namespace lf
