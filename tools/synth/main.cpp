// synth: renders the game's sound cues from their recipes.
//
//   synth render <recipe.json> <out.wav>   render, check the level rules, write
//   synth check <recipe.json>...           render and check, print a report line each
//   synth analyse <clip.wav>...            print envelope and spectrum figures
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "tools/synth/Analysis.h"
#include "tools/synth/Recipe.h"
#include "tools/synth/Render.h"
#include "tools/synth/Voice.h"
#include "tools/synth/Wav.h"

namespace {

// Returns 2, so a caller can tell a bad command line from a failed run, which returns 1.
int Usage() {
    std::fprintf(stderr,
                 "usage: synth render <recipe.json> <out.wav>\n"
                 "       synth check <recipe.json>...\n"
                 "       synth analyse <clip.wav>...\n");
    return 2;
}

// Prints one line per recipe. hfShare is a fraction, so 0.125 shows as 12.5%. Describe runs here,
// after ms was taken, so its cost is not in the printed time.
void PrintReport(const synth::Recipe& r, const synth::ClipReport& rep, const synth::Clip& clip, double ms) {
    std::printf("%-20s %6.2fs level %6.1f dB peak %6.1f dBFS hf %4.1f%% gain %+5.1f dB %5.0f ms | %s\n",
                r.name.c_str(), rep.seconds, rep.loudness, rep.peakDb, rep.hfShare * 100, rep.gain, ms,
                synth::FormatCharacter(synth::Describe(clip.samples, clip.channels, synth::kSampleRate)).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    // Every command needs at least one argument, so the loops below run at least once.
    if (argc < 3) return Usage();
    const std::string cmd = argv[1];
    try {
        if (cmd == "render") {
            if (argc != 4) return Usage();
            // A clip from an older recipe must not outlive a failed render.
            std::error_code ec;
            // The argument count is checked first, so a mistyped command deletes nothing. Passing
            // ec keeps a failed removal from throwing, and the render goes ahead either way.
            std::filesystem::remove(argv[3], ec);
            synth::Recipe r = synth::LoadRecipe(argv[2]);
            synth::Clip clip = synth::RenderMix(r);
            // The returned report is ignored here, so only an exception keeps the clip from being
            // written.
            synth::LevelAndCheck(r, clip);
            synth::WriteWav(argv[3], clip);
            return 0;
        }
        if (cmd == "check") {
            int failures = 0;
            for (int i = 2; i < argc; ++i) {
                // The try sits inside the loop so that one bad recipe is reported and counted
                // while the rest are still checked.
                try {
                    auto t0 = std::chrono::steady_clock::now();
                    synth::Recipe r = synth::LoadRecipe(argv[i]);
                    synth::Clip clip = synth::RenderMix(r);
                    synth::ClipReport rep = synth::LevelAndCheck(r, clip);
                    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
                    PrintReport(r, rep, clip, ms);
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "synth: %s\n", e.what());
                    ++failures;
                }
            }
            // The count collapses to 0 or 1: three failures still exit with 1.
            return failures ? 1 : 0;
        }
        if (cmd == "analyse") {
            for (int i = 2; i < argc; ++i) {
                // Unlike check, an unreadable clip ends the whole run through the outer catch;
                // lines already printed for earlier clips stand.
                synth::Clip clip = synth::ReadWav(argv[i]);
                std::printf("%s: %s\n", argv[i],
                            synth::FormatCharacter(synth::Describe(clip.samples, clip.channels, synth::kSampleRate))
                                .c_str());
            }
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "synth: %s\n", e.what());
        return 1;
    }
    // Reached only when cmd matched none of the three commands.
    return Usage();
}
