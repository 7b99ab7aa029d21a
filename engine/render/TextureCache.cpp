#include "engine/render/TextureCache.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/AssetLocation.h"
#include "engine/base/Log.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/RasterCache.h"
#include "engine/render/SvgPicture.h"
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

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}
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
    Texture* t = Get(path, pixelWidth, pixelHeight, true);
    // Whoever asks here may keep the pointer: never dropped with the draw rasters.
    if (t) _held.insert(KeyFor(ResolvePath(path), pixelWidth, pixelHeight));
    return t;
}

std::string TextureCache::KeyFor(const std::string& file, int pixelWidth, int pixelHeight) {
    if (!IsSvg(file) || pixelWidth <= 0 || pixelHeight <= 0) return file;
    return file + "@" + std::to_string(pixelWidth) + "x" + std::to_string(pixelHeight);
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
    bool fromDisk = false, diskOpaque = false;
    std::vector<uint32_t> pixels;  // a raster read from the disk: the surface's pixels until the upload
    if (svg && pixelWidth > 0) {
        std::string text = ReadFile(file);
        if (disk.enabled() && !text.empty()) {
            // A start after the first reads the raster it made last time instead of rasterising again.
            contentHash = RasterCache::HashText(text);
            if (disk.Load(path, contentHash, pixelWidth, pixelHeight, pixels, &diskOpaque)) {
                surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), pixelWidth, pixelHeight, 32, pixelWidth * 4,
                                                             SDL_PIXELFORMAT_ARGB8888);
                fromDisk = surface != nullptr;
            }
        }
        if (!surface) text = SvgAtSize(std::move(text), pixelWidth, pixelHeight);
        if (!surface && !text.empty())
            if (SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()))) {
                surface = ImageLibrary::LoadSizedSvg(rw, pixelWidth, pixelHeight);
                SDL_RWclose(rw);
            }
    } else if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
        surface = ImageLibrary::Load(rw);
        SDL_RWclose(rw);
    }
    if (!surface) {
        if (!_reported[file]) {
            _reported[file] = true;
            Log::Warning("texture: cannot load '" + file + "': " + SDL_GetError());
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
    // A raster from the disk had its alpha looked at with its checksum.
    const bool opaque = fromDisk ? diskOpaque : Texture::SurfaceIsOpaque(surface);
    SDL_Surface* pixelOwner = nullptr;  // holds the pixels of a relabelled `surface`
    if (opaque && _opaqueFormat == SDL_PIXELFORMAT_RGB888 && surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
        // The same bytes with the alpha byte read as padding: relabelled, not converted (a
        // conversion walks every pixel of the largest pictures, the backdrops).
        if (SDL_Surface* relabelled = SDL_CreateRGBSurfaceWithFormatFrom(surface->pixels, surface->w, surface->h, 32,
                                                                         surface->pitch, _opaqueFormat)) {
            pixelOwner = surface;
            surface = relabelled;
        }
    } else if (opaque && _opaqueFormat != 0 && surface->format->format != _opaqueFormat) {
        if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, _opaqueFormat, 0)) {
            SDL_FreeSurface(surface);
            surface = converted;
        }
    }
    SDL_Texture* sdlTexture = Texture::FromSurface(_renderer, surface);
    int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    SDL_FreeSurface(pixelOwner);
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
        // The picture's own size: what SDL_image rasterises when no size is asked for. The
        // root's width and height say it without rasterising, when they are plain pixels.
        if (auto declared = SvgDeclaredSize(ReadFile(file))) {
            size = Vec2(static_cast<float>(declared->first), static_cast<float>(declared->second));
        } else if (SDL_Surface* s = ImageLibrary::LoadFile(file)) {
            size = Vec2(static_cast<float>(s->w), static_cast<float>(s->h));
            SDL_FreeSurface(s);
        }
    } else if (Texture* t = Get(path)) {
        size = Vec2(static_cast<float>(t->width()), static_cast<float>(t->height()));
    } else if (SDL_Surface* s = ImageLibrary::LoadFile(file)) {
        size = Vec2(static_cast<float>(s->w), static_cast<float>(s->h));
        SDL_FreeSurface(s);
    }
    _native[file] = size;
    return size;
}

