// icongen SVG OUTDIR NAME SIZE...: writes OUTDIR/<S>x<S>/apps/NAME.png for each size, the picture
// fitted into the square. Exit status 1 when a size cannot be drawn or written.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/SvgPicture.h"

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fputs("usage: icongen SVG OUTDIR NAME SIZE...\n", stderr);
        return 2;
    }
    const std::string svg = argv[1], out = argv[2], name = argv[3];
    int status = 0;
    for (int i = 4; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        std::string error;
        SDL_Surface* s = lf::RenderSvgSquare(svg, size, error);
        if (!s) {
            std::fprintf(stderr, "icongen: %s\n", error.c_str());
            status = 1;
            continue;
        }
        const auto dir = std::filesystem::path(out) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const std::string file = (dir / (name + ".png")).string();
        if (ec || IMG_SavePNG(s, file.c_str()) != 0) {
            std::fprintf(stderr, "icongen: cannot write %s\n", file.c_str());
            status = 1;
        }
        SDL_FreeSurface(s);
    }
    return status;
}
