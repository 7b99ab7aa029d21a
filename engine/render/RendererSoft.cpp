// The software renderer's fast paths: commands SoftRaster draws as SDL would, straight into the
// output surface, after whatever SDL still has queued.
#include <SDL2/SDL.h>

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/SoftRaster.h"
#include "engine/render/Texture.h"

namespace lf {

bool Renderer::SoftDraw(const Command& c, const float* xy, const float* uv, const int* colors, const int* indices) {
    if (!softPaths || !_software || c.blend != SDL_BLENDMODE_BLEND || !c.texture) return false;
    if (c.kind == Command::Kind::Copy) {
        // Unflipped only, at whole pixels, from inside the picture; stretched ones filtered linearly.
        if (c.flip != SDL_FLIP_NONE) return false;
        SDL_ScaleMode scale = SDL_ScaleModeNearest;
        const bool stretched = c.src[2] != static_cast<int>(c.dst[2]) || c.src[3] != static_cast<int>(c.dst[3]);
        if (stretched && (SDL_GetTextureScaleMode(c.texture->sdl(), &scale) != 0 || scale != SDL_ScaleModeLinear)) return false;
        if (c.dst[0] != std::floor(c.dst[0]) || c.dst[1] != std::floor(c.dst[1]) || c.dst[2] != std::floor(c.dst[2]) ||
            c.dst[3] != std::floor(c.dst[3]))
            return false;
        if (c.src[0] < 0 || c.src[1] < 0 || c.src[0] + c.src[2] > c.texture->width() || c.src[1] + c.src[3] > c.texture->height()) return false;
    } else if (c.kind != Command::Kind::Geometry) {
        return false;
    }
    if (SDL_GetRenderTarget(_renderer)) return false;
    // Output pixels are the surface's own only without a scale or a viewport of SDL's.
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(_renderer, &scaleX, &scaleY);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(_renderer, &viewport);
    if (scaleX != 1 || scaleY != 1 || viewport.x != 0 || viewport.y != 0) return false;
    int pitch = 0;
    const uint32_t* texels = Texture::SoftTexels(c.texture->sdl(), pitch);
    if (!texels) return false;
    SDL_Surface* out = _surface ? _surface : SDL_GetWindowSurface(SDL_RenderGetWindow(_renderer));
    if (!out || out->format->BytesPerPixel != 4 || out->pitch % 4 != 0) return false;
    const SDL_PixelFormat* f = out->format;
    const uint32_t full = 0xffu;
    if (f->Rmask != full << f->Rshift || f->Gmask != full << f->Gshift || f->Bmask != full << f->Bshift) return false;
    const bool hasAlpha = f->Amask == full << f->Ashift;
    if (!hasAlpha && f->Amask != 0) return false;
    // SDL blends copies into other channel orders another way.
    if (c.kind == Command::Kind::Copy && (f->Rshift != 16 || f->Gshift != 8 || f->Bshift != 0)) return false;
    // Whatever was queued before lands first.
    SDL_RenderFlush(_renderer);
    soft::Clip clip{0, 0, out->w, out->h};
    if (SDL_RenderIsClipEnabled(_renderer)) {
        SDL_Rect r;
        SDL_RenderGetClipRect(_renderer, &r);
        clip = {r.x, r.y, r.x + r.w, r.y + r.h};
    }
    if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) return false;
    soft::Target target{static_cast<uint32_t*>(out->pixels), out->w, out->h, out->pitch / 4, {}};
    // The padding byte of a window's pixels sits where the alpha would.
    const uint8_t as = hasAlpha ? f->Ashift : static_cast<uint8_t>(48 - f->Rshift - f->Gshift - f->Bshift);
    target.format = {f->Rshift, f->Gshift, f->Bshift, as, hasAlpha};
    const soft::Image image{texels, c.texture->width(), c.texture->height(), pitch};
    bool drawn = true;
    if (c.kind == Command::Kind::Copy) {
        const uint32_t mod = (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | c.a;
        const int dx = static_cast<int>(c.dst[0]), dy = static_cast<int>(c.dst[1]), dw = static_cast<int>(c.dst[2]), dh = static_cast<int>(c.dst[3]);
        if (dw == c.src[2] && dh == c.src[3]) soft::BlendCopy(target, clip, image, c.src[0], c.src[1], c.src[2], c.src[3], dx, dy, mod);
        else drawn = soft::BlendStretched(target, clip, image, c.src[0], c.src[1], c.src[2], c.src[3], dx, dy, dw, dh, mod);
    } else {
        drawn = soft::BlendMesh(target, clip, image, xy + 2 * c.firstVertex, uv + 2 * c.firstVertex,
                                reinterpret_cast<const uint32_t*>(colors + c.firstVertex), c.vertexCount,
                                c.indexCount ? indices + c.firstIndex : nullptr, c.indexCount);
    }
    if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
    _softDraws += drawn;
    return drawn;
}

}  // namespace lf
