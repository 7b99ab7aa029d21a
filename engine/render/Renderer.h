#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Font.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;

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
    // Hardware-accelerated where available, else software. The window stays the caller's.
    static std::unique_ptr<Renderer> CreateForWindow(SDL_Window* window, bool vsync);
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

    // Output pixels per model unit for this model matrix (the geometric mean of the axes).
    float PixelScale(const Affine& model) const;
    // Output pixels covered by a local size along each local axis.
    Vec2 PixelSize(const Affine& model, Vec2 localSize) const;

    // Clipping in output pixels (x, y = top-left); nested clips intersect.
    void PushClip(Rect outputRect);
    void PopClip();

    // Flips the back buffer to the window; a no-op off-screen.
    void Present();
    // What the output shows now.
    PixelImage ReadPixels();
    // Writes the output as PNG; false (with a log line) on failure.
    bool SavePng(const std::string& path);

    TextureCache& textures() { return *_textures; }
    TextCache& text() { return *_text; }
    SDL_Renderer* sdl() const { return _renderer; }
    // Draw calls issued since the last Present (or ResetStats).
    int drawCalls() const { return _drawCalls; }
    void ResetStats() { _drawCalls = 0; }

private:
    Renderer(SDL_Renderer* renderer, SDL_Surface* surface);
    void ApplyClip();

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
};

}  // namespace lf
