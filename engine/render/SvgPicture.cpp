/*
 * Reads an SVG's pixel size from its text without rasterising, and rasterises an SVG file into a
 * centred square. The size reader is a small scan of the root tag that gives up with no answer
 * when it meets something it cannot take literally. The square takes two rasterising passes over
 * one open file, and each failure path releases what was made so far.
 */
#include "engine/render/SvgPicture.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/render/ImageLibrary.h"

namespace lf {

std::optional<std::pair<int, int>> SvgDeclaredSize(std::string_view text) {
    // The root element: the first "<svg" not inside a comment.
    size_t at = 0;
    // A comment may hold a root tag of its own, so the search jumps to the comment's end. The
    // blank required after the name keeps out longer tag names that begin with svg.
    for (;;) {
        at = text.find('<', at);
        if (at == std::string_view::npos) return std::nullopt;
        if (text.compare(at, 4, "<!--") == 0) {
            at = text.find("-->", at);
            if (at == std::string_view::npos) return std::nullopt;
            continue;
        }
        if (text.compare(at, 4, "<svg") == 0 && at + 4 < text.size() &&
            (text[at + 4] == ' ' || text[at + 4] == '\t' || text[at + 4] == '\n' || text[at + 4] == '\r'))
            break;
        ++at;
    }
    at += 4;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    double width = 0, height = 0;
    bool haveWidth = false, haveHeight = false;
    while (at < text.size()) {
        while (at < text.size() && blank(text[at])) ++at;
        if (at >= text.size() || text[at] == '>' || text[at] == '/') break;
        const size_t nameStart = at;
        while (at < text.size() && text[at] != '=' && !blank(text[at]) && text[at] != '>') ++at;
        const std::string_view name = text.substr(nameStart, at - nameStart);
        while (at < text.size() && blank(text[at])) ++at;
        if (at >= text.size() || text[at] != '=') return std::nullopt;
        ++at;
        while (at < text.size() && blank(text[at])) ++at;
        if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) return std::nullopt;
        const char quote = text[at++];
        const size_t end = text.find(quote, at);
        if (end == std::string_view::npos) return std::nullopt;
        const std::string value(text.substr(at, end - at));
        at = end + 1;
        // Other attributes are still read through to their closing quote, so that a > or the word
        // width inside a value is not taken for part of the tag.
        if (name != "width" && name != "height") continue;
        char* rest = nullptr;
        const double v = std::strtod(value.c_str(), &rest);
        const std::string_view unit(rest);
        // Written as !(v > 0) so that NaN is refused along with zero and negatives. 24 and 24px
        // pass; 100% and 2em do not, because their unit is left over after the number.
        if (rest == value.c_str() || !(v > 0) || v > 1e6 || !(unit.empty() || unit == "px")) return std::nullopt;
        (name == "width" ? width : height) = v;
        (name == "width" ? haveWidth : haveHeight) = true;
    }
    if (!haveWidth || !haveHeight) return std::nullopt;
    // nanosvg keeps the size as a float and SDL_image truncates it to whole pixels.
    const int w = static_cast<int>(static_cast<float>(width)), h = static_cast<int>(static_cast<float>(height));
    // A width of 0.5 passes the check above but truncates to 0 here.
    if (w < 1 || h < 1) return std::nullopt;
    return std::make_pair(w, h);
}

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
    SDL_Surface* natural = ImageLibrary::LoadSizedSvg(rw, 0, 0);
    if (!natural || natural->w <= 0 || natural->h <= 0) {
        if (natural) SDL_FreeSurface(natural);
        SDL_RWclose(rw);
        error = "cannot draw " + file + ": " + SDL_GetError();
        return nullptr;
    }
    // The longer side becomes `size`: 200x100 at 64 gives scale 0.32 and a 64x32 picture, placed
    // at y 16 below. The floor of 1 keeps very thin pictures drawable: 1000x1 at 64 would round
    // its height to 0.
    const double scale = static_cast<double>(size) / std::max(natural->w, natural->h);
    const int w = std::max(1, static_cast<int>(std::lround(natural->w * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(natural->h * scale)));
    SDL_FreeSurface(natural);
    // The first pass has moved the stream's position, so it goes back to the start for the second.
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    SDL_Surface* drawn = ImageLibrary::LoadSizedSvg(rw, w, h);
    SDL_RWclose(rw);
    if (!drawn) {
        error = "cannot draw " + file + ": " + SDL_GetError();
        return nullptr;
    }
    SDL_Surface* square = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!square) {
        SDL_FreeSurface(drawn);
        error = std::string("cannot make a surface: ") + SDL_GetError();
        return nullptr;
    }
    SDL_FillRect(square, nullptr, SDL_MapRGBA(square->format, 0, 0, 0, 0));
    // Copies colour and alpha unchanged onto the cleared square; blending would mix soft edges
    // with the transparent ground.
    SDL_SetSurfaceBlendMode(drawn, SDL_BLENDMODE_NONE);
    SDL_Rect at{(size - drawn->w) / 2, (size - drawn->h) / 2, drawn->w, drawn->h};
    SDL_BlitSurface(drawn, nullptr, square, &at);
    SDL_FreeSurface(drawn);
    return square;
}

}  // namespace lf
