#pragma once

#include <string>

struct SDL_RWops;
struct SDL_Surface;

namespace lf {

// SDL_image, opened at its first use rather than linked: a start that finds its pictures
// rasterised in the data folder loads neither it nor the dozen image libraries behind it.
// Each call fails (null, or -1 for SavePng, with SDL_GetError saying why) when it cannot be opened.
namespace ImageLibrary {
// IMG_LoadSizedSVG_RW: an SVG at w x h (0 x 0: its own size). Does not close `rw`.
SDL_Surface* LoadSizedSvg(SDL_RWops* rw, int w, int h);
// IMG_Load_RW: any picture SDL_image reads. Does not close `rw`.
SDL_Surface* Load(SDL_RWops* rw);
// IMG_Load of a file.
SDL_Surface* LoadFile(const std::string& path);
// IMG_SavePNG: 0 when written.
int SavePng(SDL_Surface* surface, const std::string& path);
}  // namespace ImageLibrary

}  // namespace lf
