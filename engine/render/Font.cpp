/*
 * Turns UTF-8 text and a style into a texture, and reports how large that texture would be. Get
 * and Measure choose a font through FontFor, which opens it by path and size through Open, and
 * both look in _entries under the same StyleKey. Estimate goes through Probe instead, with its own
 * fonts at one reference size. Fonts stay open until the destructor, while EndFrame drops textures
 * that have been idle, so a pointer from Get holds only as long as its entry. EndFrame also
 * advances the frame counter that Get stamps on the entries.
 */
#include "engine/render/Font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"

namespace lf {

namespace {
// Clamping comes before the 8-bit cast, so 1.2 gives 255 instead of wrapping. Rounding is to
// nearest: 0.5 becomes 127.5 and then 128.
SDL_Color ToSdl(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// `font` is the path the text is really set in, not style.font, so a style that names the default
// file shares pictures with one that names none. Colours go in as eight raw bytes, so float
// colours that round alike share an entry too. The text comes last, where a '|' inside it cannot
// be taken for the end of a field.
std::string StyleKey(std::string_view text, const TextStyle& s, const std::string& font) {
    SDL_Color c = ToSdl(s.color), o = ToSdl(s.outlineColor);
    std::string key = font;
    key += '|' + std::to_string(s.pixelSize) + '|' + std::to_string(s.outlinePixels) + '|' +
           std::to_string(s.wrapWidth) + '|';
    for (Uint8 v : {c.r, c.g, c.b, c.a, o.r, o.g, o.b, o.a}) key += static_cast<char>(v);
    key += '|';
    key += text;
    return key;
}

// Next code point of UTF-8 text; bad bytes read as U+FFFD.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
    // The caller guarantees i < s.size(). At least one byte is consumed on each call, so a loop
    // over bad text still ends.
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    // The lead byte tells how many bytes follow: 0xE2 gives 2, while a stray continuation byte
    // such as 0x85 gives -1.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // The mask strips the length bits of the lead byte. For E2 82 AC: 0xE2 & 0x0F is 2, then (2 <<
    // 6) | 0x02 is 0x82, then (0x82 << 6) | 0x2C is 0x20AC, the euro sign.
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size()) return 0xFFFD;
        unsigned char n = static_cast<unsigned char>(s[i]);
        // The offending byte is not consumed, so the next call starts on it and a valid character
        // after a cut-off one is kept.
        if ((n & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (n & 0x3F);
        ++i;
    }
    return cp;
}

// The font to fall back to when `font` (at `path`) lacks one of the text's glyphs; "" when it
// has them all or no other default font is readable.
std::string FallbackFontPath(std::string_view utf8, TTF_Font* font, const std::string& path) {
    for (size_t i = 0; i < utf8.size();) {
        uint32_t cp = NextCodePoint(utf8, i);
        // Control characters such as '\n' and bad bytes do not count as missing glyphs. The first
        // real gap decides; the font returned for it is not itself tested for the glyph.
        if (cp >= 0x20 && cp != 0xFFFD && !TTF_GlyphIsProvided32(font, cp)) {
            for (const auto& p : TextCache::DefaultFontPaths())
                if (p != path && access(p.c_str(), R_OK) == 0) return p;
            return {};
        }
    }
    return {};
}
}  // namespace

const std::vector<std::string>& TextCache::DefaultFontPaths() {
    static const std::vector<std::string> paths = {
        "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    return paths;
}

std::string TextCache::DefaultFontPath() {
    // Looked up once: fonts come with packages and do not appear while the game runs.
    static const std::string path = [] {
        for (const auto& p : DefaultFontPaths())
            if (access(p.c_str(), R_OK) == 0) return p;
        return std::string();
    }();
    return path;
}

TextCache::TextCache(SDL_Renderer* renderer) : _renderer(renderer) {
    if (!TTF_WasInit() && TTF_Init() != 0) Log::Error(std::string("text: TTF_Init failed: ") + TTF_GetError());
}

TextCache::~TextCache() {
    _entries.clear();
    // Either map can hold null for a file that failed to open, hence the checks.
    for (auto& [key, font] : _fonts)
        if (font) TTF_CloseFont(font);
    for (auto& [key, font] : _probes)
        if (font) TTF_CloseFont(font);
}

TTF_Font* TextCache::Open(const std::string& path, int pixelSize) {
    std::string key = path + "#" + std::to_string(pixelSize);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) Log::Warning("text: cannot open font '" + path + "': " + TTF_GetError());
    // Failures are stored as null as well, so a bad path is tried and logged once per size, not on
    // every call.
    _fonts[key] = font;
    return font;
}

// `path` receives the file of the font returned, which the callers need for StyleKey. A font named
// by the style is kept even when it lacks glyphs; only the default one is swapped.
TTF_Font* TextCache::FontFor(std::string_view utf8, const TextStyle& style, std::string& path) {
    int size = std::clamp(style.pixelSize, 1, 1024);
    path = style.font.empty() ? DefaultFontPath() : style.font;
    if (path.empty()) return nullptr;
    TTF_Font* font = Open(path, size);
    if (!font) return nullptr;
    // The game font lacks many scripts: fall back to DejaVu when a glyph is missing.
    if (style.font.empty()) {
        const std::string fallback = FallbackFontPath(utf8, font, path);
        if (!fallback.empty())
            if (TTF_Font* f = Open(fallback, size)) {
                font = f;
                path = fallback;
            }
    }
    return font;
}

Texture* TextCache::Get(std::string_view utf8, const TextStyle& style) {
    if (utf8.empty() || !_renderer) return nullptr;
    std::string path;
    TTF_Font* font = FontFor(utf8, style, path);
    if (!font) return nullptr;
    std::string key = StyleKey(utf8, style, path);
    if (auto it = _entries.find(key); it != _entries.end()) {
        // The stamp keeps a text that is still being drawn out of EndFrame's sweep.
        it->second.lastUsed = _frame;
        return it->second.texture.get();
    }

    std::string text(utf8);
    // The plain call renders a single line, so text with a newline takes the wrapping call even
    // without a width; a width of 0 there breaks at newlines only.
    bool wrapped = style.wrapWidth > 0 || text.find('\n') != std::string::npos;
    auto render = [&](SDL_Color color) -> SDL_Surface* {
        return wrapped ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color,
                                                        static_cast<Uint32>(std::max(0, style.wrapWidth)))
                       : TTF_RenderUTF8_Blended(font, text.c_str(), color);
    };
    SDL_Surface* fill = render(ToSdl(style.color));
    if (!fill) return nullptr;
    SDL_Surface* result = fill;
    if (style.outlinePixels > 0) {
        int outline = std::min(style.outlinePixels, 64);
        // The outline is a setting of the font, which is shared by every style with this file and
        // size. It must return to 0 before anyone else renders or measures with it.
        TTF_SetFontOutline(font, outline);
        SDL_Surface* back = render(ToSdl(style.outlineColor));
        TTF_SetFontOutline(font, 0);
        if (back) {
            // The outlined picture is larger by `outline` on each side, so with an outline of 2
            // the fill goes at (2, 2) to sit centred. If the outlined picture cannot be rendered,
            // the fill is used alone.
            SDL_Rect at{outline, outline, fill->w, fill->h};
            SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(fill, nullptr, back, &at);
            SDL_FreeSurface(fill);
            result = back;
        }
    }
    SDL_Texture* sdlTexture = Texture::FromSurface(_renderer, result);
    int w = result->w, h = result->h;
    SDL_FreeSurface(result);
    if (!sdlTexture) return nullptr;
    SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sdlTexture, SDL_ScaleModeLinear);
    // The entry is made only once the texture exists, so a failed render leaves nothing in the
    // cache and the next Get tries again.
    Entry& e = _entries[key];
    e.texture = std::make_unique<Texture>(sdlTexture, w, h);
    e.lastUsed = _frame;
    return e.texture.get();
}

