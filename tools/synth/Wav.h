#pragma once

#include <string>

#include "tools/synth/Render.h"

namespace synth {

// Writes 16-bit PCM at 44.1 kHz. Writes a temporary file and renames it, so
// a failed or interrupted render never leaves a half file behind.
void WriteWav(const std::string& path, const Clip& clip);

// Reads a 16-bit PCM file written by WriteWav (for `synth analyse`).
Clip ReadWav(const std::string& path);

}  // namespace synth
