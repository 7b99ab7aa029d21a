// A turned, bilinear-filtered copy of a straight-colour picture blended into 32-bit pixels:
// the software renderer's path for a cached subtree that turns (the spin wheel).
#pragma once

#include <cstdint>

namespace lf {

// ARGB8888 texels with straight (not premultiplied) colour, a transparent border all round.
struct TurnedPicture {
    const uint32_t* pixels = nullptr;
    int width = 0, height = 0;
};

// The output: 8 bits a channel at the given shifts; without alpha the bits outside the
// colour channels are left as they are.
struct TurnedTarget {
    uint32_t* pixels = nullptr;
    int pitch = 0;  // bytes
    int width = 0, height = 0;
    int rshift = 16, gshift = 8, bshift = 0, ashift = 24;
    bool hasAlpha = false;
};

struct TurnedCopy {
    float angle = 0;          // degrees, clockwise on the output
    float dst[2] = {0, 0};    // the unturned picture's top left on the output
    float center[2] = {0, 0}; // the turn's centre, from dst
    uint8_t alpha = 255;
    int clip[4] = {0, 0, 0, 0};  // x, y, w, h on the output; empty w or h: the whole output
};

enum class TurnedKernel { Scalar, Sse2 };

#if defined(__SSE2__)
inline constexpr TurnedKernel kTurnedKernel = TurnedKernel::Sse2;
#else
inline constexpr TurnedKernel kTurnedKernel = TurnedKernel::Scalar;
#endif

// Whether this build has the kernel; a missing one falls back to the scalar loop.
bool HasTurnedKernel(TurnedKernel kernel);

// Every kernel gives the same pixels.
void BlendTurnedPicture(const TurnedPicture& picture, const TurnedTarget& target, const TurnedCopy& copy,
                        TurnedKernel kernel = kTurnedKernel);

}  // namespace lf