Texture* TextureCache::GetForDraw(std::string_view path, float pixelWidth, float pixelHeight) {
    std::string file = ResolvePath(path);
    if (!IsSvg(file)) return Get(path);
    // A picture drawn far larger than the screen (a backdrop the camera pans over) shows only a
    // screenful of itself: rasterised beyond a bound it would hold tens of megabytes per size
    // for detail that never shows, so past it the renderer scales a smaller raster up.
    int limit = 4096, outW = 0, outH = 0;
    if (_renderer && SDL_GetRendererOutputSize(_renderer, &outW, &outH) == 0 && outW > 0 && outH > 0)
        limit = std::min(limit, static_cast<int>(kMaxScreens * static_cast<float>(std::max(outW, outH))));
    if (const float longer = std::max(pixelWidth, pixelHeight); longer > static_cast<float>(limit)) {
        pixelWidth *= static_cast<float>(limit) / longer;
        pixelHeight *= static_cast<float>(limit) / longer;
    }
    const int bw = std::min(limit, Bucket(pixelWidth)), bh = std::min(limit, Bucket(pixelHeight));
    int w = std::max(1, static_cast<int>(std::lround(pixelWidth)));
    int h = std::max(1, static_cast<int>(std::lround(pixelHeight)));
    std::string key = KeyFor(file, w, h);
    DrawUse& use = _drawUse[key];
    if (use.lastFrame != _frame || use.frames == 0) {
        use.frames = use.frames > 0 && use.lastFrame + 1 == _frame ? use.frames + 1 : 1;
        use.lastFrame = _frame;
    }
    // Three frames in a row at one size: it has settled.
    if (use.frames >= static_cast<int>(kSettleFrames) || _textures.count(key)) return Drawn(path, w, h, true);
    // A size in motion is kept on disk only for the first frames, which draw every picture at
    // its bucket before it settles; the rasters of later animations are passing, and writing
    // each one cost more than rasterising it.
    return Drawn(path, bw, bh, _frame < kSettleFrames);
}

Texture* TextureCache::Drawn(std::string_view path, int pixelWidth, int pixelHeight, bool keep) {
    std::string key = KeyFor(ResolvePath(path), pixelWidth, pixelHeight);
    const bool made = !_textures.count(key);
    Texture* t = Get(path, pixelWidth, pixelHeight, keep);
    DrawUse& use = _drawUse[key];
    use.lastFrame = _frame;
    if (made && t && !_held.count(key)) {
        use.bytes = static_cast<size_t>(t->width()) * static_cast<size_t>(t->height()) * 4;
        _drawBytes += use.bytes;
    }
    return t;
}

void TextureCache::Drop(std::unordered_map<std::string, DrawUse>::iterator it) {
    _drawBytes -= std::min(_drawBytes, it->second.bytes);
    if (!_held.count(it->first)) _textures.erase(it->first);
    _drawUse.erase(it);
}

void TextureCache::Trim() {
    // Least recently drawn first; whatever the frame just drawn used stays.
    std::vector<std::pair<uint64_t, std::string>> old;
    for (const auto& [key, use] : _drawUse)
        if (use.bytes > 0 && use.lastFrame + 1 < _frame) old.emplace_back(use.lastFrame, key);
    std::sort(old.begin(), old.end());
    for (const auto& [frame, key] : old) {
        if (_drawBytes <= _drawBudget) break;
        if (auto it = _drawUse.find(key); it != _drawUse.end()) Drop(it);
    }
}

void TextureCache::EndFrame() {
    ++_frame;
    // A zoom passes through a raster per step, the larger ones megabytes each: past the budget
    // the least recently drawn go at once.
    if (_drawBytes > _drawBudget) Trim();
    if (_frame % 60 != 0) return;
    // And any raster made for drawing goes once unused for a while.
    for (auto it = _drawUse.begin(); it != _drawUse.end();) {
        auto next = std::next(it);
        if (_frame - it->second.lastFrame > kUnusedFrames) Drop(it);
        it = next;
    }
}

void TextureCache::Clear() {
    _drawUse.clear();
    _drawBytes = 0;
    _held.clear();
    _textures.clear();
    _native.clear();
}

}  // namespace lf
