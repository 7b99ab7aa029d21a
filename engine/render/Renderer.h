#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Font.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;

namespace lf {

class Texture;
class TextureCache;
class TextCache;

// One corner of a textured triangle. `position` is in the model space of the
// draw call; `uv` is 0..1 over the texture; `color` multiplies the texel.
struct Vertex {
    Vec2 position;
    Vec2 uv;
    Color color = Color::White();
};

enum class BlendMode : uint8_t { Alpha, Additive, Multiply };

// An RGBA8 picture read back from the output.
struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // row-major from the top, 4 bytes a pixel
    uint32_t Pixel(int x, int y) const;  // 0xRRGGBBAA
};

// Draws into a window or an off-screen surface through SDL's renderer. All
// draw calls take a `model` matrix from the draw's local space into the
// current space (world units for the world pass, canvas units for screen
// canvases); the view set with SetView maps that space to output pixels.
// Local rectangles have y up. One renderer is current at a time.
class Renderer {
public:
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Software rendering into a surface of this size; works without any display.
    static std::unique_ptr<Renderer> CreateOffscreen(int width, int height);
    // `choice` "accelerated" asks for a GPU renderer (falling back to software), "software" for
    // SDL's software renderer on an unaccelerated framebuffer, "auto" for the GPU unless its OpenGL
    // is itself a software rasteriser (llvmpipe, softpipe), which is slower than SDL's own. Call
    // before the window exists when "software" might be chosen (see UseSoftwareFramebuffer).
    // The window stays the caller's.
    static std::unique_ptr<Renderer> CreateForWindow(SDL_Window* window, bool vsync, const std::string& choice = "auto");
    // Whether `choice` ("auto", "software", "accelerated") ends in the software renderer on this
    // machine; for "auto" this probes OpenGL once (with a hidden window). Sets SDL's hint that keeps
    // the window's framebuffer off OpenGL, which must happen before the window is made.
    static bool UseSoftwareFramebuffer(const std::string& choice);
    // The OpenGL renderer string of this machine ("llvmpipe (LLVM 15.0.6, 256 bits)"), empty if none.
    static std::string ProbeGlRenderer();
    // True for OpenGL renderer names that rasterise on the CPU.
    static bool IsSoftwareGl(std::string_view glRenderer);
    static Renderer* Current() { return _current; }
    static void SetCurrent(Renderer* renderer) { _current = renderer; }

    int outputWidth() const;
    int outputHeight() const;
    bool IsOffscreen() const { return _surface != nullptr; }

    // Current space -> output pixels (top-left origin, y down).
    void SetView(const Affine& spaceToOutput) { _view = spaceToOutput; }
    const Affine& view() const { return _view; }

