#include "engine/render/SvgPicture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

namespace lf {

SDL_Surface* RenderSvgSquare(const std::string& file, int size, std::string& error) {
    if (size < 1 || size > 4096) {
        error = "icon size " + std::to_string(size) + " outside 1..4096";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) {
        error = "cannot read " + file + ": " + SDL_GetError();
        return nullptr;
    }
    // First at its own size, for the aspect; then again at the size it is drawn at, so a small
    // icon is rasterised sharp rather than scaled down.
    SDL_Surface* natural = IMG_LoadSizedSVG_RW(rw, 0, 0);
    if (!natural || natural->w <= 0 || natural->h <= 0) {
        if (natural) SDL_FreeSurface(natural);
        SDL_RWclose(rw);
        error = "cannot draw " + file + ": " + IMG_GetError();
        return nullptr;
    }
    const double scale = static_cast<double>(size) / std::max(natural->w, natural->h);
    const int w = std::max(1, static_cast<int>(std::lround(natural->w * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(natural->h * scale)));
    SDL_FreeSurface(natural);
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    SDL_Surface* drawn = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!drawn) {
        error = "cannot draw " + file + ": " + IMG_GetError();
        return nullptr;
    }
    SDL_Surface* square = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!square) {
        SDL_FreeSurface(drawn);
        error = std::string("cannot make a surface: ") + SDL_GetError();
        return nullptr;
    }
    SDL_FillRect(square, nullptr, SDL_MapRGBA(square->format, 0, 0, 0, 0));
    SDL_SetSurfaceBlendMode(drawn, SDL_BLENDMODE_NONE);
    SDL_Rect at{(size - drawn->w) / 2, (size - drawn->h) / 2, drawn->w, drawn->h};
    SDL_BlitSurface(drawn, nullptr, square, &at);
    SDL_FreeSurface(drawn);
    return square;
}

}  // namespace lf