Vec2 TextCache::Measure(std::string_view utf8, const TextStyle& style) {
    if (utf8.empty() || !_renderer) return {};
    const bool wrapped = style.wrapWidth > 0 || utf8.find('\n') != std::string_view::npos;
    std::string path;
    TTF_Font* font = wrapped ? nullptr : FontFor(utf8, style, path);
    // A picture already in the cache gives its own size through Get below, which also marks it as
    // used. Wrapped text has a null font here and goes the same way, so measuring it rasterises
    // and caches it.
    if (font && _entries.find(StyleKey(utf8, style, path)) == _entries.end()) {
        // SDL_ttf sizes a rendered line exactly so; the outline's picture is the one kept, so an
        // outlined line is sized with the outline alone (each outline change reloads the glyphs).
        const std::string text(utf8);
        const int outline = std::min(style.outlinePixels, 64);
        if (outline > 0) TTF_SetFontOutline(font, outline);
        int w = 0, h = 0;
        const bool sized = TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 && w > 0;
        if (outline > 0) TTF_SetFontOutline(font, 0);
        if (sized) return Vec2(static_cast<float>(w), static_cast<float>(h));
    }
    Texture* t = Get(utf8, style);
    return t ? Vec2(static_cast<float>(t->width()), static_cast<float>(t->height())) : Vec2{};
}

namespace {
// The probe's size: large enough that rounding barely shows in the scaled widths.
constexpr int kProbePixels = 64;
}  // namespace

TTF_Font* TextCache::Probe(const std::string& path) {
    // The path alone is the key because probes have one size. Null is remembered here too.
    if (auto it = _probes.find(path); it != _probes.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), kProbePixels);
    // Unhinted glyphs load without running the font's hinting program, the bulk of a glyph's cost.
    if (font) TTF_SetFontHinting(font, TTF_HINTING_NONE);
    _probes[path] = font;
    return font;
}

Vec2 TextCache::Estimate(std::string_view utf8, const TextStyle& style) {
    if (utf8.empty() || style.wrapWidth > 0 || utf8.find('\n') != std::string_view::npos) return {};
    std::string path = style.font.empty() ? DefaultFontPath() : style.font;
    if (path.empty()) return {};
    TTF_Font* font = Probe(path);
    if (!font) return {};
    // The same fallback as FontFor: DejaVu where the game font lacks a glyph.
    if (style.font.empty()) {
        const std::string fallback = FallbackFontPath(utf8, font, path);
        if (!fallback.empty())
            if (TTF_Font* f = Probe(fallback)) font = f;
    }
    const std::string text(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0 || w <= 0) return {};
    const float scale = static_cast<float>(std::clamp(style.pixelSize, 1, 1024)) / kProbePixels;
    return Vec2(static_cast<float>(w) * scale, static_cast<float>(h) * scale);
}

void TextCache::EndFrame(int maxIdleFrames) {
    ++_frame;
    // Sweeping on every 30th frame spares a walk over all entries each time. With the default 120,
    // a text last used in frame 100 is still kept at 210 (110 idle) and goes at 240 (140 idle).
    if (_frame % 30 != 0) return;
    std::erase_if(_entries, [&](const auto& kv) { return _frame - kv.second.lastUsed > uint64_t(maxIdleFrames); });
}

}  // namespace lf
