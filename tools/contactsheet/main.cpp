// contactsheet: renders every picture of the art manifest and every skeleton in
// every animation to PNG sheets, for a person to look at. Output is not committed.
//
//   contactsheet pictures  [--assets DIR] [--out DIR] [--only GROUP|ID]
//   contactsheet skeletons [--assets DIR] [--out DIR] [--only NAME] [--frames N] [--cell PX] [--skin A,B]

#include "tools/contactsheet/Sheet.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: contactsheet pictures|skeletons [--assets DIR] [--out DIR] [--only NAME] [--frames N] [--cell PX] [--skin A,B]\n");
        return 2;
    }
    std::string mode = argv[1];
    cs::Options opt;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&](const char* what) -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "contactsheet: %s needs a value\n", what);
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--assets") opt.assets = next("--assets");
        else if (a == "--out") opt.out = next("--out");
        else if (a == "--only") opt.filter = next("--only");
        else if (a == "--frames") opt.frames = std::atoi(next("--frames").c_str());
        else if (a == "--skin") opt.skin = next("--skin");
        else if (a == "--cell") opt.cell = std::atoi(next("--cell").c_str());
        else {
            std::fprintf(stderr, "contactsheet: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    if (opt.frames < 1 || opt.frames > 64 || opt.cell < 32 || opt.cell > 1024) {
        std::fprintf(stderr, "contactsheet: --frames must be 1..64 and --cell 32..1024\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(opt.out, ec);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(0) != 0) {
        std::fprintf(stderr, "contactsheet: SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    int rc = 2;
    if (mode == "pictures") rc = cs::RenderPictures(opt);
    else if (mode == "skeletons") rc = cs::RenderSkeletons(opt);
    else std::fprintf(stderr, "contactsheet: unknown mode %s\n", mode.c_str());
    IMG_Quit();
    SDL_Quit();
    return rc;
}
