// Cached pictures of a subtree: captured from the recording, drawn into a target texture when
// they change and shown as one copy otherwise.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Fnv.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TurnedBlend.h"

namespace lf {

namespace {
constexpr int kMaxPictureSide = 4096;
constexpr float kRadToDeg = 57.29577951308232f;

// Blending onto a transparent target leaves premultiplied colour; the copy blends straight
// colour, so divide it out. Fully transparent pixels take their neighbours' colour, so a
// filtered copy does not darken the edges by sampling black.
void Straighten(std::vector<uint32_t>& px, int w, int h) {
    for (uint32_t& p : px) {
        const uint32_t a = p >> 24;
        if (a == 0 || a == 255) continue;
        uint32_t rgb[3] = {(p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff};
        for (uint32_t& v : rgb) v = std::min<uint32_t>(255, (v * 255 + a / 2) / a);
        p = (a << 24) | (rgb[0] << 16) | (rgb[1] << 8) | rgb[2];
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t& p = px[static_cast<size_t>(y) * w + x];
            if (p >> 24) continue;
            uint32_t sum[3] = {0, 0, 0}, n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const uint32_t q = px[static_cast<size_t>(ny) * w + nx];
                    if (!(q >> 24)) continue;
                    sum[0] += (q >> 16) & 0xff, sum[1] += (q >> 8) & 0xff, sum[2] += q & 0xff;
                    ++n;
                }
            if (n) p = ((sum[0] / n) << 16) | ((sum[1] / n) << 8) | (sum[2] / n);
        }
}
}  // namespace

bool Renderer::BeginCapture(const Affine& drawnWith, const Affine& localToOutput) {
    if (!_recording || _capture.active) return false;
    const float sx = std::hypot(drawnWith.a, drawnWith.b), sy = std::hypot(drawnWith.c, drawnWith.d);
    if (sx < 1e-4f || sy < 1e-4f || sx * sy > float(kMaxPictureSide) * kMaxPictureSide) return false;
    // The picture holds the subtree upright at its pixel size; what is left between it and the
    // output must be a turn (local y up, output y down), else it cannot be shown as a copy.
    const Affine& v = localToOutput;
    const float ma = v.a / sx, mb = v.b / sx, mc = -v.c / sy, md = -v.d / sy;
    const float eps = 1e-3f;
    if (std::fabs(ma * ma + mb * mb - 1) > eps || std::fabs(mc * mc + md * md - 1) > eps ||
        std::fabs(ma * mc + mb * md) > eps || ma * md - mb * mc <= 0)
        return false;
    Capture& cap = _capture;
    cap.active = true;
    cap.view = _view;
    cap.localToOutput = localToOutput;
    // The picture's pixels line up with the output's: the same phase as drawing in place, to a
    // 64th of a pixel, so that a jitter far below a pixel does not draw it again.
    cap.fx = std::round((v.tx - std::floor(v.tx)) * 64) / 64;
    cap.fy = std::round((v.ty - std::floor(v.ty)) * 64) / 64;
    cap.clips.clear();
    std::swap(cap.clips, _clips);
    cap.commands = _commands.size();
    cap.vertices = _recColors.size();
    cap.indices = _recIndices.size();
    const Affine upright{sx, 0, 0, -sy, cap.fx, cap.fy, 0};
    _view = upright * drawnWith.Inverse() * _view;
    return true;
}

bool Renderer::EndCapture(uint64_t key, float alpha) {
    if (!_capture.active) return false;
    Capture& cap = _capture;
    cap.active = false;
    _view = cap.view;
    std::swap(cap.clips, _clips);
    // Take the captured calls out of the frame, numbered from their own start.
    std::vector<Command> commands(_commands.begin() + static_cast<long>(cap.commands), _commands.end());
    _commands.resize(cap.commands);
    const size_t v0 = cap.vertices, i0 = cap.indices;
    std::vector<float> xy(_recXY.begin() + static_cast<long>(2 * v0), _recXY.end());
    std::vector<float> uv(_recUV.begin() + static_cast<long>(2 * v0), _recUV.end());
    std::vector<int> colors(_recColors.begin() + static_cast<long>(v0), _recColors.end());
    std::vector<int> indices(_recIndices.begin() + static_cast<long>(i0), _recIndices.end());
    _recXY.resize(2 * v0), _recUV.resize(2 * v0), _recColors.resize(v0), _recIndices.resize(i0);
    if (commands.empty()) return true;

    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Command& c : commands) {
        // A clear or a clip of its own has no meaning inside the picture.
        if (c.kind == Command::Kind::Clear || c.kind == Command::Kind::CopyRotated || c.clipped) return false;
        c.firstVertex -= static_cast<int>(v0);
        c.firstIndex -= static_cast<int>(i0);
        if (c.kind == Command::Kind::Geometry) {
            for (int i = 0; i < c.vertexCount; ++i) {
                const float x = xy[2 * (c.firstVertex + i)], y = xy[2 * (c.firstVertex + i) + 1];
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        } else {
            x0 = std::min(x0, c.dst[0]), y0 = std::min(y0, c.dst[1]);
            x1 = std::max(x1, c.dst[0] + c.dst[2]), y1 = std::max(y1, c.dst[1] + c.dst[3]);
        }
    }
    // A transparent pixel of margin all round, for the filtered edge of a turned copy.
    const float ox = std::floor(x0) - 1, oy = std::floor(y0) - 1;
    const int w = static_cast<int>(std::ceil(x1) + 1 - ox), h = static_cast<int>(std::ceil(y1) + 1 - oy);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(_renderer, &info);
    const int maxW = info.max_texture_width > 0 ? std::min(info.max_texture_width, kMaxPictureSide) : kMaxPictureSide;
    const int maxH = info.max_texture_height > 0 ? std::min(info.max_texture_height, kMaxPictureSide) : kMaxPictureSide;
    if (w <= 0 || h <= 0 || w > maxW || h > maxH) return false;
    for (Command& c : commands) {
        if (c.kind == Command::Kind::Geometry) {
            for (int i = 0; i < c.vertexCount; ++i) xy[2 * (c.firstVertex + i)] -= ox, xy[2 * (c.firstVertex + i) + 1] -= oy;
        } else {
            c.dst[0] -= ox, c.dst[1] -= oy;
        }
    }
    Fnv hash;
    for (const Command& c : commands) {
        hash.Add(c.kind), hash.Add(c.blend), hash.Add(c.flip);
        hash.Add(c.r), hash.Add(c.g), hash.Add(c.b), hash.Add(c.a), hash.Add(c.textureSerial);
        hash.Add(c.src), hash.Add(c.dst);
        hash.Add(c.firstVertex), hash.Add(c.vertexCount), hash.Add(c.firstIndex), hash.Add(c.indexCount);
    }
    hash.Bytes(xy.data(), xy.size() * sizeof(float));
    hash.Bytes(uv.data(), uv.size() * sizeof(float));
    hash.Bytes(colors.data(), colors.size() * sizeof(int));
    hash.Bytes(indices.data(), indices.size() * sizeof(int));
    hash.Add(w), hash.Add(h);

    Picture& p = _pictures[key];
    if (!p.texture || p.texture->width() != w || p.texture->height() != h) {
        p.texture.reset();
        SDL_Texture* t = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!t) {
            Log::Warning(std::string("render: cannot make a picture texture: ") + SDL_GetError());
            _pictures.erase(key);
            return false;
        }
        p.texture = std::make_unique<Texture>(t, w, h);
        p.valid = false;
    }
    if (!p.valid || p.hash != hash.h) {
        if (!DrawPicture(p, commands, xy, uv, colors, indices)) {
            _pictures.erase(key);
            return false;
        }
        p.hash = hash.h;
        p.valid = true;
        ++_pictureRedraws;
    }

