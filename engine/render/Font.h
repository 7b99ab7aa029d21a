#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"

struct SDL_Renderer;
typedef struct _TTF_Font TTF_Font;

namespace lf {

class Texture;

// How a piece of text is rasterised. Sizes are output pixels.
struct TextStyle {
    std::string font;  // font file; empty: the game font (Quicksand Bold, else DejaVu Sans Bold)
    int pixelSize = 32;
    Color color = Color::White();
    int outlinePixels = 0;  // 0: no outline
    Color outlineColor = Color::Black();
    int wrapWidth = 0;  // > 0: wrap lines at this many pixels
    bool operator==(const TextStyle&) const = default;
};

// Fonts opened by file and size, and rasterised text cached by content and
// style. Text not drawn for a while is dropped, so counting labels do not
// fill memory. Owned by the renderer.
class TextCache {
public:
    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();

    // Null for empty text or when no font can be opened.
    Texture* Get(std::string_view utf8, const TextStyle& style);
    // Pixel size the text would have; {0,0} for empty text. A single line not yet drawn is
    // measured by the font alone (the size Get's picture would have), nothing rasterised:
    // a best fit tries several sizes and draws only the one it keeps.
    Vec2 Measure(std::string_view utf8, const TextStyle& style);
    // A quick guess at Measure's width and height for a single line, leaving the outline out:
    // the font's unhinted widths at one reference size, scaled to the style's. Within a few per
    // cent of the real size; for choosing which sizes to measure (a best fit measures a guessed
    // size and its neighbour). {0,0} for empty, wrapped or several lines, or without a font.
    Vec2 Estimate(std::string_view utf8, const TextStyle& style);
    // Drops entries unused for `maxIdleFrames` frames. Called once per frame.
    void EndFrame(int maxIdleFrames = 120);
    size_t Count() const { return _entries.size(); }

    // The font files used when a style names none: first found wins.
    static const std::vector<std::string>& DefaultFontPaths();
    static std::string DefaultFontPath();

private:
    TTF_Font* Open(const std::string& path, int pixelSize);
    // The font the text is set in at the style's size (the fallback when the game font lacks a glyph).
    TTF_Font* FontFor(std::string_view utf8, const TextStyle& style, std::string& path);
    struct Entry {
        std::unique_ptr<Texture> texture;
        uint64_t lastUsed = 0;
    };
    // The unhinted reference-size font of a file, for Estimate (its glyph widths stay cached).
    TTF_Font* Probe(const std::string& path);
    SDL_Renderer* _renderer;
    std::unordered_map<std::string, TTF_Font*> _fonts;
    std::unordered_map<std::string, TTF_Font*> _probes;
    std::unordered_map<std::string, Entry> _entries;
    uint64_t _frame = 0;
};

}  // namespace lf
