#include "engine/render/Texture.h"

#include <SDL2/SDL.h>

namespace lf {

Texture::~Texture() {
    if (_texture) SDL_DestroyTexture(_texture);
}

}  // namespace lf
