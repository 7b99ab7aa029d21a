#include "engine/render/Texture.h"

#include <SDL2/SDL.h>

#include <atomic>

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
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || !s->pixels) return false;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}

}  // namespace lf
