/*
 * Draws the pictures listed in the art manifest onto PNG sheets, with a separate series of pages
 * per group. RenderPictures filters and groups the entries, then lays out each page as a grid in
 * which a checkerboard shows through the transparent parts of a picture. LoadSvg, NewCanvas and
 * Checker also serve the skeleton sheets. A picture that fails to load leaves its cell bare and
 * makes the result 1, while an unreadable manifest ends the run with 2.
 */
#include "tools/contactsheet/Sheet.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace cs {

SDL_Surface* LoadSvg(const std::string& path, int w, int h) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::stringstream ss;
    ss << in.rdbuf();
    std::string data = ss.str();
    // The stream reads straight from data without copying it, so data must outlive rw.
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!s) return nullptr;
    // Gives a fixed byte order of red, green, blue, alpha, which Painter::Draw relies on when it
    // reads pixels directly. The caller owns the returned surface.
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return conv;
}

// The colour is packed as 0xRRGGBBAA: 0x404850ff is red 64, green 72, blue 80, opaque. The caller
// frees the surface.
SDL_Surface* NewCanvas(int w, int h, uint32_t rgba) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, rgba >> 24, (rgba >> 16) & 255, (rgba >> 8) & 255, rgba & 255));
    return s;
}

void Checker(SDL_Surface* s, int x, int y, int w, int h) {
    for (int yy = 0; yy < h; yy += 10)
        for (int xx = 0; xx < w; xx += 10) {
            // Squares at the right and bottom edges are trimmed to the area: a width of 25 gives
            // 10, 10 and 5.
            SDL_Rect r{x + xx, y + yy, std::min(10, w - xx), std::min(10, h - yy)};
            bool odd = ((xx / 10) + (yy / 10)) % 2;
            SDL_FillRect(s, &r, odd ? SDL_MapRGBA(s->format, 205, 205, 205, 255) : SDL_MapRGBA(s->format, 235, 235, 235, 255));
        }
}

int RenderPictures(const Options& opt) {
    std::ifstream in(opt.assets + "/art/manifest.json");
    if (!in) {
        std::fprintf(stderr, "contactsheet: cannot read %s/art/manifest.json\n", opt.assets.c_str());
        return 2;
    }
    nlohmann::json m;
    try {
        in >> m;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "contactsheet: manifest.json: %s\n", e.what());
        return 2;
    }
    std::map<std::string, std::vector<nlohmann::json>> groups;
    for (auto& p : m["pictures"]) {
        std::string g = p.value("group", "other");
        // The filter must equal the whole group name or occur anywhere in the id.
        if (!opt.filter.empty() && g != opt.filter && p.value("id", "").find(opt.filter) == std::string::npos) continue;
        groups[g].push_back(p);
    }
    int failures = 0;
    for (auto& [group, list] : groups) {
        const int cell = group == "background" || group == "world" ? 270 : 150;
        const int cellH = group == "background" || group == "world" ? 480 : 150;
        const int cols = group == "background" || group == "world" ? 6 : 8;
        // Six rows to a page, rounded up: with 8 columns, 48 pictures fit one page and 49 need
        // two.
        const int pages = static_cast<int>((list.size() + cols * 6 - 1) / (cols * 6));
        for (int page = 0; page < pages; ++page) {
            size_t first = static_cast<size_t>(page) * cols * 6;
            size_t count = std::min(list.size() - first, static_cast<size_t>(cols * 6));
            int rows = static_cast<int>((count + cols - 1) / cols);
            SDL_Surface* sheet = NewCanvas(cols * (cell + 8) + 8, rows * (cellH + 8) + 8, 0x404850ff);
            for (size_t i = 0; i < count; ++i) {
                auto& p = list[first + i];
                int cx = 8 + static_cast<int>(i % cols) * (cell + 8);
                int cy = 8 + static_cast<int>(i / cols) * (cellH + 8);
                Checker(sheet, cx, cy, cell, cellH);
                int w = p["size"][0], h = p["size"][1];
                // The smaller ratio fits both sides and keeps the proportions: 300 x 600 in a 150
                // x 150 cell gives k = 0.25, so 75 x 150.
                double k = std::min(static_cast<double>(cell) / w, static_cast<double>(cellH) / h);
                int pw = std::max(1, static_cast<int>(w * k)), ph = std::max(1, static_cast<int>(h * k));
                SDL_Surface* pic = LoadSvg(opt.assets + "/" + p["path"].get<std::string>(), pw, ph);
                if (!pic) {
                    std::fprintf(stderr, "contactsheet: cannot rasterise %s: %s\n", p["path"].get<std::string>().c_str(), IMG_GetError());
                    ++failures;
                    continue;
                }
                // Centred by the size of the surface that came back, not by the size requested.
                SDL_Rect dst{cx + (cell - pic->w) / 2, cy + (cellH - pic->h) / 2, pic->w, pic->h};
                SDL_SetSurfaceBlendMode(pic, SDL_BLENDMODE_BLEND);
                SDL_BlitSurface(pic, nullptr, sheet, &dst);
                SDL_FreeSurface(pic);
            }
            std::string out = opt.out + "/pictures_" + group + (pages > 1 ? "_" + std::to_string(page + 1) : "") + ".png";
            IMG_SavePNG(sheet, out.c_str());
            SDL_FreeSurface(sheet);
            std::printf("%s\n", out.c_str());
        }
    }
    return failures ? 1 : 0;
}

}  // namespace cs