    // Where the picture goes: its origin pixel (the subtree's origin) lands where the subtree's
    // does, turned about that point.
    const Affine& v = cap.localToOutput;
    const float sx = std::hypot(v.a, v.b);
    const float angle = std::atan2(v.b / sx, v.a / sx) * kRadToDeg;
    const float dx = std::floor(v.tx) + ox, dy = std::floor(v.ty) + oy;
    Command c;
    c.texture = p.texture.get();
    c.src[0] = 0, c.src[1] = 0, c.src[2] = w, c.src[3] = h;
    c.dst[0] = dx, c.dst[1] = dy, c.dst[2] = static_cast<float>(w), c.dst[3] = static_cast<float>(h);
    c.a = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
    if (c.a == 0) return true;
    c.blend = SDL_BLENDMODE_BLEND;
    Fnv serial;
    serial.Add(p.texture->serial()), serial.Add(p.hash);
    if (std::fabs(angle) < 0.01f) {
        c.kind = Command::Kind::Copy;
    } else {
        c.kind = Command::Kind::CopyRotated;
        c.angle = angle;
        c.center[0] = cap.fx - ox, c.center[1] = cap.fy - oy;
        serial.Add(c.angle), serial.Add(c.center);
        // The turned corners, for the pixels the copy covers.
        const float ca = std::cos(angle / kRadToDeg), sa = std::sin(angle / kRadToDeg);
        const float corners[4][2] = {{0, 0}, {float(w), 0}, {float(w), float(h)}, {0, float(h)}};
        c.firstVertex = static_cast<int>(_recColors.size());
        c.vertexCount = 4;
        for (const auto& q : corners) {
            const float rx = q[0] - c.center[0], ry = q[1] - c.center[1];
            _recXY.push_back(dx + c.center[0] + ca * rx - sa * ry);
            _recXY.push_back(dy + c.center[1] + sa * rx + ca * ry);
            _recUV.push_back(0), _recUV.push_back(0);
            _recColors.push_back(0);
        }
    }
    c.textureSerial = serial.h;
    Emit(c);
    return true;
}

