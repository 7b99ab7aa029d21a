#include "engine/render/TextureCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/base/AssetLocation.h"
#include "engine/base/Log.h"
#include "engine/render/RasterCache.h"
#include "engine/render/Texture.h"

namespace lf {

namespace {
bool IsSvg(std::string_view path) {
    if (path.size() < 4) return false;
    std::string ext(path.substr(path.size() - 4));
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

// SDL_image rasterises an SVG at one scale for both axes, so a picture drawn at another aspect
// than its own (a stretched tower) came out at the wrong size and was scaled at every draw. Its
// root gets the drawn size and preserveAspectRatio="none" instead: rasterised at exactly w x h.
std::string SvgAtSize(std::string text, int w, int h) {
    size_t open = text.find("<svg");
    if (open == std::string::npos) return text;
    size_t close = text.find('>', open);
    if (close == std::string::npos) return text;
    std::string tag = text.substr(open, close - open);
    if (tag.find("viewBox") == std::string::npos) return text;  // nothing to stretch from
    for (const char* attr : {" width=", " height=", " preserveAspectRatio="}) {
        size_t a = tag.find(attr);
        if (a == std::string::npos) continue;
        size_t q = a + std::strlen(attr);
        if (q >= tag.size()) continue;
        char quote = tag[q];
        size_t end = tag.find(quote, q + 1);
        if (end == std::string::npos) continue;
        tag.erase(a, end + 1 - a);
    }
    bool selfClosing = !tag.empty() && tag.back() == '/';
    if (selfClosing) tag.pop_back();
    tag += " width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" preserveAspectRatio=\"none\"";
    if (selfClosing) tag += '/';
    return text.substr(0, open) + tag + text.substr(close);
}

std::string ReadFile(const std::string& path) {
    std::string out;
    if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
        Sint64 n = SDL_RWsize(rw);
        if (n > 0) {
            out.resize(static_cast<size_t>(n));
            if (SDL_RWread(rw, out.data(), 1, out.size()) != out.size()) out.clear();
        }
        SDL_RWclose(rw);
    }
    return out;
}

RasterCache& DiskCache() {
    static RasterCache cache;
    return cache;
}

void EnsureImageInit() {
    static bool done = false;
    if (!done) {
        IMG_Init(IMG_INIT_PNG);
        done = true;
    }
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : _renderer(renderer) { EnsureImageInit(); }
TextureCache::~TextureCache() = default;

void TextureCache::SetAssetDir(std::string dir) { AssetLocation::Set(std::move(dir), AssetLocation::GeneratedDir()); }
void TextureCache::SetRasterCacheDir(std::string dir) { DiskCache() = RasterCache(std::move(dir)); }
RasterCache& TextureCache::rasterCache() { return DiskCache(); }
const std::string& TextureCache::AssetDir() { return AssetLocation::Dir(); }

std::string TextureCache::ResolvePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return std::string(path);
    return AssetLocation::Dir() + "/" + std::string(path);
}

int TextureCache::Bucket(float pixels) {
    // Steps of a quarter octave: at most 19% larger than asked, few sizes per picture.
    if (!(pixels > 16)) return 16;
    if (pixels >= 4096) return 4096;
    float k = std::ceil(std::log2(pixels / 16.0f) * 4.0f - 1e-4f);
    return std::min(4096, static_cast<int>(std::ceil(16.0f * std::exp2(k / 4.0f))));
}

Texture* TextureCache::Get(std::string_view path, int pixelWidth, int pixelHeight) {
    return Get(path, pixelWidth, pixelHeight, true);
}

Texture* TextureCache::Get(std::string_view path, int pixelWidth, int pixelHeight, bool keep) {
    if (!_renderer || path.empty()) return nullptr;
    std::string file = ResolvePath(path);
    bool svg = IsSvg(file);
    if (!svg || pixelWidth <= 0 || pixelHeight <= 0) pixelWidth = pixelHeight = 0;
    std::string key = file;
    if (svg) key += "@" + std::to_string(pixelWidth) + "x" + std::to_string(pixelHeight);
    if (auto it = _textures.find(key); it != _textures.end()) return it->second.get();

    SDL_Surface* surface = nullptr;
    RasterCache& disk = DiskCache();
    uint64_t contentHash = 0;
    bool fromDisk = false;
    if (svg && pixelWidth > 0) {
        std::string text = ReadFile(file);
        if (disk.enabled() && !text.empty()) {
            // A start after the first reads the raster it made last time instead of rasterising again.
            contentHash = RasterCache::HashText(text);
            std::vector<uint32_t> pixels;
            if (disk.Load(path, contentHash, pixelWidth, pixelHeight, pixels)) {
                surface = SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32, SDL_PIXELFORMAT_ARGB8888);
                if (surface)
                    for (int y = 0; y < pixelHeight; ++y)
                        std::memcpy(static_cast<Uint8*>(surface->pixels) + y * surface->pitch,
                                    pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(pixelWidth),
                                    static_cast<size_t>(pixelWidth) * 4);
                fromDisk = surface != nullptr;
            }
        }
        if (!surface) text = SvgAtSize(std::move(text), pixelWidth, pixelHeight);
        if (!surface && !text.empty())
            if (SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()))) {
                surface = IMG_LoadSizedSVG_RW(rw, pixelWidth, pixelHeight);
                SDL_RWclose(rw);
            }
    } else if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
        surface = IMG_Load_RW(rw, 0);
        SDL_RWclose(rw);
    }
    if (!surface) {
        if (!_reported[file]) {
            _reported[file] = true;
            Log::Warning("texture: cannot load '" + file + "': " + IMG_GetError());
        }
        _textures[key] = nullptr;
        return nullptr;
    }
    // ARGB8888 is what the software renderer blends fastest (and what GPU renderers take as is).
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
            SDL_FreeSurface(surface);
            surface = converted;
        }
    }
    if (keep && svg && pixelWidth > 0 && !fromDisk && disk.enabled() && surface->format->format == SDL_PIXELFORMAT_ARGB8888 &&
        surface->w == pixelWidth && surface->h == pixelHeight)
        disk.Save(path, contentHash, pixelWidth, pixelHeight, surface->pixels, surface->pitch);
    SDL_Texture* sdlTexture = SDL_CreateTextureFromSurface(_renderer, surface);
    int w = surface->w, h = surface->h;
    const bool opaque = Texture::SurfaceIsOpaque(surface);
    SDL_FreeSurface(surface);
    if (!sdlTexture) {
        Log::Warning("texture: cannot upload '" + file + "': " + SDL_GetError());
        _textures[key] = nullptr;
        return nullptr;
    }
    SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sdlTexture, SDL_ScaleModeLinear);
    auto texture = std::make_unique<Texture>(sdlTexture, w, h, opaque);
    Texture* raw = texture.get();
    _textures[key] = std::move(texture);
    if (!svg) _native[file] = Vec2(static_cast<float>(w), static_cast<float>(h));
    return raw;
}

