#pragma once

#include <cstdint>
#include <string>

struct SDL_Texture;
struct SDL_Surface;
struct SDL_Renderer;

namespace lf {

// A picture on the GPU (or in the software renderer). Owned by the cache that
// made it; callers hold raw pointers only for the length of a frame. Each
// texture gets a serial number never reused, so a recorded frame can tell a
// new picture from an old one at the same address.
class Texture {
public:
    Texture(SDL_Texture* texture, int width, int height, bool opaque = false);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Pixel size of the rasterised picture.
    int width() const { return _width; }
    int height() const { return _height; }
    SDL_Texture* sdl() const { return _texture; }
    uint64_t serial() const { return _serial; }
    // Every pixel fully opaque: drawn without blending, and hides what lies under it.
    bool opaque() const { return _opaque; }

    // True when every pixel of an ARGB8888 surface has alpha 255.
    static bool SurfaceIsOpaque(const SDL_Surface* surface);
    // SDL_CreateTextureFromSurface, except that SDL's software renderer gets an ARGB8888 picture
    // as a streaming texture: locking one hands out its pixels without a copy, for the
    // renderer's own rasterisers (SoftTexels).
    static SDL_Texture* FromSurface(SDL_Renderer* renderer, SDL_Surface* surface);
    // The ARGB8888 pixels of a texture made so on the software renderer (null for any other).
    static const uint32_t* SoftTexels(SDL_Texture* texture, int& pitchPixels);

private:
    SDL_Texture* _texture;
    int _width, _height;
    bool _opaque;
    uint64_t _serial;
};

}  // namespace lf
