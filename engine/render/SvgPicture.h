#pragma once

#include <string>

struct SDL_Surface;

namespace lf {

// Rasterises an SVG picture into a square RGBA surface of `size` pixels, the picture scaled to fit
// and centred on transparency (an app icon from a picture that is not square). Null, with `error`,
// when the file cannot be read or drawn. The caller frees the surface (SDL_FreeSurface).
SDL_Surface* RenderSvgSquare(const std::string& file, int size, std::string& error);

}  // namespace lf