Vec2 TextureCache::NativeSize(std::string_view path) {
    std::string file = ResolvePath(path);
    if (auto it = _native.find(file); it != _native.end()) return it->second;
    Vec2 size{};
    if (IsSvg(file)) {
        // The picture's own size: what SDL_image rasterises when no size is asked for.
        if (SDL_Surface* s = IMG_Load(file.c_str())) {
            size = Vec2(static_cast<float>(s->w), static_cast<float>(s->h));
            SDL_FreeSurface(s);
        }
    } else if (Texture* t = Get(path)) {
        size = Vec2(static_cast<float>(t->width()), static_cast<float>(t->height()));
    } else if (SDL_Surface* s = IMG_Load(file.c_str())) {
        size = Vec2(static_cast<float>(s->w), static_cast<float>(s->h));
        SDL_FreeSurface(s);
    }
    _native[file] = size;
    return size;
}

Texture* TextureCache::GetForDraw(std::string_view path, float pixelWidth, float pixelHeight) {
    std::string file = ResolvePath(path);
    if (!IsSvg(file)) return Get(path);
    int w = std::max(1, static_cast<int>(std::lround(pixelWidth)));
    int h = std::max(1, static_cast<int>(std::lround(pixelHeight)));
    if (w > 4096 || h > 4096) return Get(path, Bucket(pixelWidth), Bucket(pixelHeight));
    std::string key = file + "@" + std::to_string(w) + "x" + std::to_string(h);
    ExactUse& use = _exactUse[key];
    if (use.lastFrame != _frame) {
        use.frames = use.lastFrame + 1 == _frame ? use.frames + 1 : 1;
        use.lastFrame = _frame;
    }
    // Three frames in a row at one size: it has settled.
    if (use.frames >= static_cast<int>(kSettleFrames) || _textures.count(key)) return Get(path, w, h);
    // A size in motion is kept on disk only for the first frames, which draw every picture at
    // its bucket before it settles; the rasters of later animations are passing, and writing
    // each one cost more than rasterising it.
    return Get(path, Bucket(pixelWidth), Bucket(pixelHeight), _frame < kSettleFrames);
}

void TextureCache::EndFrame() {
    ++_frame;
    if (_frame % 60 != 0) return;
    for (auto it = _exactUse.begin(); it != _exactUse.end();) {
        if (_frame - it->second.lastFrame > 180) {
            _textures.erase(it->first);
            it = _exactUse.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::Clear() {
    _exactUse.clear();
    _textures.clear();
    _native.clear();
}

}  // namespace lf
