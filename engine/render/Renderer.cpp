/*
 * Turns draw calls in local coordinates into SDL work and repeats as little of it as it can from
 * frame to frame. The drawing methods transform through the current view into flat commands, and
 * Emit stamps each with the innermost clip. While recording, commands pile up beside shared vertex
 * arrays; otherwise they run at once. EndRecording hashes the batch, and Replay or
 * DiscardRecording empties it. Replay compares command hashes with those of the previous replay,
 * redraws the changed rectangles or the complete frame, and leaves Present the area to send to the
 * screen.
 */
#include "engine/render/Renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <unordered_map>

#include "engine/base/Fnv.h"
#include "engine/base/Log.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace lf {

namespace {
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Modes without a case of their own fall back to ordinary alpha blending.
SDL_BlendMode ToSdl(BlendMode m) {
    switch (m) {
        case BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply: return SDL_BLENDMODE_MOD;
        default: return SDL_BLENDMODE_BLEND;
    }
}

// True for any mix of scaling, mirroring and translation. A quarter turn fails the test, since b
// and c are then about 1 in size, so such pictures take the geometry path.
bool AxisAligned(const Affine& m) { return std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f; }
}  // namespace

// Packs as 0xRRGGBBAA whatever the machine's byte order. Coordinates outside the image give 0,
// which reads as transparent black. In an image 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3)
// * 4 = 92.
uint32_t PixelImage::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Takes ownership of both pointers; the destructor releases them. A window's renderer comes with a
// null surface, and Present uses that to tell the two kinds apart. Blending is the resting draw
// mode, and code that changes it puts it back.
Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : _renderer(renderer),
      _surface(surface),
      _textures(std::make_unique<TextureCache>(renderer)),
      _text(std::make_unique<TextCache>(renderer)) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    _software = SDL_GetRendererInfo(_renderer, &info) == 0 && info.name && std::string(info.name) == "software";
}

Renderer::~Renderer() {
    if (_current == this) _current = nullptr;
    DropBaked(true);
    DropLayer();
    // Textures belong to the SDL renderer: drop them first.
    _pictures.clear();
    _text.reset();
    _textures.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

// Sizes below 1 are raised to 1. The scale-quality hint is read when a texture is created, so it
// is set before there is a renderer to make one. The surface keeps its pixels between frames,
// which is what allows partial replays, baked tints and the layer here.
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
        // No Renderer exists yet to own the surface, so it is released by hand on this path.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    auto out = std::unique_ptr<Renderer>(new Renderer(r, surface));
    out->_retainsFrame = true;
    out->_outputFormat = surface->format->format;
    return out;
}

// Compares in lower case and looks for a part of the name, because drivers add details around it:
// "llvmpipe (LLVM, 256 bits)" matches.
bool Renderer::IsSoftwareGl(std::string_view name) {
    std::string n(name);
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
    return n.find("llvmpipe") != std::string::npos || n.find("softpipe") != std::string::npos ||
           n.find("software rasterizer") != std::string::npos || n.find("swrast") != std::string::npos;
}

// Needs SDL video running. Gives an empty name when the window, the context or the entry point
// can't be had; IsSoftwareGl finds no match in that, so the caller goes on to try an accelerated
// renderer.
std::string Renderer::ProbeGlRenderer() {
    // A hidden window with a GL context, asked for its renderer string.
    SDL_Window* w = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!w) return {};
    std::string name;
    if (SDL_GLContext ctx = SDL_GL_CreateContext(w)) {
        using GetString = const unsigned char* (*)(unsigned);
        constexpr unsigned kGlRenderer = 0x1F01;
        if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* s = get(kGlRenderer)) name = reinterpret_cast<const char*>(s);
        SDL_GL_DeleteContext(ctx);
    }
    SDL_DestroyWindow(w);
    return name;
}

// Decides between CPU and GPU drawing and records the decision in an SDL hint, where
// CreateForWindow picks it up. Probing is limited to "auto" with a device node present; "software"
// and "accelerated" are taken at their word. The filesystem calls get an error code, so a missing
// /dev/dri is an empty listing and not an exception.
bool Renderer::UseSoftwareFramebuffer(const std::string& choice) {
    bool software = choice == "software";
    if (choice == "auto") {
        // No GPU device node at all: whatever OpenGL there is rasterises on the CPU; no probe needed.
        std::error_code ec;
        bool device = false;
        for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
            if (e.path().filename().string().rfind("render", 0) == 0 || e.path().filename().string().rfind("card", 0) == 0) device = true;
        if (std::filesystem::exists("/dev/nvidia0", ec)) device = true;
        std::string gl = device ? ProbeGlRenderer() : "no GPU device";
        software = !device || IsSoftwareGl(gl);
        if (software) Log::Info("render: OpenGL is '" + gl + "', a CPU rasteriser: drawing with SDL's software renderer");
    }
    // Without this SDL hands a software renderer's picture to OpenGL again to show it.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return software;
}

