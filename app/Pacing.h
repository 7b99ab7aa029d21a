#pragma once

namespace lf {

class Engine;

// After a frame: what kept it busy, as FramePacer::Busy bits (0 when only idle loops moved):
// `input` as the window reported it, a burst of particles, a tween that ends, a one-shot
// animation. Reading it takes the frame's particle burst mark.
unsigned FrameBusy(Engine& engine, bool input);

}  // namespace lf