    void Clear(Color color);
    void FillRect(const Affine& model, Rect local, Color color);
    // The texture stretched over `local`; `uv` picks the part of the texture (0..1, y down as in the file).
    void DrawSprite(const Texture* texture, const Affine& model, Rect local, Color tint = Color::White(),
                    Rect uv = {0, 0, 1, 1});
    // Triangles (meshes of skeletons, particles). `indices` may be null: then every three vertices form one.
    void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount, const Affine& model, BlendMode blend = BlendMode::Alpha);

    // Text of `fontSize` model units, placed in `box` (model units) by `alignment`
    // (0,0 lower-left .. 1,1 upper-right). Rasterised at the pixel size it covers, so it stays sharp.
    // style.pixelSize and style.outlinePixels are in model units here and scaled like the font size.
    void DrawText(std::string_view utf8, const TextStyle& style, const Affine& model, Rect box,
                  Vec2 alignment = {0.5f, 0.5f}, float alpha = 1);
    // Size the text takes in model units for this model matrix.
    Vec2 MeasureText(std::string_view utf8, const TextStyle& style, const Affine& model);
    // TextCache::Estimate in model units: a quick guess at MeasureText without the outline.
    Vec2 EstimateText(std::string_view utf8, const TextStyle& style, const Affine& model);

    // Output pixels per model unit for this model matrix (the geometric mean of the axes).
    float PixelScale(const Affine& model) const;
    // Output pixels covered by a local size along each local axis.
    Vec2 PixelSize(const Affine& model, Vec2 localSize) const;

    // Clipping in output pixels (x, y = top-left); nested clips intersect.
    void PushClip(Rect outputRect);
    void PopClip();

    // Recording: from BeginRecording the draw calls are kept in a list instead of being
    // drawn; EndRecording returns a hash of the list (equal hashes: the same picture, so a frame
    // that hashes like the one on screen needs no drawing), then Replay draws the list or
    // DiscardRecording drops it. Replay leaves out whatever a later opaque picture hides.
    void BeginRecording();
    uint64_t EndRecording();
    // `partial`: where the output keeps its pixels between frames (a software window, an
    // off-screen surface), draw only the parts that differ from the last replayed frame.
    void Replay(bool partial = false);
    void DiscardRecording();
    // The next partial replay draws everything (the window's pixels were lost or resized).
    void ForgetLastFrame() { _lastValid = false; }
    // Whether the output keeps its pixels after a present, so partial replays are possible.
    bool retainsFrame() const { return _retainsFrame; }
    // Output pixels the last Replay redrew (all of them for a full one).
    double redrawnPixels() const { return _redrawnPixels; }
    // Commands the last Replay drew and left out as hidden.
    int replayedCommands() const { return _replayed; }
    int hiddenCommands() const { return _hidden; }
    // Output pixels (within the clip) the last Replay sent down each of SDL's drawing paths, and
    // the calls of each: what a frame costs is mostly how many pixels go down the slow ones.
    enum class Path : uint8_t { Clear, Fill, OpaqueCopy, BlendedCopy, ScaledCopy, FlippedCopy, Geometry, RotatedCopy, Count };
    struct PathStats {
        double pixels[static_cast<int>(Path::Count)] = {};
        int calls[static_cast<int>(Path::Count)] = {};
        double Pixels(Path p) const { return pixels[static_cast<int>(p)]; }
        int Calls(Path p) const { return calls[static_cast<int>(p)]; }
    };
    static const char* PathName(Path p);
    const PathStats& pathStats() const { return _paths; }
    // Commands at the start of the last replayed frame that were the same in the one before.
    int unchangedPrefix() const { return _unchangedPrefix; }
    // When set, each call of a Replay is logged (path, pixels, source and destination size, and
    // the time it took: SDL is flushed after each call, so keep it off unless looking), for
    // finding which calls dominate a frame.
    struct LoggedCall {
        Path path;
        double pixels;
        double ms;
        int index;  // in the frame's list
        uint32_t rgba;  // colour and alpha modulation
        int srcW, srcH;
        float dstX, dstY, dstW, dstH;
    };
    bool logCalls = false;
    const std::vector<LoggedCall>& loggedCalls() const { return _logged; }

    // Flips the back buffer to the window; a no-op off-screen.
    void Present();
    // What the output shows now.
    PixelImage ReadPixels();
    // Writes the output as PNG; false (with a log line) on failure.
    bool SavePng(const std::string& path);

    // Cached pictures: between BeginCapture and EndCapture (while recording) the draw calls are
    // taken out of the frame and drawn into a texture kept under `key`, which the frame then shows
    // as one copy, turned and placed as `localToOutput` (the captured subtree's local space to
    // output pixels) says. The texture is drawn at the pixel size it shows and drawn again only when
    // what was captured differs from what it holds. BeginCapture takes the matrix the subtree is
    // drawn with and false when it cannot be shown as a turned copy (skewed, mirrored, not
    // recording): then draw directly. EndCapture is false when no texture could be made: the
    // captured calls are dropped and the caller draws the subtree directly instead.
    bool BeginCapture(const Affine& drawnWith, const Affine& localToOutput);
    bool EndCapture(uint64_t key, float alpha = 1);
    // The texture under `key` is no longer needed.
    void ReleasePicture(uint64_t key);
    // Target textures lost their pixels (SDL_RENDER_TARGETS_RESET): draw each again.
    void ForgetPictures();
    // Times a cached picture was drawn into its texture since the renderer was made.
    int pictureRedraws() const { return _pictureRedraws; }
    bool HasPicture(uint64_t key) const { return _pictures.count(key) != 0; }

    TextureCache& textures() { return *_textures; }
    TextCache& text() { return *_text; }
    SDL_Renderer* sdl() const { return _renderer; }
    // Whether replays keep the frame's unchanged first commands in a retained layer (a picture of
    // the output) and copy it in their place. On by default for outputs that keep their frame.
    bool useLayer = true;
    // Commands the last Replay took from the layer (0: none), and how often the layer was drawn.
    int layerCommands() const { return _layerCommands; }
    int layerBuilds() const { return _layerBuilds; }
    // Pictures drawn with the same tint (colour or alpha below full) two replays running get a copy
    // with the tint baked in, drawn without one: SDL's software blender is several times slower
    // on a tinted picture. On by default for outputs that keep their frame (software ones).
    bool bakeTints = true;
    // Baked copies kept now.
    int bakedTints() const;
    // On SDL's software renderer, textured triangles and blended copies (unflipped) are drawn by the
    // renderer's own rasterisers (engine/render/SoftRaster.h), which give SDL's bytes several
    // times faster; off: all by SDL (for comparing the two).
    bool softPaths = true;
    // Commands those rasterisers drew since the renderer was made.
    int softDraws() const { return _softDraws; }
    // Draw calls issued since the last Present (or ResetStats).
    int drawCalls() const { return _drawCalls; }
    void ResetStats() { _drawCalls = 0; }

    // One draw call at the level SDL takes it (output pixels).
    struct Command {
        // CopyRotated: a cached picture turned about a point (angle and centre in its picture);
        // its four corners stand in the vertex lists for the pixels it covers.
        enum class Kind : uint8_t { Clear, Fill, Copy, Geometry, CopyRotated } kind = Kind::Fill;
        uint8_t blend = 0;  // SDL_BlendMode of the call
        uint8_t flip = 0;
        bool clipped = false;
        uint8_t r = 255, g = 255, b = 255, a = 255;  // draw colour, or the texture's colour and alpha mod
        const Texture* texture = nullptr;
        // What the texture shows, for the frame's hashes (a cached picture's also folds in its content and turn).
        uint64_t textureSerial = 0;
        int src[4] = {0, 0, 0, 0};
        float dst[4] = {0, 0, 0, 0};
        int clip[4] = {0, 0, 0, 0};
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        float angle = 0, center[2] = {0, 0};  // CopyRotated: degrees clockwise on the output, about dst + center
    };

