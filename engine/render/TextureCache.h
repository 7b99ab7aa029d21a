#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Math.h"

struct SDL_Renderer;

namespace lf {

class Texture;
class RasterCache;

// Pictures loaded from SVG or PNG files. An SVG is rasterised at the pixel size
// asked for, once per size; a PNG is loaded once at its own size (the renderer
// scales it). Paths are relative to the asset folder unless absolute.
// Owned by the renderer; textures live until the cache is cleared.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();

    // Null (and one log line per path) when the file is missing or unreadable.
    // pixelWidth/pixelHeight <= 0: the picture's own size.
    Texture* Get(std::string_view path, int pixelWidth = 0, int pixelHeight = 0);
    // The picture's own size in pixels (an SVG's width/height attributes); {0,0} when unreadable.
    Vec2 NativeSize(std::string_view path);
    // For drawing at a size that may be animating: while a size keeps changing the picture is
    // rasterised at a bucket size (and scaled by the renderer); a size asked for on several
    // frames gets a raster of exactly that size, which draws without scaling. Every raster
    // made here is dropped once unused for a few seconds, so hold the result for this frame only.
    // A size past twice the output's longer side is rasterised at that bound and scaled up.
    Texture* GetForDraw(std::string_view path, float pixelWidth, float pixelHeight);
    // Once per frame (the render system calls it).
    void EndFrame();
    // Rounds a requested pixel size up to a small set of steps so that a
    // scale tween does not rasterise a new SVG every frame.
    static int Bucket(float pixels);

    size_t Count() const { return _textures.size(); }
    // Pixel format for pictures without any see-through pixel (0: ARGB8888, as every other). The
    // software renderer copies a picture of its output's own format row by row, several times
    // faster than one it must convert pixel by pixel.
    void SetOpaqueFormat(uint32_t sdlPixelFormat) { _opaqueFormat = sdlPixelFormat; }
    // Bytes of the rasters made for drawing, and the bound past which the least recently drawn
    // of them are dropped (those the last frame drew always stay).
    size_t DrawBytes() const { return _drawBytes; }
    void SetDrawBudget(size_t bytes) { _drawBudget = bytes; }
    static constexpr size_t kDefaultDrawBudget = size_t{32} << 20;
    void Clear();

    static std::string ResolvePath(std::string_view path);
    // Folder that relative asset paths are resolved against (default: the build's asset folder).
    static void SetAssetDir(std::string dir);
    static const std::string& AssetDir();
    // Folder that keeps rasterised SVG sizes between runs (empty, the default: none).
    static void SetRasterCacheDir(std::string dir);
    static RasterCache& rasterCache();

private:
    // `keep`: whether a new raster is also kept in the raster cache on disk.
    Texture* Get(std::string_view path, int pixelWidth, int pixelHeight, bool keep);
    Texture* Drawn(std::string_view path, int pixelWidth, int pixelHeight, bool keep);
    static std::string KeyFor(const std::string& file, int pixelWidth, int pixelHeight);
    static constexpr uint64_t kSettleFrames = 3;
    static constexpr uint64_t kUnusedFrames = 180;
    // Longest side of a raster for drawing, in lengths of the output's longer side.
    static constexpr float kMaxScreens = 2.0f;

    SDL_Renderer* _renderer;
    uint32_t _opaqueFormat = 0;
    std::unordered_map<std::string, std::unique_ptr<Texture>> _textures;
    std::unordered_map<std::string, Vec2> _native;
    std::unordered_map<std::string, bool> _reported;
    // Rasters asked for by GetForDraw: the frame each was last drawn and, for an exact size, how
    // many frames in a row it was asked for.
    struct DrawUse {
        uint64_t lastFrame = 0;
        int frames = 0;
        size_t bytes = 0;  // of the raster this entry made (0: none, or one the public Get hands out)
    };
    void Drop(std::unordered_map<std::string, DrawUse>::iterator it);
    void Trim();
    size_t _drawBytes = 0;
    size_t _drawBudget = kDefaultDrawBudget;
    std::unordered_map<std::string, DrawUse> _drawUse;
    // Keys handed out by the public Get, whose pointers may be kept.
    std::unordered_set<std::string> _held;
    uint64_t _frame = 0;
};

}  // namespace lf