bool Renderer::DrawPicture(Picture& p, const std::vector<Command>& commands, const std::vector<float>& xy, const std::vector<float>& uv,
                           const std::vector<int>& colors, const std::vector<int>& indices) {
    const int w = p.texture->width(), h = p.texture->height();
    SDL_Texture* before = SDL_GetRenderTarget(_renderer);
    if (SDL_SetRenderTarget(_renderer, p.texture->sdl()) != 0) {
        Log::Warning(std::string("render: cannot draw into a picture texture: ") + SDL_GetError());
        return false;
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderClear(_renderer);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    for (const Command& c : commands) Execute(c, xy.data(), uv.data(), colors.data(), indices.data());
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    bool ok = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4) == 0;
    SDL_SetRenderTarget(_renderer, before);
    if (ok) {
        Straighten(px, w, h);
        ok = SDL_UpdateTexture(p.texture->sdl(), nullptr, px.data(), w * 4) == 0;
        SDL_SetTextureBlendMode(p.texture->sdl(), SDL_BLENDMODE_BLEND);
        // The software renderer turns copies itself from these (see BlendTurned).
        if (ok && _software) p.pixels = std::move(px);
    }
    if (!ok) Log::Warning(std::string("render: cannot read a picture texture back: ") + SDL_GetError());
    return ok;
}

bool Renderer::BlendTurned(const Command& c) {
    if (!_software || SDL_GetRenderTarget(_renderer)) return false;
    const Picture* pic = nullptr;
    for (const auto& [key, p] : _pictures)
        if (p.texture.get() == c.texture) pic = &p;
    if (!pic || pic->pixels.empty()) return false;
    SDL_Surface* out = _surface ? _surface : SDL_GetWindowSurface(SDL_RenderGetWindow(_renderer));
    if (!out || out->format->BytesPerPixel != 4) return false;
    const SDL_PixelFormat* f = out->format;
    const uint32_t full = 0xffu;
    if (f->Rmask != full << f->Rshift || f->Gmask != full << f->Gshift || f->Bmask != full << f->Bshift) return false;
    const bool hasAlpha = f->Amask == full << f->Ashift;
    // Whatever was queued before lands first.
    SDL_RenderFlush(_renderer);
    SDL_Rect area{0, 0, out->w, out->h};
    if (SDL_RenderIsClipEnabled(_renderer)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(_renderer, &clip);
        if (!SDL_IntersectRect(&area, &clip, &area)) return true;
    }
    if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) return false;
    TurnedTarget target;
    target.pixels = static_cast<uint32_t*>(out->pixels);
    target.pitch = out->pitch, target.width = out->w, target.height = out->h;
    target.rshift = f->Rshift, target.gshift = f->Gshift, target.bshift = f->Bshift, target.ashift = f->Ashift;
    target.hasAlpha = hasAlpha;
    TurnedCopy copy;
    copy.angle = c.angle;
    copy.dst[0] = c.dst[0], copy.dst[1] = c.dst[1];
    copy.center[0] = c.center[0], copy.center[1] = c.center[1];
    copy.alpha = c.a;
    copy.clip[0] = area.x, copy.clip[1] = area.y, copy.clip[2] = area.w, copy.clip[3] = area.h;
    BlendTurnedPicture({pic->pixels.data(), c.texture->width(), c.texture->height()}, target, copy);
    if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
    return true;
}

void Renderer::ReleasePicture(uint64_t key) { _pictures.erase(key); }

void Renderer::ForgetPictures() {
    for (auto& [key, p] : _pictures) p.valid = false;
}

}  // namespace lf