private:
    Renderer(SDL_Renderer* renderer, SDL_Surface* surface);
    void ApplyClip();
    void Emit(Command& c);
    void Execute(const Command& c, const float* xy, const float* uv, const int* colors, const int* indices);
    void ExecuteNow(const Command& c, const float* xy, const float* uv, const int* colors, const int* indices);

    static inline Renderer* _current = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _surface = nullptr;  // off-screen target, owned
    Affine _view{};
    std::unique_ptr<TextureCache> _textures;
    std::unique_ptr<TextCache> _text;
    std::vector<Rect> _clips;
    int _drawCalls = 0;
    std::vector<float> _xy, _uv;
    std::vector<int> _colors;
    bool _recording = false;
    std::vector<Command> _commands;
    std::vector<float> _recXY, _recUV;
    std::vector<int> _recColors, _recIndices;
    int _replayed = 0, _hidden = 0;
    PathStats _paths;
    // Baked tints: per (texture serial, rgba) the copy (null until asked for two replays running)
    // and the replay that last asked for it.
    struct Baked {
        SDL_Texture* texture = nullptr;
        uint64_t lastReplay = 0;
    };
    std::unordered_map<uint64_t, Baked> _baked;
    uint64_t _replays = 0;
    // The retained layer: the output's picture after the commands whose hashes it holds.
    SDL_Texture* _layer = nullptr;
    int _layerW = 0, _layerH = 0;
    uint32_t _outputFormat = 0;
    std::vector<uint64_t> _layerHashes;
    int _lastPrefix = -1, _layerCommands = 0, _layerBuilds = 0;
    bool MakeLayer(int width, int height);
    void DropLayer();
    // Copies the layer over the output: all of it, or the part in `rect`.
    void CopyLayer(const SDL_Rect* rect);
    SDL_Texture* BakedTint(const Command& c);
    void DropBaked(bool all);
    int _unchangedPrefix = 0;
    int _executing = -1;  // index of the replayed command, for the log
    std::vector<LoggedCall> _logged;
    void Count(const Command& c, const float* xy, const int* indices);
    bool _retainsFrame = false;
    // The last replayed frame: each command's hash and the pixels it touched.
    struct Drawn {
        uint64_t hash;
        float x0, y0, x1, y1;
    };
    std::vector<Drawn> _last;
    bool _lastValid = false;
    int _lastW = 0, _lastH = 0;
    double _redrawnPixels = 0;
    // The rectangles the last partial replay redrew (output pixels), for Present.
    std::vector<std::array<int, 4>> _presentRects;  // x, y, w, h
    bool _presentPartial = false;
    // Cached pictures by key, and the capture under way.
    struct Picture {
        std::unique_ptr<Texture> texture;
        uint64_t hash = 0;
        bool valid = false;
        std::vector<uint32_t> pixels;  // straight ARGB, kept for the software renderer's turned copies
    };
    std::unordered_map<uint64_t, Picture> _pictures;
    struct Capture {
        bool active = false;
        Affine view{}, localToOutput{};
        std::vector<Rect> clips;
        size_t commands = 0, vertices = 0, indices = 0;
        float fx = 0, fy = 0;  // the subtree origin's place within its output pixel
    } _capture;
    int _pictureRedraws = 0;
    // SDL's software renderer: it turns a copy through two whole-size temporary surfaces, so a
    // turned picture is blended straight into the output instead.
    bool _software = false;
    bool BlendTurned(const Command& c);
    // Draws the command with SoftRaster straight into the output; false when it is not a case those take.
    bool SoftDraw(const Command& c, const float* xy, const float* uv, const int* colors, const int* indices);
    int _softDraws = 0;
    bool DrawPicture(Picture& p, const std::vector<Command>& commands, const std::vector<float>& xy, const std::vector<float>& uv,
                     const std::vector<int>& colors, const std::vector<int>& indices);
};

}  // namespace lf