std::unique_ptr<Renderer> Renderer::CreateForWindow(SDL_Window* window, bool vsync, const std::string& choice) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Renderer* r = nullptr;
    const char* hint = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    // Under "auto" the hint left by UseSoftwareFramebuffer is the only sign of its verdict, so
    // this has to run after it.
    const bool software = choice == "software" || (choice == "auto" && hint && std::string(hint) == "0");
    if (!software) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    // Also reached when an accelerated renderer was wanted but could not be made.
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        Log::Error(std::string("render: cannot make a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) == 0 && info.name) Log::Info(std::string("render: window renderer '") + info.name + "'");
    auto out = std::unique_ptr<Renderer>(new Renderer(r, nullptr));
    // SDL's software renderer on an unaccelerated framebuffer draws into the window's own
    // surface, which keeps its pixels from one present to the next.
    const char* fb = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    // Both conditions matter: the software driver by name, and the hint that keeps SDL from
    // passing the picture on through a GPU texture. A software renderer reached by fallback
    // without the hint counts as not retaining, and its frames are replayed in full.
    out->_retainsFrame = info.name && std::string(info.name) == "software" && fb && std::string(fb) == "0";
    if (out->_retainsFrame)
        if (SDL_Surface* s = SDL_GetWindowSurface(window)) {
            // Textures without alpha, and later the layer, use the window surface's own pixel
            // format, so copying them needs no conversion.
            out->_textures->SetOpaqueFormat(s->format->format);
            out->_outputFormat = s->format->format;
        }
    return out;
}

// Asked of SDL on each call, so a resized window is noticed without any bookkeeping. A failed
// query leaves 0.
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

// Applies to the whole output: view and clip play no part, in keeping with SDL_RenderClear.
void Renderer::Clear(Color color) {
    Command c;
    c.kind = Command::Kind::Clear;
    c.r = Byte(color.r), c.g = Byte(color.g), c.b = Byte(color.b), c.a = Byte(color.a);
    Emit(c);
}

void Renderer::FillRect(const Affine& model, Rect local, Color color) {
    // An invisible fill leaves no command, so it neither changes the frame's hash nor dirties any
    // pixels.
    if (color.a <= 0) return;
    Affine m = _view * model;
    if (AxisAligned(m)) {
        Vec3 p0 = m.Apply(Vec3(local.x, local.y, 0));
        Vec3 p1 = m.Apply(Vec3(local.x + local.width, local.y + local.height, 0));
        Command c;
        c.kind = Command::Kind::Fill;
        c.r = Byte(color.r), c.g = Byte(color.g), c.b = Byte(color.b), c.a = Byte(color.a);
        // Opaque fills need no blending (a plain memory fill in the software renderer).
        c.blend = c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        // The y-up view swaps top and bottom, so the corners are sorted here. Corners mapped to y
        // = 100 and y = 60 give a rectangle at y = 60, 40 high.
        c.dst[0] = std::min(p0.x, p1.x), c.dst[1] = std::min(p0.y, p1.y);
        c.dst[2] = std::fabs(p1.x - p0.x), c.dst[3] = std::fabs(p1.y - p0.y);
        Emit(c);
        return;
    }
    // A turned rectangle becomes two triangles over four corners, without a texture.
    Vertex v[4] = {{{local.x, local.y}, {0, 0}, color},
                   {{local.x + local.width, local.y}, {0, 0}, color},
                   {{local.x + local.width, local.y + local.height}, {0, 0}, color},
                   {{local.x, local.y + local.height}, {0, 0}, color}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(nullptr, v, 4, idx, 6, model);
}

// Upright pictures become Copy commands, which the software renderer can do as row copies; turned
// ones go through DrawGeometry. The texture is kept by pointer until the command runs, so while
// recording it has to live until Replay or DiscardRecording.
void Renderer::DrawSprite(const Texture* texture, const Affine& model, Rect local, Color tint, Rect uv) {
    if (!texture) return;
    if (tint.a <= 0) return;
    Affine m = _view * model;
    if (AxisAligned(m)) {
        // Local y is up: the top edge of the local rect is the top of the picture.
        Vec3 p0 = m.Apply(Vec3(local.x, local.y + local.height, 0));
        Vec3 p1 = m.Apply(Vec3(local.x + local.width, local.y, 0));
        int flip = SDL_FLIP_NONE;
        // The corners arrive as top-left and bottom-right of the picture; if the transform swapped
        // them, the picture is mirrored on that axis.
        if (p1.x < p0.x) flip |= SDL_FLIP_HORIZONTAL;
        if (p1.y < p0.y) flip |= SDL_FLIP_VERTICAL;
        float x0 = std::min(p0.x, p1.x), y0 = std::min(p0.y, p1.y);
        float x1 = std::max(p0.x, p1.x), y1 = std::max(p0.y, p1.y);
        if (x1 - x0 < 0.01f || y1 - y0 < 0.01f) return;
        float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
        // Whole pixels: SDL truncates a fractional rectangle, which turns a picture of its own
        // size into a scaled copy (the slow path) one pixel short.
        float rx0 = std::round(x0), ry0 = std::round(y0), rx1 = std::round(x1), ry1 = std::round(y1);
        // Edges are rounded, not the size, so two sprites sharing an edge land on the same pixel
        // without gap or overlap. A sprite from 10.1 to 10.4 rounds to no width and is dropped.
        SDL_FRect dst{rx0, ry0, rx1 - rx0, ry1 - ry0};
        if (dst.w <= 0 || dst.h <= 0) return;
        // Within a pixel of the texture's own size: snap, so it is copied without scaling.
        bool whole = uv.x == 0 && uv.y == 0 && uv.width == 1 && uv.height == 1;
        if (whole && std::fabs(dst.w - tw) <= 1.0f && std::fabs(dst.h - th) <= 1.0f) {
            // Centres the unscaled picture on the exact middle. A 32 pixel texture spanning 10.4
            // to 42.6 would round to 33 pixels; instead it keeps 32 and starts at round(10.5) =
            // 11.
            dst = {std::round((x0 + x1 - tw) * 0.5f), std::round((y0 + y1 - th) * 0.5f), tw, th};
        }
        Command c;
        c.kind = Command::Kind::Copy;
        c.texture = texture;
        // The serial stands for the texture in the hashes; the pointer is left out of them.
        c.textureSerial = texture->serial();
        // The uv part is turned into whole texels: in a texture 128 wide, x = 0.25 and width 0.5
        // select 64 texels from 32. A part that rounds to nothing draws nothing.
        c.src[0] = static_cast<int>(std::lround(uv.x * tw)), c.src[1] = static_cast<int>(std::lround(uv.y * th));
        c.src[2] = static_cast<int>(std::lround(uv.width * tw)), c.src[3] = static_cast<int>(std::lround(uv.height * th));
        if (c.src[2] <= 0 || c.src[3] <= 0) return;
        c.dst[0] = dst.x, c.dst[1] = dst.y, c.dst[2] = dst.w, c.dst[3] = dst.h;
        c.r = Byte(tint.r), c.g = Byte(tint.g), c.b = Byte(tint.b), c.a = Byte(tint.a);
        // An opaque picture drawn at full alpha replaces what is under it: no blending.
        c.blend = texture->opaque() && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        c.flip = static_cast<uint8_t>(flip);
        Emit(c);
        return;
    }
    float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    // The lower corners take v1 and the upper ones v0, because local y points up while rows of
    // texels run down.
    Vertex v[4] = {{{local.x, local.y}, {u0, v1}, tint},
                   {{local.x + local.width, local.y}, {u1, v1}, tint},
                   {{local.x + local.width, local.y + local.height}, {u1, v0}, tint},
                   {{local.x, local.y + local.height}, {u0, v0}, tint}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(texture, v, 4, idx, 6, model);
}

// Transforms the vertices at once and appends them to the arrays in use, so the caller's mesh and
// the current view may change straight after the call. Without indices, three vertices in a row
// make a triangle, and fewer than three draw nothing.
void Renderer::DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                            int indexCount, const Affine& model, BlendMode blend) {
    if (!vertices || vertexCount <= 0) return;
    int count = indices ? indexCount : vertexCount - vertexCount % 3;
    if (count <= 0) return;
    if (indices) {
        for (int i = 0; i < indexCount; ++i)
            if (indices[i] < 0 || indices[i] >= vertexCount) return;  // a bad mesh draws nothing
    }
    Affine m = _view * model;
    std::vector<float>& xy = _recording ? _recXY : _xy;
    std::vector<float>& uvs = _recording ? _recUV : _uv;
    std::vector<int>& colors = _recording ? _recColors : _colors;
    // Outside a recording these arrays are scratch space for a single command. The index array
    // serves both modes and is emptied along with them.
    if (!_recording) xy.clear(), uvs.clear(), colors.clear(), _recIndices.clear();
    Command c;
    c.kind = Command::Kind::Geometry;
    c.texture = texture;
    c.textureSerial = texture ? texture->serial() : 0;
    c.blend = static_cast<uint8_t>(ToSdl(blend));
    // There is one colour per vertex, so the size of the colour array is the number of vertices
    // stored so far; positions and uvs hold twice that many floats.
    c.firstVertex = static_cast<int>(colors.size());
    c.vertexCount = vertexCount;
    for (int i = 0; i < vertexCount; ++i) {
        Vec3 p = m.Apply(Vec3(vertices[i].position.x, vertices[i].position.y, 0));
        xy.push_back(p.x);
        xy.push_back(p.y);
        uvs.push_back(vertices[i].uv.x);
        uvs.push_back(vertices[i].uv.y);
        const Color& col = vertices[i].color;
        SDL_Color sc{Byte(col.r), Byte(col.g), Byte(col.b), Byte(col.a)};
        int packed = 0;
        // Copies the bytes in SDL_Color's own layout, since ExecuteNow hands the array back to SDL
        // as SDL_Color.
        std::memcpy(&packed, &sc, sizeof(sc));
        colors.push_back(packed);
    }
    c.firstIndex = static_cast<int>(_recIndices.size());
    c.indexCount = indices ? indexCount : 0;
    // Indices stay relative to this mesh's first vertex. ExecuteNow shifts the vertex pointers
    // instead, so equal meshes have equal indices wherever they sit in the frame.
    if (indices) _recIndices.insert(_recIndices.end(), indices, indices + indexCount);
    Emit(c);
}

// The single exit for commands. PushClip has already intersected nested clips, so the top of the
// stack is enough. Commands dropped for an empty clip still count as draw calls.
void Renderer::Emit(Command& c) {
    ++_drawCalls;
    c.clipped = !_clips.empty();
    if (c.clipped) {
        const Rect& r = _clips.back();
        // The origin is rounded down and the size up, each on its own: x = 10.5 with width 20.2
        // becomes 10 and 21.
        c.clip[0] = static_cast<int>(std::floor(r.x)), c.clip[1] = static_cast<int>(std::floor(r.y));
        c.clip[2] = static_cast<int>(std::ceil(r.width)), c.clip[3] = static_cast<int>(std::ceil(r.height));
        // An empty clip: nothing visible (a clear ignores the clip, as SDL's does).
        if ((c.clip[2] <= 0 || c.clip[3] <= 0) && c.kind != Command::Kind::Clear) return;
    }
    if (_recording) {
        _commands.push_back(c);
        return;
    }
    Execute(c, _xy.data(), _uv.data(), _colors.data(), _recIndices.data());
}

const char* Renderer::PathName(Path p) {
    switch (p) {
        case Path::Clear: return "clear";
        case Path::Fill: return "fill";
        case Path::OpaqueCopy: return "opaque_copy";
        case Path::BlendedCopy: return "blended_copy";
        case Path::ScaledCopy: return "scaled_copy";
        case Path::FlippedCopy: return "flipped_copy";
        case Path::Geometry: return "geometry";
        case Path::RotatedCopy: return "rotated_copy";
        default: return "?";
    }
}

// Tallies roughly how many output pixels a command touches, by the kind of path it takes. It reads
// the clip from SDL, so the caller has to set the command's clip before Execute.
void Renderer::Count(const Command& c, const float* xy, const int* indices) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(_renderer, &ow, &oh);
    float cx0 = 0, cy0 = 0, cx1 = static_cast<float>(ow), cy1 = static_cast<float>(oh);
    SDL_Rect clip{};
    SDL_RenderGetClipRect(_renderer, &clip);
    if (c.kind != Command::Kind::Clear && SDL_RenderIsClipEnabled(_renderer)) {
        cx0 = std::max(cx0, static_cast<float>(clip.x)), cy0 = std::max(cy0, static_cast<float>(clip.y));
        cx1 = std::min(cx1, static_cast<float>(clip.x + clip.w)), cy1 = std::min(cy1, static_cast<float>(clip.y + clip.h));
    }
    // Area of the overlap between a box and the clip; boxes that miss it give 0 through the
    // clamps.
    auto cut = [&](float x0, float y0, float x1, float y1) {
        return static_cast<double>(std::max(0.0f, std::min(x1, cx1) - std::max(x0, cx0))) *
               std::max(0.0f, std::min(y1, cy1) - std::max(y0, cy0));
    };
    Path path = Path::Fill;
    double px = 0;
    switch (c.kind) {
        case Command::Kind::Clear:
            path = Path::Clear;
            px = static_cast<double>(ow) * oh;
            break;
        case Command::Kind::Fill:
            px = cut(c.dst[0], c.dst[1], c.dst[0] + c.dst[2], c.dst[1] + c.dst[3]);
            break;
        case Command::Kind::Copy:
            px = cut(c.dst[0], c.dst[1], c.dst[0] + c.dst[2], c.dst[1] + c.dst[3]);
            // The first match wins: a mirrored copy that is also scaled counts as flipped, and
            // blending is looked at for copies of unchanged size alone.
            if (c.flip != SDL_FLIP_NONE) path = Path::FlippedCopy;
            else if (c.src[2] != static_cast<int>(c.dst[2]) || c.src[3] != static_cast<int>(c.dst[3])) path = Path::ScaledCopy;
            else if (c.blend == SDL_BLENDMODE_NONE) path = Path::OpaqueCopy;
            else path = Path::BlendedCopy;
            break;
        case Command::Kind::Geometry: {
            // The triangles' area, each cut to the clip by its box (near enough for a tally).
            path = Path::Geometry;
            int n = c.indexCount ? c.indexCount : c.vertexCount;
            for (int t = 0; t + 2 < n; t += 3) {
                int v[3];
                for (int k = 0; k < 3; ++k) v[k] = c.firstVertex + (c.indexCount ? indices[c.firstIndex + t + k] : t + k);
                float ax = xy[2 * v[0]], ay = xy[2 * v[0] + 1], bx = xy[2 * v[1]], by = xy[2 * v[1] + 1];
                float qx = xy[2 * v[2]], qy = xy[2 * v[2] + 1];
                double area = 0.5 * std::fabs((bx - ax) * (qy - ay) - (qx - ax) * (by - ay));
                float x0 = std::min({ax, bx, qx}), x1 = std::max({ax, bx, qx}), y0 = std::min({ay, by, qy}), y1 = std::max({ay, by, qy});
                double box = static_cast<double>(x1 - x0) * (y1 - y0);
                // Scales the triangle's area by the share of its box inside the clip. An area of
                // 50 in a 10x10 box of which half is visible adds 50 * 50 / 100 = 25. Flat
                // triangles have no box area and are left out, which also avoids dividing by zero.
                if (box > 0) px += area * cut(x0, y0, x1, y1) / box;
            }
            break;
        }
        case Command::Kind::CopyRotated:
            // A turned picture covers its rectangle's area; cut by the unturned box, near enough for a tally.
            path = Path::RotatedCopy;
            px = cut(c.dst[0], c.dst[1], c.dst[0] + c.dst[2], c.dst[1] + c.dst[3]);
            break;
    }
    _paths.pixels[static_cast<int>(path)] += px;
    ++_paths.calls[static_cast<int>(path)];
    // The 0 holds the place of the time, which Execute fills in after the command has run.
    if (logCalls) _logged.push_back({path, px, 0, _executing, (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | c.a, c.src[2], c.src[3], c.dst[0], c.dst[1], c.dst[2], c.dst[3]});
}

void Renderer::Execute(const Command& c, const float* xy, const float* uv, const int* colors, const int* indices) {
    Count(c, xy, indices);
    if (logCalls) {
        // SDL may batch commands. Flushing before the clock starts and again before it stops pins
        // the time on this command alone, at the price of slower drawing while logging.
        SDL_RenderFlush(_renderer);
        const Uint64 t0 = SDL_GetPerformanceCounter();
        ExecuteNow(c, xy, uv, colors, indices);
        SDL_RenderFlush(_renderer);
        // Relies on Count having just appended this command's entry.
        _logged.back().ms = static_cast<double>(SDL_GetPerformanceCounter() - t0) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
        return;
    }
    ExecuteNow(c, xy, uv, colors, indices);
}

void Renderer::ExecuteNow(const Command& c, const float* xy, const float* uv, const int* colors, const int* indices) {
    switch (c.kind) {
        case Command::Kind::Clear:
            SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
            SDL_RenderClear(_renderer);
            return;
        case Command::Kind::Fill: {
            SDL_FRect r{c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
            SDL_SetRenderDrawBlendMode(_renderer, static_cast<SDL_BlendMode>(c.blend));
            SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(_renderer, &r);
            // Back to the resting mode set in the constructor, so this fill's mode does not carry
            // over to later drawing.
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
            return;
        }
        case Command::Kind::Copy: {
            SDL_Texture* t = c.texture->sdl();
            SDL_Rect src{c.src[0], c.src[1], c.src[2], c.src[3]};
            SDL_FRect dst{c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
            // Three ways to draw a copy, tried in order: a texture with the tint already
            // multiplied in, which needs no modulation, then SoftDraw, then SDL itself. The first
            // two end the command when they succeed.
            if (SDL_Texture* baked = BakedTint(c)) {
                SDL_SetTextureBlendMode(baked, SDL_BLENDMODE_BLEND);
                if (c.flip == SDL_FLIP_NONE) SDL_RenderCopyF(_renderer, baked, &src, &dst);
                else SDL_RenderCopyExF(_renderer, baked, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(c.flip));
                return;
            }
            if (SoftDraw(c, xy, uv, colors, indices)) return;
            // Modulation and blend mode stay on an SDL texture after use, so they are set for each
            // copy, even an untinted one.
            SDL_SetTextureColorMod(t, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(t, c.a);
            SDL_SetTextureBlendMode(t, static_cast<SDL_BlendMode>(c.blend));
            if (c.flip == SDL_FLIP_NONE) SDL_RenderCopyF(_renderer, t, &src, &dst);
            else SDL_RenderCopyExF(_renderer, t, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(c.flip));
            return;
        }
        case Command::Kind::Geometry: {
            if (SoftDraw(c, xy, uv, colors, indices)) return;
            SDL_Texture* t = c.texture ? c.texture->sdl() : nullptr;
            if (t) {
                // Colour comes from the vertices here; without this reset, a tint left by an
                // earlier copy of the same texture would be multiplied in as well.
                SDL_SetTextureColorMod(t, 255, 255, 255);
                SDL_SetTextureAlphaMod(t, 255);
                SDL_SetTextureBlendMode(t, static_cast<SDL_BlendMode>(c.blend));
            }
            SDL_SetRenderDrawBlendMode(_renderer, static_cast<SDL_BlendMode>(c.blend));
            // The arrays are advanced to this command's first vertex, which is what makes the
            // mesh-relative indices fit. The 4 is the size in bytes of one index.
            SDL_RenderGeometryRaw(_renderer, t, xy + 2 * c.firstVertex, 2 * sizeof(float),
                                  reinterpret_cast<const SDL_Color*>(colors + c.firstVertex), sizeof(int),
                                  t ? uv + 2 * c.firstVertex : nullptr, 2 * sizeof(float), c.vertexCount,
                                  c.indexCount ? indices + c.firstIndex : nullptr, c.indexCount, c.indexCount ? 4 : 0);
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
            return;
        }
        case Command::Kind::CopyRotated: {
            SDL_Texture* t = c.texture->sdl();
            SDL_Rect src{c.src[0], c.src[1], c.src[2], c.src[3]};
            SDL_FRect dst{c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
            SDL_FPoint center{c.center[0], c.center[1]};
            SDL_SetTextureColorMod(t, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(t, c.a);
            SDL_SetTextureBlendMode(t, static_cast<SDL_BlendMode>(c.blend));
            // Runs after the modulation is set; true means the picture is already drawn and SDL's
            // own rotated copy is not needed.
            if (BlendTurned(c)) return;
            SDL_RenderCopyExF(_renderer, t, &src, &dst, c.angle, &center, SDL_FLIP_NONE);
            return;
        }
    }
}

// Ensures a layer of exactly this size. A matching one is kept with its pixels and hashes; any
// other is dropped along with them. False when the output format is not known or SDL can't make a
// target texture, and the frame is then drawn without a layer.
bool Renderer::MakeLayer(int width, int height) {
    if (_layer && _layerW == width && _layerH == height) return true;
    DropLayer();
    if (_outputFormat == 0) return false;
    // The output's own format: copying it back is a plain copy of rows, and what is blended into
    // it comes out as it would on the output.
    _layer = SDL_CreateTexture(_renderer, _outputFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!_layer) return false;
    SDL_SetTextureBlendMode(_layer, SDL_BLENDMODE_NONE);
    _layerW = width, _layerH = height;
    return true;
}

void Renderer::DropLayer() {
    if (_layer) SDL_DestroyTexture(_layer);
    _layer = nullptr;
    _layerW = _layerH = 0;
    // The hashes describe the pixels in the layer, so they go with it; keeping them would make
    // Replay take an empty layer for a filled one.
    _layerHashes.clear();
}

// Source and destination are the same rectangle because the layer lines up with the output; null
// copies all of it. The clip is left off afterwards, so what follows sets its own. The tally is
// done by hand, since this bypasses Count.
void Renderer::CopyLayer(const SDL_Rect* rect) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetTextureColorMod(_layer, 255, 255, 255);
    SDL_SetTextureAlphaMod(_layer, 255);
    SDL_SetTextureBlendMode(_layer, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(_renderer, _layer, rect, rect);
    const double px = rect ? static_cast<double>(rect->w) * rect->h : static_cast<double>(_layerW) * _layerH;
    _paths.pixels[static_cast<int>(Path::OpaqueCopy)] += px;
    ++_paths.calls[static_cast<int>(Path::OpaqueCopy)];
}

int Renderer::bakedTints() const {
    int n = 0;
    // Entries without a texture merely note that a tint was seen, and are not counted.
    for (const auto& [key, b] : _baked) n += b.texture != nullptr;
    return n;
}

// Gives a copy of the texture with the command's tint multiplied in, or null when it should be
// drawn with modulation. A tint is baked once it is drawn in two replays running: seen in replay
// 10 and again in 11, it is baked in 11. Opaque pictures never get here with a blending command,
// so they are not baked.
SDL_Texture* Renderer::BakedTint(const Command& c) {
    if (!bakeTints || !_retainsFrame || _recording || c.blend != SDL_BLENDMODE_BLEND) return nullptr;
    const uint32_t rgba = (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | c.a;
    if (rgba == 0xffffffffu) return nullptr;
    // For serials below 2^32 the upper half is the serial and the lower half the tint: serial 7
    // with tint 0xff0000ff gives 0x00000007ff0000ff.
    const uint64_t key = (c.textureSerial << 32) ^ (c.textureSerial >> 32) ^ rgba;
    Baked& b = _baked[key];
    const uint64_t seen = b.lastReplay;
    b.lastReplay = _replays;
    if (b.texture) return b.texture;
    // A tint that changes every frame (a fade) is drawn as it is: baking it would cost more.
    if (seen == 0 || seen + 1 != _replays) return nullptr;
    SDL_Texture* source = c.texture->sdl();
    const int w = c.texture->width(), h = c.texture->height();
    SDL_Texture* t = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return nullptr;
    SDL_Rect clip{};
    // Baking happens in the middle of a frame, so the clip and target in use are noted first. The
    // target may be the layer, while Replay is filling it.
    SDL_RenderGetClipRect(_renderer, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(_renderer);
    SDL_Texture* target = SDL_GetRenderTarget(_renderer);
    bool ok = SDL_SetRenderTarget(_renderer, t) == 0;
    if (ok) {
        // The tinted texels replace the empty target as they are: what the blender would have used.
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
        SDL_RenderClear(_renderer);
        SDL_SetTextureColorMod(source, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(source, c.a);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        ok = SDL_RenderCopy(_renderer, source, nullptr, nullptr) == 0;
        SDL_SetRenderTarget(_renderer, target);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    }
    // Put back whether or not baking worked, because the caller draws straight after. On failure
    // it draws with modulation, and the empty entry stays.
    SDL_RenderSetClipRect(_renderer, clipped ? &clip : nullptr);
    if (!ok) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    b.texture = t;
    return t;
}

// Replay calls this after raising _replays. A tint last drawn in replay 10 survives 11 and 12 and
// is freed in 13, since 10 + 2 < 13. With `all` everything goes, as the destructor needs before
// the SDL renderer is destroyed.
void Renderer::DropBaked(bool all) {
    for (auto it = _baked.begin(); it != _baked.end();) {
        // Kept while drawn in the last two replays: a tint skipped for a frame (a partial one that
        // did not touch it) is not made again.
        if (all || it->second.lastReplay + 2 < _replays) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = _baked.erase(it);
        } else {
            ++it;
        }
    }
}

void Renderer::BeginRecording() {
    // Leftovers of a recording that was not replayed must not end up in the new frame.
    DiscardRecording();
    _recording = true;
}

namespace {
// Whole output pixels a command may change (x0, y0, x1, y1), within its clip.
struct PixelBox {
    float x0, y0, x1, y1;
    // Shared edges count as inside, so a box contains itself.
    bool Contains(const PixelBox& o) const { return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1; }
    // A box turned inside out by clipping has no area, and callers use that as the test for
    // nothing visible.
    float Area() const { return std::max(0.0f, x1 - x0) * std::max(0.0f, y1 - y0); }
};
}  // namespace

// Sums up the recorded frame in one number so the caller can tell whether it differs from the one
// on screen. The commands stay in place for Replay. The output size is part of the hash, so the
// same scene in a resized window counts as new.
uint64_t Renderer::EndRecording() {
    _recording = false;
    Fnv h;
    for (const Command& c : _commands) {
        // Added field by field, which keeps padding and the texture pointer out of the result.
        h.Add(c.kind), h.Add(c.blend), h.Add(c.flip), h.Add(c.clipped);
        h.Add(c.r), h.Add(c.g), h.Add(c.b), h.Add(c.a), h.Add(c.textureSerial);
        h.Add(c.src), h.Add(c.dst), h.Add(c.clip);
        h.Add(c.firstVertex), h.Add(c.vertexCount), h.Add(c.firstIndex), h.Add(c.indexCount);
    }
    h.Bytes(_recXY.data(), _recXY.size() * sizeof(float));
    h.Bytes(_recUV.data(), _recUV.size() * sizeof(float));
    h.Bytes(_recColors.data(), _recColors.size() * sizeof(int));
    h.Bytes(_recIndices.data(), _recIndices.size() * sizeof(int));
    int w = outputWidth(), hh = outputHeight();
    h.Add(w), h.Add(hh);
    return h.h;
}

// Draws the recording and empties it. Each command gets a hash and a box, the unchanged start of
// the frame may be served from the layer, and then either the changed rectangles or the whole
// output are redrawn. `partial` allows the first way; it also takes a target that keeps its pixels
// and a previous frame of the same size. What was drawn is kept in _last for the next comparison.
void Renderer::Replay(bool partial) {
    _recording = false;
    _replayed = _hidden = 0;
    _paths = {};
    _logged.clear();
    ++_replays;
    // Comes after the counter is raised, because an entry's age is measured against it.
    DropBaked(false);
    const float ow = static_cast<float>(outputWidth()), oh = static_cast<float>(outputHeight());
    auto boxOf = [&](const Command& c) {
        PixelBox b{0, 0, ow, oh};
        if (c.kind == Command::Kind::Fill || c.kind == Command::Kind::Copy) {
            b = {c.dst[0], c.dst[1], c.dst[0] + c.dst[2], c.dst[1] + c.dst[3]};
        } else if (c.kind == Command::Kind::Geometry || c.kind == Command::Kind::CopyRotated) {
            // Starts inside out, so the first vertex sets all sides through min and max.
            b = {ow, oh, 0, 0};
            for (int i = 0; i < c.vertexCount; ++i) {
                float x = _recXY[2 * (c.firstVertex + i)], y = _recXY[2 * (c.firstVertex + i) + 1];
                b = {std::min(b.x0, std::floor(x)), std::min(b.y0, std::floor(y)), std::max(b.x1, std::ceil(x)),
                     std::max(b.y1, std::ceil(y))};
            }
        }
        // Cutting to the clip may turn a box inside out; its area is then 0 and the command counts
        // as invisible.
        if (c.clipped && c.kind != Command::Kind::Clear) {
            b = {std::max(b.x0, static_cast<float>(c.clip[0])), std::max(b.y0, static_cast<float>(c.clip[1])),
                 std::min(b.x1, static_cast<float>(c.clip[0] + c.clip[2])),
                 std::min(b.y1, static_cast<float>(c.clip[1] + c.clip[3]))};
        }
        return b;
    };
    // Each command's hash and box, kept for the next frame's comparison.
    std::vector<Drawn> now(_commands.size());
    for (size_t i = 0; i < _commands.size(); ++i) {
        const Command& c = _commands[i];
        Fnv h;
        h.Add(c.kind), h.Add(c.blend), h.Add(c.flip), h.Add(c.clipped);
        h.Add(c.r), h.Add(c.g), h.Add(c.b), h.Add(c.a), h.Add(c.textureSerial);
        h.Add(c.src), h.Add(c.dst), h.Add(c.clip);
        if (c.kind == Command::Kind::Geometry) {
            // Hashes the vertices themselves and not their offsets, so a mesh keeps its hash when
            // another one earlier in the frame grows or disappears.
            h.Bytes(&_recXY[2 * c.firstVertex], 2 * c.vertexCount * sizeof(float));
            h.Bytes(&_recUV[2 * c.firstVertex], 2 * c.vertexCount * sizeof(float));
            h.Bytes(&_recColors[c.firstVertex], c.vertexCount * sizeof(int));
            if (c.indexCount) h.Bytes(&_recIndices[c.firstIndex], c.indexCount * sizeof(int));
        }
        PixelBox b = boxOf(c);
        now[i] = {h.h, b.x0, b.y0, b.x1, b.y1};
    }
    const int iw = static_cast<int>(ow), ih = static_cast<int>(oh);
    // Counts the leading commands equal to last frame's: A B X D after A B C D gives 2. These are
    // the candidates for the layer.
    _unchangedPrefix = 0;
    if (_lastValid)
        while (_unchangedPrefix < static_cast<int>(std::min(now.size(), _last.size())) &&
               now[_unchangedPrefix].hash == _last[_unchangedPrefix].hash)
            ++_unchangedPrefix;
    // Draws commands [begin, end) as a whole frame would. The largest opaque rectangle drawn last
    // over what came before it hides everything earlier that lies inside it.
    auto drawRange = [&](int begin, int end) {
        // -1 means no cover; no index is below it, so nothing is skipped.
        int cover = -1;
        PixelBox coverBox{0, 0, 0, 0};
        for (int i = begin; i < end; ++i) {
            const Command& c = _commands[static_cast<size_t>(i)];
            bool opaque = c.blend == SDL_BLENDMODE_NONE && (c.kind == Command::Kind::Fill || c.kind == Command::Kind::Copy);
            if (!opaque) continue;
            PixelBox b = boxOf(c);
            // Only the pixels it fills entirely.
            b = {std::ceil(b.x0), std::ceil(b.y0), std::floor(b.x1), std::floor(b.y1)};
            // On a tie the later command wins, as it hides more of what came before. Shrinking to
            // whole pixels first keeps half-covered edges out: 10.4 to 50.6 counts as 11 to 50.
            if (b.Area() >= coverBox.Area() && b.Area() > 0) {
                cover = i;
                coverBox = b;
            }
        }
        for (int i = begin; i < end; ++i) {
            const Command& c = _commands[static_cast<size_t>(i)];
            if (i < cover && coverBox.Contains(boxOf(c))) {
                ++_hidden;
                continue;
            }
            if (i < cover && c.kind == Command::Kind::Clear) {
                // Clear only the bands around the cover.
                ++_hidden;
                // Above and below take the full width, left and right the height of the cover. On
                // a 540x960 output with a cover from y = 100 to 900 across the full width, two
                // bands of 540x100 and 540x60 remain.
                const PixelBox bands[4] = {{0, 0, ow, coverBox.y0}, {0, coverBox.y1, ow, oh},
                                           {0, coverBox.y0, coverBox.x0, coverBox.y1}, {coverBox.x1, coverBox.y0, ow, coverBox.y1}};
                SDL_RenderSetClipRect(_renderer, nullptr);
                SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
                for (const PixelBox& b : bands) {
                    if (b.Area() <= 0) continue;
                    SDL_FRect r{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
                    SDL_RenderFillRectF(_renderer, &r);
                    _paths.pixels[static_cast<int>(Path::Clear)] += static_cast<double>(r.w) * r.h;
                    ++_paths.calls[static_cast<int>(Path::Clear)];
                }
                SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
                continue;
            }
            if (!c.clipped) {
                SDL_RenderSetClipRect(_renderer, nullptr);
            } else {
                SDL_Rect r{c.clip[0], c.clip[1], c.clip[2], c.clip[3]};
                SDL_RenderSetClipRect(_renderer, &r);
            }
            _executing = i;
            Execute(c, _recXY.data(), _recUV.data(), _recColors.data(), _recIndices.data());
            ++_replayed;
        }
    };
    // The retained layer: the frame's first commands, unchanged since the last frame, drawn once
    // into a picture of the output that then stands in for all of them. Made once the same prefix
    // held for two frames running (not while everything moves), and only when those commands draw
    // more than a screenful (a lone backdrop costs what copying the layer costs).
    int layer = 0;
    if (useLayer && _retainsFrame) {
        const int prefix = _unchangedPrefix;
        // The same prefix length in two replays running suggests that the static part of the scene
        // has settled.
        const bool steady = prefix == _lastPrefix;
        _lastPrefix = prefix;
        const size_t held = _layerHashes.size();
        bool usable = _layer && _layerW == iw && _layerH == ih && held > 0 && held <= now.size();
        // The layer serves when each command it was built from is still at the start of the frame,
        // in the same order. `layer` then tells how many commands it replaces.
        for (size_t i = 0; usable && i < held; ++i) usable = now[i].hash == _layerHashes[i];
        if (usable) layer = static_cast<int>(held);
        if (steady && prefix > layer) {
            double work = 0;
            for (int i = 0; i < prefix; ++i)
                if (_commands[static_cast<size_t>(i)].kind != Command::Kind::Clear)
                    work += PixelBox{now[i].x0, now[i].y0, now[i].x1, now[i].y1}.Area();
            // On 540x960 a lone backdrop draws 518400 pixels, exactly one screenful, and builds
            // nothing; a second picture over half of it brings 777600 and does. Clears are left
            // out of the sum.
            if (work > static_cast<double>(ow) * oh && MakeLayer(iw, ih)) {
                SDL_SetRenderTarget(_renderer, _layer);
                // Fills the layer through the same routine as a full frame, so cover and clip
                // handling are the same in both.
                drawRange(0, prefix);
                SDL_SetRenderTarget(_renderer, nullptr);
                _layerHashes.clear();
                for (int i = 0; i < prefix; ++i) _layerHashes.push_back(now[i].hash);
                layer = prefix;
                ++_layerBuilds;
            }
        }
        // A layer that no longer matches is kept as a texture for reuse but forgets its contents.
        if (layer == 0) _layerHashes.clear();
    } else if (_layer) {
        DropLayer();
    }
    _layerCommands = layer;
    if (partial && _retainsFrame && _lastValid && _lastW == iw && _lastH == ih) {
        // What changed: commands of this frame not in the last one and those of the last one gone
        // now, matched by hash in order (a change of order alone redraws everything).
        std::unordered_map<uint64_t, std::vector<int>> last;
        // Filled from the end so that back() yields the earliest index. For A B A the list of A is
        // {2, 0}, and equal commands are paired in the order they were drawn.
        for (int j = static_cast<int>(_last.size()) - 1; j >= 0; --j) last[_last[j].hash].push_back(j);
        std::vector<bool> lastUsed(_last.size(), false);
        std::vector<PixelBox> dirty;
        bool ordered = true;
        int prev = -1;
        for (const Drawn& d : now) {
            auto it = last.find(d.hash);
            if (it != last.end() && !it->second.empty()) {
                int j = it->second.back();
                it->second.pop_back();
                lastUsed[j] = true;
                // The order decides what lies on top, and hashes alone would not show a swap: A B
                // C followed by A C B matches indices 0, 2, 1, and the step from 2 to 1 is caught
                // here.
                if (j < prev) ordered = false;
                prev = j;
            } else {
                dirty.push_back({d.x0, d.y0, d.x1, d.y1});
            }
        }
        // Commands that vanished leave their old place to be repaired. A sprite that moved is
        // therefore dirty twice, where it was and where it is.
        for (size_t j = 0; j < _last.size(); ++j)
            if (!lastUsed[j]) dirty.push_back({_last[j].x0, _last[j].y0, _last[j].x1, _last[j].y1});
        // Whole pixels, a pixel of margin for filtering, inside the output; overlapping ones merged.
        std::vector<PixelBox> rects;
        for (PixelBox b : dirty) {
            b = {std::max(0.0f, std::floor(b.x0) - 1), std::max(0.0f, std::floor(b.y0) - 1),
                 std::min(ow, std::ceil(b.x1) + 1), std::min(oh, std::ceil(b.y1) + 1)};
            if (b.Area() <= 0) continue;
            bool merged = true;
            // Each merge can make the box reach others it missed before, so the search starts over
            // until none touches. Boxes that merely share an edge are joined too.
            while (merged) {
                merged = false;
                for (size_t k = 0; k < rects.size(); ++k) {
                    const PixelBox& o = rects[k];
                    if (b.x0 <= o.x1 && o.x0 <= b.x1 && b.y0 <= o.y1 && o.y0 <= b.y1) {
                        b = {std::min(b.x0, o.x0), std::min(b.y0, o.y0), std::max(b.x1, o.x1), std::max(b.y1, o.y1)};
                        rects.erase(rects.begin() + static_cast<long>(k));
                        merged = true;
                        break;
                    }
                }
            }
            rects.push_back(b);
        }
        // SDL shifts the samples of a scaled copy cut by a clip: a rectangle that touches one
        // grows to take it whole, so it comes out as in a full frame.
        for (bool grew = true; grew;) {
            grew = false;
            // Commands inside the layer are skipped: they come from a finished picture and are not
            // scaled again.
            for (size_t i = static_cast<size_t>(layer); i < _commands.size() && !grew; ++i) {
                const Command& c = _commands[i];
                if (c.kind != Command::Kind::Copy) continue;
                if (c.src[2] == static_cast<int>(c.dst[2]) && c.src[3] == static_cast<int>(c.dst[3])) continue;
                const Drawn& d = now[i];
                PixelBox whole{std::max(0.0f, std::floor(d.x0)), std::max(0.0f, std::floor(d.y0)), std::min(ow, std::ceil(d.x1)),
                               std::min(oh, std::ceil(d.y1))};
                if (whole.Area() <= 0) continue;
                for (size_t k = 0; k < rects.size(); ++k) {
                    PixelBox& r = rects[k];
                    bool touches = r.x0 < whole.x1 && whole.x0 < r.x1 && r.y0 < whole.y1 && whole.y0 < r.y1;
                    if (!touches || r.Contains(whole)) continue;
                    PixelBox u{std::min(r.x0, whole.x0), std::min(r.y0, whole.y0), std::max(r.x1, whole.x1), std::max(r.y1, whole.y1)};
                    rects.erase(rects.begin() + static_cast<long>(k));
                    // Merge whatever the grown rectangle now overlaps.
                    for (size_t m = 0; m < rects.size();) {
                        const PixelBox& o = rects[m];
                        if (u.x0 <= o.x1 && o.x0 <= u.x1 && u.y0 <= o.y1 && o.y0 <= u.y1) {
                            u = {std::min(u.x0, o.x0), std::min(u.y0, o.y0), std::max(u.x1, o.x1), std::max(u.y1, o.y1)};
                            rects.erase(rects.begin() + static_cast<long>(m));
                            // The union has grown, so rectangles already passed have to be tested
                            // again.
                            m = 0;
                        } else {
                            ++m;
                        }
                    }
                    rects.push_back(u);
                    // Starts the scan over, since the larger rectangle may now cut another scaled
                    // copy. It ends because rectangles only grow and are bounded by the output.
                    grew = true;
                    break;
                }
            }
        }
        // Past half of the output, or with more than 48 rectangles, repeated passes over the
        // commands stop paying off and the full redraw below takes over. On 540x960 the limit is
        // 259200 pixels. With nothing dirty the area is 0 and the partial way ends without
        // drawing.
        double area = 0;
        for (const PixelBox& r : rects) area += r.Area();
        // Small changes: redraw only those rectangles, each with everything that touches it.
        if (ordered && rects.size() <= 48 && area < 0.5 * ow * oh) {
            for (const PixelBox& r : rects) {
                if (layer > 0) {
                    SDL_Rect part{static_cast<int>(r.x0), static_cast<int>(r.y0), static_cast<int>(r.x1 - r.x0),
                                  static_cast<int>(r.y1 - r.y0)};
                    // The layer goes down first, as it holds the bottom of the picture; the
                    // remaining commands follow in their original order.
                    CopyLayer(&part);
                    ++_replayed;
                }
                for (size_t i = static_cast<size_t>(layer); i < _commands.size(); ++i) {
                    const Command& c = _commands[i];
                    const Drawn& d = now[i];
                    PixelBox cut{std::max(r.x0, d.x0), std::max(r.y0, d.y0), std::min(r.x1, d.x1), std::min(r.y1, d.y1)};
                    // A clear reaches everywhere whatever its box, so it applies to the rectangle
                    // in full.
                    if (c.kind == Command::Kind::Clear) cut = r;
                    if (cut.Area() <= 0) continue;
                    SDL_Rect clip{static_cast<int>(r.x0), static_cast<int>(r.y0), static_cast<int>(r.x1 - r.x0),
                                  static_cast<int>(r.y1 - r.y0)};
                    if (c.clipped) {
                        int x0 = std::max(clip.x, c.clip[0]), y0 = std::max(clip.y, c.clip[1]);
                        int x1 = std::min(clip.x + clip.w, c.clip[0] + c.clip[2]), y1 = std::min(clip.y + clip.h, c.clip[1] + c.clip[3]);
                        if (x1 <= x0 || y1 <= y0) continue;
                        // The command is confined to both the rectangle and its own clip. Drawing
                        // outside the rectangle would blend a second time over pixels that are
                        // already finished.
                        clip = {x0, y0, x1 - x0, y1 - y0};
                    }
                    if (c.kind == Command::Kind::Clear) {
                        // SDL's clear ignores the clip: fill the rectangle instead.
                        SDL_RenderSetClipRect(_renderer, nullptr);
                        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
                        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
                        SDL_FRect fr{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
                        SDL_RenderFillRectF(_renderer, &fr);
                        _paths.pixels[static_cast<int>(Path::Clear)] += static_cast<double>(fr.w) * fr.h;
                        ++_paths.calls[static_cast<int>(Path::Clear)];
                        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
                    } else {
                        SDL_RenderSetClipRect(_renderer, &clip);
                        _executing = static_cast<int>(i);
                        Execute(c, _recXY.data(), _recUV.data(), _recColors.data(), _recIndices.data());
                    }
                    ++_replayed;
                }
            }
            _redrawnPixels = area;
            // Handed to Present, which sends just these parts to the screen.
            _presentRects.clear();
            for (const PixelBox& r : rects)
                _presentRects.push_back({static_cast<int>(r.x0), static_cast<int>(r.y0), static_cast<int>(r.x1 - r.x0),
                                         static_cast<int>(r.y1 - r.y0)});
            _presentPartial = true;
            _last = std::move(now);
            DiscardRecording();
            // Replaying changed SDL's clip per command; this brings it back in line with the clip
            // stack.
            ApplyClip();
            return;
        }
    }
    _redrawnPixels = static_cast<double>(ow) * oh;
    _presentPartial = false;
    _last = std::move(now);
    // From here on the target holds this whole frame, so the next replay may build on it. This is
    // noted even if the present call was not allowed to be partial.
    _lastValid = true;
    _lastW = iw, _lastH = ih;
    if (layer > 0) {
        CopyLayer(nullptr);
        ++_replayed;
    }
    // Starts after the layer's commands, so the search for a cover also looks at the remaining
    // ones alone.
    drawRange(layer, static_cast<int>(_commands.size()));
    DiscardRecording();
    ApplyClip();
}

// Ends recording too, so later calls draw at once. The vectors keep their memory, which saves
// allocating it anew each frame.
void Renderer::DiscardRecording() {
    _recording = false;
    _commands.clear();
    _recXY.clear();
    _recUV.clear();
    _recColors.clear();
    _recIndices.clear();
}

// Measures the transformed sides as vectors, so translation has no effect and a turned box gives
// its side lengths, not the size of its bounding box.
Vec2 Renderer::PixelSize(const Affine& model, Vec2 size) const {
    Affine m = _view * model;
    return {m.ApplyVector({size.x, 0}).Length(), m.ApplyVector({0, size.y}).Length()};
}

namespace {
// The style at `s` output pixels per unit: what the font is opened and laid out at.
TextStyle InPixels(const TextStyle& style, float s) {
    TextStyle px = style;
    // At least one pixel, so tiny text can still be opened. Size 24 at scale 1.5 becomes 36.
    // Outline and wrap width treat 0 as off and keep it, while any positive value stays at 1 or
    // more and can't be switched off by rounding.
    px.pixelSize = std::max(1, static_cast<int>(std::lround(style.pixelSize * s)));
    px.outlinePixels = style.outlinePixels > 0 ? std::max(1, static_cast<int>(std::lround(style.outlinePixels * s))) : 0;
    px.wrapWidth = style.wrapWidth > 0 ? std::max(1, static_cast<int>(std::lround(style.wrapWidth * s))) : 0;
    return px;
}

}  // namespace

// Square root of the area scale: rotation and mirroring leave it alone, and an uneven scale of 2
// by 3 gives about 2.45 for both directions.
float Renderer::PixelScale(const Affine& model) const {
    Affine m = _view * model;
    return std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
}

// Text is laid out at its size on the output and then described in local units again, so
// DrawSprite finds the texture at its own size and copies it unscaled. A collapsed transform draws
// nothing, which also avoids dividing by a scale near zero.
void Renderer::DrawText(std::string_view utf8, const TextStyle& style, const Affine& model, Rect box,
                        Vec2 alignment, float alpha) {
    if (utf8.empty() || alpha <= 0) return;
    float s = PixelScale(model);
    if (s < 1e-6f) return;
    const TextStyle px = InPixels(style, s);
    Texture* t = _text->Get(utf8, px);
    if (!t) return;
    float w = t->width() / s, h = t->height() / s;
    // Alignment shares out the free space: text 40 wide in a box of 100 starts at 0, 30 or 60 for
    // 0, 0.5 or 1. Text larger than the box sticks out by the same rule.
    Rect r{box.x + (box.width - w) * alignment.x, box.y + (box.height - h) * alignment.y, w, h};
    // The tint is white, so the texture's own colours show, and alpha alone fades them.
    DrawSprite(t, model, r, Color(1, 1, 1, alpha));
}

// Measures at the rounded pixel size DrawText uses and converts back, so layout and drawing agree
// at the same model and view. Empty text and a collapsed transform measure zero.
Vec2 Renderer::MeasureText(std::string_view utf8, const TextStyle& style, const Affine& model) {
    float s = PixelScale(model);
    if (s < 1e-6f || utf8.empty()) return {};
    const TextStyle px = InPixels(style, s);
    Vec2 size = _text->Measure(utf8, px);
    return size / s;
}

Vec2 Renderer::EstimateText(std::string_view utf8, const TextStyle& style, const Affine& model) {
    float s = PixelScale(model);
    if (s < 1e-6f || utf8.empty()) return {};
    // Same conversion as MeasureText, but through the cache's estimate.
    return _text->Estimate(utf8, InPixels(style, s)) / s;
}

// Nested clips can only narrow: 80 to 150 inside 0 to 100 leaves 80 to 100. Clips that do not meet
// are pushed with zero size, so each PushClip still has its PopClip.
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
    // While recording, SDL's state is left alone, because each command carries its clip and Replay
    // sets it.
    if (_recording) return;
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

// Finishes the frame: an off-screen surface needs its queued drawing flushed and nothing more, a
// partial replay on a retained window surface sends its rectangles, and the rest goes through a
// normal present.
void Renderer::Present() {
    if (_surface) {
        SDL_RenderFlush(_renderer);
        return;
    }
    // After a partial replay on the window's own surface, only the redrawn rectangles go to the
    // screen: sending the whole window each frame cost more than drawing a breathing hero.
    SDL_Window* window = _presentPartial && _retainsFrame ? SDL_RenderGetWindow(_renderer) : nullptr;
    // Cleared at once, so the rectangles of one replay are not used for a later present.
    _presentPartial = false;
    if (!window) {
        SDL_RenderPresent(_renderer);
        return;
    }
    // Queued drawing has to reach the window surface before parts of it are sent. With no
    // rectangles nothing changed, and the screen is left as it is.
    SDL_RenderFlush(_renderer);
    if (_presentRects.empty()) return;
    std::vector<SDL_Rect> rects;
    rects.reserve(_presentRects.size());
    for (const auto& r : _presentRects) rects.push_back({r[0], r[1], r[2], r[3]});
    // If SDL refuses the partial update, a full present takes its place.
    if (SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size())) != 0) SDL_RenderPresent(_renderer);
}

// Returns tightly packed RGBA rows from the top, or an image of width 0 on failure, which is what
// SavePng tests.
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
    // Restores the clip removed for the read, after a failed one as well.
    ApplyClip();
    return img;
}

bool Renderer::SavePng(const std::string& path) {
    PixelImage img = ReadPixels();
    if (img.width == 0) return false;
    // The surface borrows the pixels of `img` without copying, so `img` has to outlive it; freeing
    // the surface leaves them alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.rgba.data(), img.width, img.height, 32, img.width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    int rc = ImageLibrary::SavePng(s, path);
    SDL_FreeSurface(s);
    if (rc != 0) {
        Log::Error("render: cannot write '" + path + "': " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace lf
