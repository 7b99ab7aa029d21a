#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

struct SDL_Surface;

namespace lf {

// Rasterises an SVG picture into a square RGBA surface of `size` pixels, the picture scaled to fit
// and centred on transparency (an app icon from a picture that is not square). Null, with `error`,
// when the file cannot be read or drawn. The caller frees the surface (SDL_FreeSurface).
SDL_Surface* RenderSvgSquare(const std::string& file, int size, std::string& error);

// The pixel size SDL_image rasterises an SVG text at when no size is asked for, read from the
// root element's width and height when both are plain pixel numbers (no other unit, no
// percentage); nothing otherwise, and the caller rasterises to learn it.
std::optional<std::pair<int, int>> SvgDeclaredSize(std::string_view text);

}  // namespace lf
