#include "engine/render/Renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace lf {

namespace {
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_BlendMode ToSdl(BlendMode m) {
    switch (m) {
        case BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply: return SDL_BLENDMODE_MOD;
        default: return SDL_BLENDMODE_BLEND;
    }
}

bool AxisAligned(const Affine& m) { return std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f; }
}  // namespace

uint32_t PixelImage::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : _renderer(renderer),
      _surface(surface),
      _textures(std::make_unique<TextureCache>(renderer)),
      _text(std::make_unique<TextCache>(renderer)) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() {
    if (_current == this) _current = nullptr;
    // Textures belong to the SDL renderer: drop them first.
    _text.reset();
    _textures.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error(std::string("render: cannot make an off-screen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        Log::Error(std::string("render: cannot make a software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(r, surface));
}

std::unique_ptr<Renderer> Renderer::CreateForWindow(SDL_Window* window, bool vsync) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        Log::Error(std::string("render: cannot make a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) == 0 && info.name) Log::Info(std::string("render: window renderer '") + info.name + "'");
    return std::unique_ptr<Renderer>(new Renderer(r, nullptr));
}

int Renderer::outputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return w;
}

int Renderer::outputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return h;
}

void Renderer::Clear(Color color) {
    SDL_SetRenderDrawColor(_renderer, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    SDL_RenderClear(_renderer);
    ++_drawCalls;
}

void Renderer::FillRect(const Affine& model, Rect local, Color color) {
    if (color.a <= 0) return;
    Affine m = _view * model;
    if (AxisAligned(m)) {
        Vec3 p0 = m.Apply(Vec3(local.x, local.y, 0));
        Vec3 p1 = m.Apply(Vec3(local.x + local.width, local.y + local.height, 0));
        SDL_FRect r{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)};
        // Opaque fills need no blending (a plain memory fill in the software renderer).
        SDL_SetRenderDrawBlendMode(_renderer, Byte(color.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(_renderer, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
        SDL_RenderFillRectF(_renderer, &r);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        ++_drawCalls;
        return;
    }
    Vertex v[4] = {{{local.x, local.y}, {0, 0}, color},
                   {{local.x + local.width, local.y}, {0, 0}, color},
                   {{local.x + local.width, local.y + local.height}, {0, 0}, color},
                   {{local.x, local.y + local.height}, {0, 0}, color}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(nullptr, v, 4, idx, 6, model);
}

void Renderer::DrawSprite(const Texture* texture, const Affine& model, Rect local, Color tint, Rect uv) {
    if (!texture) return;
    if (tint.a <= 0) return;
    Affine m = _view * model;
    if (AxisAligned(m)) {
        // Local y is up: the top edge of the local rect is the top of the picture.
        Vec3 p0 = m.Apply(Vec3(local.x, local.y + local.height, 0));
        Vec3 p1 = m.Apply(Vec3(local.x + local.width, local.y, 0));
        int flip = SDL_FLIP_NONE;
        if (p1.x < p0.x) flip |= SDL_FLIP_HORIZONTAL;
        if (p1.y < p0.y) flip |= SDL_FLIP_VERTICAL;
        SDL_FRect dst{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)};
        if (dst.w < 0.01f || dst.h < 0.01f) return;
        float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
        // Within a pixel of the texture's own size: snap, so it is copied without scaling.
        bool whole = uv.x == 0 && uv.y == 0 && uv.width == 1 && uv.height == 1;
        if (whole && std::fabs(dst.w - tw) < 1.0f && std::fabs(dst.h - th) < 1.0f) {
            dst = {std::round(dst.x + (dst.w - tw) * 0.5f), std::round(dst.y + (dst.h - th) * 0.5f), tw, th};
        }
        SDL_Rect src{static_cast<int>(std::lround(uv.x * tw)), static_cast<int>(std::lround(uv.y * th)),
                     static_cast<int>(std::lround(uv.width * tw)), static_cast<int>(std::lround(uv.height * th))};
        if (src.w <= 0 || src.h <= 0) return;
        SDL_SetTextureColorMod(texture->sdl(), Byte(tint.r), Byte(tint.g), Byte(tint.b));
        SDL_SetTextureAlphaMod(texture->sdl(), Byte(tint.a));
        SDL_SetTextureBlendMode(texture->sdl(), SDL_BLENDMODE_BLEND);
        SDL_RenderCopyExF(_renderer, texture->sdl(), &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        ++_drawCalls;
        return;
    }
    float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    Vertex v[4] = {{{local.x, local.y}, {u0, v1}, tint},
                   {{local.x + local.width, local.y}, {u1, v1}, tint},
                   {{local.x + local.width, local.y + local.height}, {u1, v0}, tint},
                   {{local.x, local.y + local.height}, {u0, v0}, tint}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(texture, v, 4, idx, 6, model);
}

void Renderer::DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                            int indexCount, const Affine& model, BlendMode blend) {
    if (!vertices || vertexCount <= 0) return;
    Affine m = _view * model;
    _xy.resize(static_cast<size_t>(vertexCount) * 2);
    _uv.resize(static_cast<size_t>(vertexCount) * 2);
    _colors.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        Vec3 p = m.Apply(Vec3(vertices[i].position.x, vertices[i].position.y, 0));
        _xy[2 * i] = p.x;
        _xy[2 * i + 1] = p.y;
        _uv[2 * i] = vertices[i].uv.x;
        _uv[2 * i + 1] = vertices[i].uv.y;
        const Color& c = vertices[i].color;
        SDL_Color sc{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
        std::memcpy(&_colors[i], &sc, sizeof(sc));
    }
    int count = indices ? indexCount : vertexCount - vertexCount % 3;
    if (count <= 0) return;
    if (indices) {
        for (int i = 0; i < indexCount; ++i)
            if (indices[i] < 0 || indices[i] >= vertexCount) return;  // a bad mesh draws nothing
    }
    SDL_Texture* t = texture ? texture->sdl() : nullptr;
    if (t) {
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        SDL_SetTextureBlendMode(t, ToSdl(blend));
    }
    SDL_SetRenderDrawBlendMode(_renderer, ToSdl(blend));
    SDL_RenderGeometryRaw(_renderer, t, _xy.data(), 2 * sizeof(float),
                          reinterpret_cast<const SDL_Color*>(_colors.data()), sizeof(int), t ? _uv.data() : nullptr,
                          2 * sizeof(float), vertexCount, indices, indices ? indexCount : 0, indices ? 4 : 0);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    ++_drawCalls;
}

Vec2 Renderer::PixelSize(const Affine& model, Vec2 size) const {
    Affine m = _view * model;
    return {m.ApplyVector({size.x, 0}).Length(), m.ApplyVector({0, size.y}).Length()};
}

float Renderer::PixelScale(const Affine& model) const {
    Affine m = _view * model;
    return std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
}

void Renderer::DrawText(std::string_view utf8, const TextStyle& style, const Affine& model, Rect box,
                        Vec2 alignment, float alpha) {
    if (utf8.empty() || alpha <= 0) return;
    float s = PixelScale(model);
    if (s < 1e-6f) return;
    TextStyle px = style;
    px.pixelSize = std::max(1, static_cast<int>(std::lround(style.pixelSize * s)));
    px.outlinePixels = style.outlinePixels > 0 ? std::max(1, static_cast<int>(std::lround(style.outlinePixels * s))) : 0;
    px.wrapWidth = style.wrapWidth > 0 ? std::max(1, static_cast<int>(std::lround(style.wrapWidth * s))) : 0;
    Texture* t = _text->Get(utf8, px);
    if (!t) return;
    float w = t->width() / s, h = t->height() / s;
    Rect r{box.x + (box.width - w) * alignment.x, box.y + (box.height - h) * alignment.y, w, h};
    DrawSprite(t, model, r, Color(1, 1, 1, alpha));
}

Vec2 Renderer::MeasureText(std::string_view utf8, const TextStyle& style, const Affine& model) {
    float s = PixelScale(model);
    if (s < 1e-6f || utf8.empty()) return {};
    TextStyle px = style;
    px.pixelSize = std::max(1, static_cast<int>(std::lround(style.pixelSize * s)));
    px.outlinePixels = style.outlinePixels > 0 ? std::max(1, static_cast<int>(std::lround(style.outlinePixels * s))) : 0;
    px.wrapWidth = style.wrapWidth > 0 ? std::max(1, static_cast<int>(std::lround(style.wrapWidth * s))) : 0;
    Vec2 size = _text->Measure(utf8, px);
    return size / s;
}

void Renderer::PushClip(Rect r) {
    if (!_clips.empty()) {
        const Rect& o = _clips.back();
        float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
        float x1 = std::min(r.x + r.width, o.x + o.width), y1 = std::min(r.y + r.height, o.y + o.height);
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    _clips.push_back(r);
    ApplyClip();
}

void Renderer::PopClip() {
    if (!_clips.empty()) _clips.pop_back();
    ApplyClip();
}

void Renderer::ApplyClip() {
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const Rect& r = _clips.back();
    SDL_Rect c{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
               static_cast<int>(std::ceil(r.width)), static_cast<int>(std::ceil(r.height))};
    if (c.w <= 0 || c.h <= 0) c = {-2, -2, 1, 1};  // an empty clip: nothing visible
    SDL_RenderSetClipRect(_renderer, &c);
}

void Renderer::Present() {
    if (!_surface) SDL_RenderPresent(_renderer);
    else SDL_RenderFlush(_renderer);
}

PixelImage Renderer::ReadPixels() {
    PixelImage img;
    SDL_RenderFlush(_renderer);
    int w = outputWidth(), h = outputHeight();
    if (w <= 0 || h <= 0) return img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    // Reading back ignores the clip rectangle only when none is set.
    SDL_RenderSetClipRect(_renderer, nullptr);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), w * 4) != 0) {
        Log::Error(std::string("render: cannot read pixels: ") + SDL_GetError());
        img = {};
    }
    ApplyClip();
    return img;
}

bool Renderer::SavePng(const std::string& path) {
    PixelImage img = ReadPixels();
    if (img.width == 0) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.rgba.data(), img.width, img.height, 32, img.width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        Log::Error("render: cannot write '" + path + "': " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace lf
