#pragma once

// What a figure or a picture paints, not the boxes of its pictures: the part
// pictures carry margins round their outlines, which a box of the whole
// picture would count as the figure.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/anim/SkeletonData.h"
#include "engine/base/Math.h"
#include "engine/render/TextureCache.h"

namespace lf::test {

// The part of a picture its paint covers, as fractions of the picture (x
// rightwards, y upwards from its lower edge): the pictures carry margins round
// their outlines, which a box of the whole picture would count as the figure.
inline Rect InkOf(const std::string& picture) {
    static std::map<std::string, Rect> cache;
    if (auto it = cache.find(picture); it != cache.end()) return it->second;
    Rect ink{0, 0, 1, 1};
    const std::string file = TextureCache::ResolvePath(picture);
    if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
        SDL_Surface* natural = IMG_LoadSizedSVG_RW(rw, 0, 0);
        if (natural && natural->w > 0 && natural->h > 0) {
            const double k = 256.0 / std::max(natural->w, natural->h);
            SDL_RWseek(rw, 0, RW_SEEK_SET);
            if (SDL_Surface* drawn = IMG_LoadSizedSVG_RW(rw, std::max(1, static_cast<int>(natural->w * k)),
                                                        std::max(1, static_cast<int>(natural->h * k)))) {
                SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
                const int w = rgba ? rgba->w : 0, h = rgba ? rgba->h : 0;
                int x0 = w, y0 = h, x1 = -1, y1 = -1;
                for (int y = 0; rgba && y < h; ++y) {
                    const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
                    for (int x = 0; x < w; ++x)
                        if (row[x * 4 + 3] >= 40) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
                if (x1 >= x0)
                    ink = {static_cast<float>(x0) / w, 1 - static_cast<float>(y1 + 1) / h, static_cast<float>(x1 + 1 - x0) / w,
                           static_cast<float>(y1 + 1 - y0) / h};
                else
                    ink = {};
                if (rgba) SDL_FreeSurface(rgba);
                SDL_FreeSurface(drawn);
            }
        }
        if (natural) SDL_FreeSurface(natural);
        SDL_RWclose(rw);
    }
    return cache[picture] = ink;
}

// The world rectangle of what `picture` paints when stretched over `r` (local units) placed by `m`.
inline Rect InkWorldRect(const std::string& picture, const Rect& r, const Affine& m) {
    const Rect f = InkOf(picture);
    if (f.width <= 0) return {};
    const float x0 = r.x + f.x * r.width, x1 = x0 + f.width * r.width;
    const float y0 = r.y + f.y * r.height, y1 = y0 + f.height * r.height;
    float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
    for (Vec2 c : {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x0, y1}, Vec2{x1, y1}}) {
        const Vec3 p = m.Apply({c.x, c.y, 0});
        lo[0] = std::min(lo[0], p.x), lo[1] = std::min(lo[1], p.y), hi[0] = std::max(hi[0], p.x), hi[1] = std::max(hi[1], p.y);
    }
    return {lo[0], lo[1], hi[0] - lo[0], hi[1] - lo[1]};
}

// The world rectangle of what a figure paints in its pose now (empty without one).
inline Rect FigureInk(const SkeletonGraphic& figure) {
    std::vector<SkeletonQuad> quads;
    figure.CollectQuads(quads);
    float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
    for (const SkeletonQuad& q : quads) {
        if (!q.attachment || q.color.a <= 0.05f) continue;
        const Rect w = InkWorldRect(q.attachment->imagePath, q.rect, q.model);
        if (w.width <= 0) continue;
        lo[0] = std::min(lo[0], w.x), lo[1] = std::min(lo[1], w.y);
        hi[0] = std::max(hi[0], w.x + w.width), hi[1] = std::max(hi[1], w.y + w.height);
    }
    if (hi[0] < lo[0]) return {};
    return {lo[0], lo[1], hi[0] - lo[0], hi[1] - lo[1]};
}

}  // namespace lf::test
