#pragma once

// Shared bits of the contact-sheet command: options and surface helpers.

#include <cstdint>
#include <string>

struct SDL_Surface;

namespace cs {

struct Options {
    std::string assets = LF_ASSET_DIR;
    std::string out = "build/contactsheet";
    std::string filter;   // group or id fragment (pictures), skeleton name (skeletons)
    int frames = 8;       // frames sampled per animation
    int cell = 150;       // cell size in pixels
    std::string skin;     // skins to combine for the animation sheet, "A,B" (later wins)
};

// Rasterises an SVG file at the given pixel size with SDL2_image; null on failure.
SDL_Surface* LoadSvg(const std::string& path, int w, int h);
SDL_Surface* NewCanvas(int w, int h, uint32_t rgba);
void Checker(SDL_Surface* s, int x, int y, int w, int h);

int RenderPictures(const Options& opt);
int RenderSkeletons(const Options& opt);

}  // namespace cs
