#pragma once

#include <string>

struct SDL_Texture;

namespace lf {

// A picture on the GPU (or in the software renderer). Owned by the cache that
// made it; callers hold raw pointers only for the length of a frame.
class Texture {
public:
    Texture(SDL_Texture* texture, int width, int height) : _texture(texture), _width(width), _height(height) {}
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Pixel size of the rasterised picture.
    int width() const { return _width; }
    int height() const { return _height; }
    SDL_Texture* sdl() const { return _texture; }

private:
    SDL_Texture* _texture;
    int _width, _height;
};

}  // namespace lf
