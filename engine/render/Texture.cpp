/*
 * Owns an SDL texture, destroyed along with the object, and decides how pixels are uploaded and
 * whether they can be reached again. On the software renderer FromSurface makes ARGB8888 pictures
 * into streaming textures, the kind SoftTexels accepts; otherwise SDL picks the upload.
 */
#include "engine/render/Texture.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <cstring>

namespace lf {

namespace {
std::atomic<uint64_t> nextSerial{1};
}

Texture::Texture(SDL_Texture* texture, int width, int height, bool opaque)
    : _texture(texture), _width(width), _height(height), _opaque(opaque), _serial(nextSerial++) {}

Texture::~Texture() {
    if (_texture) SDL_DestroyTexture(_texture);
}

bool Texture::SurfaceIsOpaque(const SDL_Surface* s) {
    // Other formats answer false without a look at their pixels.
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || !s->pixels) return false;
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by the pitch in bytes, as a surface may pad them past w * 4.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}

SDL_Texture* Texture::FromSurface(SDL_Renderer* renderer, SDL_Surface* s) {
    SDL_RendererInfo info{};
    const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
    if (!software || s->format->format != SDL_PIXELFORMAT_ARGB8888) return SDL_CreateTextureFromSurface(renderer, s);
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, s->w, s->h);
    // A failure here or in the update falls back to SDL's own upload, giving up direct pixel
    // access before giving up the picture.
    if (!t) return SDL_CreateTextureFromSurface(renderer, s);
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    const int ok = SDL_UpdateTexture(t, nullptr, s->pixels, s->pitch);
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    if (ok != 0) {
        SDL_DestroyTexture(t);
        return SDL_CreateTextureFromSurface(renderer, s);
    }
    return t;
}

const uint32_t* Texture::SoftTexels(SDL_Texture* t, int& pitchPixels) {
    Uint32 format = 0;
    int access = 0;
    if (!t || SDL_QueryTexture(t, &format, &access, nullptr, nullptr) != 0) return nullptr;
    if (access != SDL_TEXTUREACCESS_STREAMING || format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) return nullptr;
    // The software renderer's lock is its surface's own memory, and unlocking changes nothing.
    SDL_UnlockTexture(t);
    // SDL gives the pitch in bytes while callers index 32-bit pixels: 1024 becomes 256.
    pitchPixels = pitch / 4;
    return static_cast<const uint32_t*>(pixels);
}

}  // namespace lf
