// Skeleton sheets: every animation of every skeleton as a row of frames, and every
// skin of a skeleton in its first animation. The pose is evaluated here from the
// documented file format (docs/skeleton-format.md), so a sheet also shows what
// the file says independently of the game's runtime.

#include "tools/contactsheet/Sheet.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cs {
namespace {

using nlohmann::json;

// Affine map for column vectors. In A * B, B is applied first, which is why a bone's world matrix
// is its parent's world matrix times its own local one. A parent with scale 2 and tx 10 puts a
// child at x = 3 at 2 * 3 + 10 = 16.
struct Aff {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx; y' = b x + d y + ty
    Aff operator*(const Aff& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, a * o.tx + c * o.ty + tx,
                b * o.tx + d * o.ty + ty};
    }
    // Scales first, then rotates, then moves. Positive angles turn x towards y, so 90 degrees with
    // sx = 2 takes (1, 0) to (0, 2) before the move.
    static Aff Make(double x, double y, double rotDeg, double sx, double sy) {
        double r = rotDeg * M_PI / 180.0, cs = std::cos(r), sn = std::sin(r);
        return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
    }
};

// Components run from 0 to 1. The default, opaque white, leaves a colour unchanged when multiplied
// in.
struct Rgba {
    double r = 1, g = 1, b = 1, a = 1;
};

// Reads #RRGGBB or #RRGGBBAA. Text that is too short or lacks the # gives opaque white, and
// without alpha digits alpha stays 1. "#ff800080" gives 1, 0.5, 0, 0.5, rounded.
Rgba ParseColor(const std::string& s) {
    Rgba c;
    if (s.size() < 7 || s[0] != '#') return c;
    auto h = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0; };
    c.r = h(1), c.g = h(3), c.b = h(5);
    if (s.size() >= 9) c.a = h(7);
    return c;
}

double Bezier(const json& curve, double t) {
    // Solve x(u) = t for u, then return y(u) (control points in 0..1, CSS style).
    double x1 = curve[0], y1 = curve[1], x2 = curve[2], y2 = curve[3];
    // The curve's ends are fixed at (0,0) and (1,1), so the first term drops out and the last is
    // plain u cubed.
    auto bx = [&](double u) { return 3 * (1 - u) * (1 - u) * u * x1 + 3 * (1 - u) * u * u * x2 + u * u * u; };
    auto by = [&](double u) { return 3 * (1 - u) * (1 - u) * u * y1 + 3 * (1 - u) * u * u * y2 + u * u * u; };
    // Bisection needs x(u) to rise steadily, which holds while x1 and x2 stay within 0..1. Thirty
    // halvings narrow u to about 1e-9.
    double lo = 0, hi = 1;
    for (int i = 0; i < 30; ++i) {
        double mid = (lo + hi) / 2;
        (bx(mid) < t ? lo : hi) = mid;
    }
    return by((lo + hi) / 2);
}

// Value of a keyed channel at time t: returns the interpolation factor between keys i and i+1.
template <typename F>
void Sample(const json& keys, double t, F&& apply) {
    // With no keys apply is not called, so the caller keeps its setup value.
    if (keys.empty()) return;
    // Up to the first key its value is held. Passing the same key twice with factor 0 lets the
    // callbacks interpolate without a special case.
    if (t <= keys[0].value("time", 0.0)) return apply(keys[0], keys[0], 0.0);
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        double t0 = keys[i].value("time", 0.0), t1 = keys[i + 1].value("time", 0.0);
        // The span is half open, so a key takes over exactly at its own time. Two keys at the same
        // time form an empty span that is stepped over, which gives a sudden jump. Keys must be in
        // rising time order.
        if (t >= t0 && t < t1) {
            double u = t1 > t0 ? (t - t0) / (t1 - t0) : 0;
            if (keys[i].contains("curve")) {
                // The curve belongs to the key that starts the span. "stepped" holds that key
                // until the next one, four numbers bend the timing, and other values leave it
                // linear.
                const json& c = keys[i]["curve"];
                if (c.is_string() && c == "stepped") u = 0;
                else if (c.is_array() && c.size() == 4) u = Bezier(c, u);
            }
            return apply(keys[i], keys[i + 1], u);
        }
    }
    apply(keys.back(), keys.back(), 0.0);
}

// boneIndex maps a bone's name to its position in doc["bones"], and Pose uses it to find parents
// and slot bones. RenderSkeletons must fill it before the first Pose call.
struct Fig {
    json doc;
    std::vector<std::string> boneNames;
    std::map<std::string, int> boneIndex;
};

// One visible attachment, ready for Painter::Draw. The image path is relative to the asset
// directory, sizes are in world units, and tint already combines the slot and attachment colours.
struct Drawn {
    std::string image;
    Aff m;       // maps the unit square centred at 0 (scaled to w,h) into world
    double w, h;
    Rgba tint;
};

// Computes world matrices for the bones, then walks the slots to choose each one's attachment and
// colour. The result keeps slot order, which is the order of painting. A null anim gives the setup
// pose.
std::vector<Drawn> Pose(const Fig& f, const json* anim, double t, const json& skin) {
    const json& bones = f.doc["bones"];
    std::vector<Aff> world(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        const json& b = bones[i];
        std::string name = b["name"];
        double x = b.value("x", 0.0), y = b.value("y", 0.0), r = b.value("rotation", 0.0);
        double sx = b.value("scaleX", 1.0), sy = b.value("scaleY", 1.0);
        if (anim && anim->contains("bones") && (*anim)["bones"].contains(name)) {
            const json& tl = (*anim)["bones"][name];
            if (tl.contains("rotate"))
                Sample(tl["rotate"], t, [&](const json& a, const json& b2, double u) {
                    // Keys are offsets in degrees from the setup angle. They are interpolated as
                    // plain numbers, not along the shorter way round: halfway from 350 to 10 is
                    // 180.
                    r += a.value("value", 0.0) + (b2.value("value", 0.0) - a.value("value", 0.0)) * u;
                });
            if (tl.contains("translate"))
                Sample(tl["translate"], t, [&](const json& a, const json& b2, double u) {
                    x += a.value("x", 0.0) + (b2.value("x", 0.0) - a.value("x", 0.0)) * u;
                    y += a.value("y", 0.0) + (b2.value("y", 0.0) - a.value("y", 0.0)) * u;
                });
            if (tl.contains("scale"))
                Sample(tl["scale"], t, [&](const json& a, const json& b2, double u) {
                    // Scale keys multiply the setup scale, unlike the offsets above, so a missing
                    // axis counts as 1. Setup 2 with keys 1 and 1.5 gives 2 * 1.25 = 2.5 halfway.
                    sx *= a.value("x", 1.0) + (b2.value("x", 1.0) - a.value("x", 1.0)) * u;
                    sy *= a.value("y", 1.0) + (b2.value("y", 1.0) - a.value("y", 1.0)) * u;
                });
        }
        Aff local = Aff::Make(x, y, r, sx, sy);
        // The parent's matrix is read from this same pass, so a parent must be listed before its
        // children.
        if (b.contains("parent")) world[i] = world[static_cast<size_t>(f.boneIndex.at(b["parent"]))] * local;
        else world[i] = local;
    }
    std::vector<Drawn> out;
    // value returns a copy, which this reference keeps alive to the end of the function. The
    // pointer a below may point into it.
    const json& defaults = f.doc["skins"].value("default", json::object());
    for (const json& s : f.doc["slots"]) {
        std::string sname = s["name"];
        json att = s.contains("attachment") ? s["attachment"] : json();
        Rgba color = ParseColor(s.value("color", std::string("#ffffffff")));
        if (anim && anim->contains("slots") && (*anim)["slots"].contains(sname)) {
            const json& tl = (*anim)["slots"][sname];
            if (tl.contains("attachment")) {
                const json& keys = tl["attachment"];
                json cur = att;
                // Attachments switch and do not blend: the last key at or before t wins. With keys
                // at 0, 0.2 and 0.4, t = 0.3 shows the second. Before the first key, that key's
                // name is used rather than the setup attachment.
                if (!keys.empty() && t >= keys[0].value("time", 0.0)) {
                    for (const json& k : keys)
                        if (t >= k.value("time", 0.0)) cur = k["name"];
                } else if (!keys.empty()) {
                    cur = keys[0]["name"];
                }
                att = cur;
            }
            if (tl.contains("color"))
                Sample(tl["color"], t, [&](const json& a, const json& b2, double u) {
                    Rgba ca = ParseColor(a.value("color", std::string("#ffffffff")));
                    Rgba cb = ParseColor(b2.value("color", std::string("#ffffffff")));
                    // An animated colour replaces the slot's setup colour; it is not multiplied
                    // with it.
                    color = {ca.r + (cb.r - ca.r) * u, ca.g + (cb.g - ca.g) * u, ca.b + (cb.b - ca.b) * u, ca.a + (cb.a - ca.a) * u};
                });
        }
        // A null attachment, from the setup or from a key, hides the slot.
        if (!att.is_string()) continue;
        std::string an = att;
        const json* a = nullptr;
        // The lookup falls back slot by slot, so a skin that holds just a weapon still shows the
        // rest of the figure from the default skin.
        if (skin.contains(sname) && skin[sname].contains(an)) a = &skin[sname][an];
        else if (defaults.contains(sname) && defaults[sname].contains(an)) a = &defaults[sname][an];
        if (!a) continue;
        // The attachment's own offset is applied first, then the bone carries it into the world.
        Aff m = world[static_cast<size_t>(f.boneIndex.at(s["bone"]))] *
                Aff::Make(a->value("x", 0.0), a->value("y", 0.0), a->value("rotation", 0.0), a->value("scaleX", 1.0), a->value("scaleY", 1.0));
        Rgba ac = ParseColor(a->value("color", std::string("#ffffffff")));
        color = {color.r * ac.r, color.g * ac.g, color.b * ac.b, color.a * ac.a};
        out.push_back({(*a)["image"], m, (*a)["width"], (*a)["height"], color});
    }
    return out;
}

// Draws attachments in software, walking the target pixels and mapping each back into the picture.
// It owns the rasterised pictures in _cache and frees them when it is destroyed.
class Painter {
public:
    explicit Painter(const std::string& assets) : _assets(assets) {}
    ~Painter() {
        // Failed loads are stored as null, which SDL_FreeSurface accepts.
        for (auto& [k, s] : _cache) SDL_FreeSurface(s);
    }
    // Draws one attachment: world -> pixel by scale k (pixels per unit) and origin (ox, oy) = pixel of world 0,0.
    void Draw(SDL_Surface* dst, const SDL_Rect& clip, const Drawn& d, double k, double ox, double oy, int* missing) {
        // Pixel size the picture is rasterised at: its on-screen size.
        double sxw = std::hypot(d.m.a, d.m.b) * d.w * k, syw = std::hypot(d.m.c, d.m.d) * d.h * k;
        // hypot measures a matrix column, so rotation does not change the size. Column (0, 2),
        // width 0.5 and k = 100 give 100 pixels. The size is rounded up and is at least 2.
        int pw = std::max(2, static_cast<int>(std::ceil(sxw))), ph = std::max(2, static_cast<int>(std::ceil(syw)));
        // The size is part of the key, so a changed scale gets its own sharp raster while a turned
        // part reuses the existing one.
        std::string key = d.image + "@" + std::to_string(pw) + "x" + std::to_string(ph);
        SDL_Surface* src = nullptr;
        auto it = _cache.find(key);
        if (it == _cache.end()) {
            src = LoadSvg(_assets + "/" + d.image, pw, ph);
            // The null is cached below, so a picture that cannot be loaded is counted once per
            // size, not once per frame.
            if (!src) ++*missing;
            _cache[key] = src;
        } else {
            src = it->second;
        }
        if (!src) return;
        // Screen transform: world (x, y up) -> pixel (x right, y down).
        Aff screen{k, 0, 0, -k, ox, oy};
        Aff toLocal = screen * d.m;  // local units (image centred) -> pixels
        // Inverse for sampling.
        double det = toLocal.a * toLocal.d - toLocal.b * toLocal.c;
        // A part scaled to nothing on one axis has no inverse and no area to paint.
        if (std::fabs(det) < 1e-12) return;
        double ia = toLocal.d / det, ib = -toLocal.b / det, ic = -toLocal.c / det, id = toLocal.a / det;
        // The mapped corners give a bounding box, which limits the pixels to be tested. A turned
        // part fills just some of that box, and the range check in the loop drops the rest.
        double corners[4][2] = {{-d.w / 2, -d.h / 2}, {d.w / 2, -d.h / 2}, {d.w / 2, d.h / 2}, {-d.w / 2, d.h / 2}};
        double minx = 1e9, miny = 1e9, maxx = -1e9, maxy = -1e9;
        for (auto& c : corners) {
            double px = toLocal.a * c[0] + toLocal.c * c[1] + toLocal.tx, py = toLocal.b * c[0] + toLocal.d * c[1] + toLocal.ty;
            minx = std::min(minx, px), maxx = std::max(maxx, px), miny = std::min(miny, py), maxy = std::max(maxy, py);
        }
        // Clipping keeps a large part out of the neighbouring cells. It is also what bounds the
        // direct pixel writes, so clip must lie inside dst. The + 1 takes in the partly covered
        // last column and row.
        int x0 = std::max(clip.x, static_cast<int>(minx)), x1 = std::min(clip.x + clip.w, static_cast<int>(maxx) + 1);
        int y0 = std::max(clip.y, static_cast<int>(miny)), y1 = std::min(clip.y + clip.h, static_cast<int>(maxy) + 1);
        auto* dp = static_cast<uint8_t*>(dst->pixels);
        auto* sp = static_cast<uint8_t*>(src->pixels);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // Samples at the pixel's centre. The translation is removed here, so the inverse
                // needs just the four matrix terms.
                double dx = x + 0.5 - toLocal.tx, dy = y + 0.5 - toLocal.ty;
                double lx = ia * dx + ic * dy, ly = ib * dx + id * dy;  // local units, y up
                // Image rows run downwards while local y runs up, hence the flip: ly = h / 2 is
                // row 0. The picture's centre, (0, 0), lands at half its width and height.
                double u = (lx / d.w + 0.5) * src->w, v = (0.5 - ly / d.h) * src->h;
                int su = static_cast<int>(u), sv = static_cast<int>(v);
                // u and v are tested before truncation because -0.3 would become column 0 and
                // smear the edge outwards.
                if (u < 0 || v < 0 || su >= src->w || sv >= src->h) continue;
                uint8_t* s = sp + sv * src->pitch + su * 4;
                double a = s[3] / 255.0 * d.tint.a;
                if (a <= 0) continue;
                uint8_t* p = dp + y * dst->pitch + x * 4;
                // Ordinary "over" blending with colour not premultiplied by alpha. Old 200, new
                // 100 and a = 0.5 give 150 with a white tint.
                p[0] = static_cast<uint8_t>(p[0] * (1 - a) + s[0] * d.tint.r * a);
                p[1] = static_cast<uint8_t>(p[1] * (1 - a) + s[1] * d.tint.g * a);
                p[2] = static_cast<uint8_t>(p[2] * (1 - a) + s[2] * d.tint.b * a);
                p[3] = 255;
            }
    }

private:
    std::string _assets;
    std::map<std::string, SDL_Surface*> _cache;
};

// Does nothing without a font, so sheets are still drawn on a machine that lacks it.
void Label(SDL_Surface* dst, TTF_Font* font, const std::string& text, int x, int y, SDL_Color c) {
    if (!font || text.empty()) return;
    SDL_Surface* t = TTF_RenderUTF8_Blended(font, text.c_str(), c);
    if (!t) return;
    SDL_Rect r{x, y, t->w, t->h};
    SDL_BlitSurface(t, nullptr, dst, &r);
    SDL_FreeSurface(t);
}

// Draws the border as four bars inside r, so it does not spill into the gap between cells. The low
// byte of rgba is ignored and the border is opaque.
void Frame(SDL_Surface* s, const SDL_Rect& r, uint32_t rgba, int w) {
    Uint32 c = SDL_MapRGBA(s->format, rgba >> 24, (rgba >> 16) & 255, (rgba >> 8) & 255, 255);
    SDL_Rect a{r.x, r.y, r.w, w}, b{r.x, r.y + r.h - w, r.w, w}, l{r.x, r.y, w, r.h}, rr{r.x + r.w - w, r.y, w, r.h};
    SDL_FillRect(s, &a, c), SDL_FillRect(s, &b, c), SDL_FillRect(s, &l, c), SDL_FillRect(s, &rr, c);
}

}  // namespace

// Writes an animation sheet per skeleton, and a skin sheet when it has more than one skin. Both
// use one scale and origin taken from the setup pose, so sizes can be compared between cells. A
// skeleton that cannot be parsed is counted and skipped, and the result is then 1.
int RenderSkeletons(const Options& opt) {
    if (TTF_Init() != 0) std::fprintf(stderr, "contactsheet: no fonts (%s); sheets have no labels\n", TTF_GetError());
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 13);
    Painter painter(opt.assets);
    int failures = 0;
    std::vector<std::filesystem::path> files;
    for (auto& e : std::filesystem::directory_iterator(opt.assets + "/skeletons"))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // Directory order is unspecified; sorting keeps the output order the same between runs.
    std::sort(files.begin(), files.end());
    for (auto& path : files) {
        std::string name = path.stem().string();
        if (!opt.filter.empty() && name != opt.filter) continue;
        Fig f;
        try {
            std::ifstream in(path);
            in >> f.doc;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "contactsheet: %s: %s\n", path.string().c_str(), e.what());
            ++failures;
            continue;
        }
        for (size_t i = 0; i < f.doc["bones"].size(); ++i) f.boneIndex[f.doc["bones"][i]["name"]] = static_cast<int>(i);
        const json& skins = f.doc["skins"];
        std::string firstAnim;
        std::vector<std::string> anims;
        // Json objects iterate in key order here, so the "first" animation is the alphabetically
        // first, not the first in the file.
        for (auto& [k, v] : f.doc["animations"].items()) anims.push_back(k);
        // Both sheets need an animation; the skin sheet takes anims.front().
        if (anims.empty()) continue;
        // Scale: fit the setup pose's height (plus margin) into the cell.
        double minx = 1e9, maxx = -1e9, miny = 1e9, maxy = -1e9;
        // Bounds of the setup pose (attachment boxes), so every row shares one scale.
        for (const Drawn& dr : Pose(f, nullptr, 0.0, skins.value("default", json::object()))) {
            // Half the diagonal of the scaled box, which covers it at any rotation: a 3 x 4 box
            // gives 2.5.
            double r = 0.5 * std::hypot(dr.w * std::hypot(dr.m.a, dr.m.b), dr.h * std::hypot(dr.m.c, dr.m.d));
            minx = std::min(minx, dr.m.tx - r), maxx = std::max(maxx, dr.m.tx + r);
            miny = std::min(miny, dr.m.ty - r), maxy = std::max(maxy, dr.m.ty + r);
        }
        // The factor 1.35 leaves room for movement beyond the setup pose. The floor of 0.3 also
        // covers a figure with nothing to draw, where the untouched bounds make both differences
        // negative.
        double span = std::max({maxx - minx, maxy - miny, 0.3}) * 1.35;
        const int cell = opt.cell;
        double k = cell / span;
        // The pixel of the world origin inside a cell, chosen to centre the bounds. The sign
        // differs for y because pixels count downwards: with y from 0 to 2, k = 50 and a cell of
        // 150, the ground is at 75 + 50 = 125.
        double ox = cell / 2.0 - (minx + maxx) / 2 * k, oy = cell / 2.0 + (miny + maxy) / 2 * k;
        // The look of the animation sheet: the default skin, or the combination asked for.
        json look = skins.value("default", json::object());
        if (!opt.skin.empty()) {
            // Starts empty, since Pose already falls back to the default skin. Parts are merged in
            // the order given, so for "A,B" an attachment in B replaces the one of the same slot
            // and name in A. Unknown names are passed over.
            look = json::object();
            size_t start = 0;
            while (start <= opt.skin.size()) {
                size_t comma = opt.skin.find(',', start);
                std::string part = opt.skin.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                if (skins.contains(part))
                    for (auto& [slot, atts] : skins[part].items())
                        for (auto& [an, a] : atts.items()) look[slot][an] = a;
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        }
        const int labelW = 130;
        int frames = opt.frames;
        // Animation sheet
        {
            // The extra column is for the hit frame. With 8 frames and a cell of 150 the width is
            // 130 + 9 * 154 + 4 = 1520.
            int W = labelW + (frames + 1) * (cell + 4) + 4, Hh = static_cast<int>(anims.size()) * (cell + 4) + 4;
            SDL_Surface* sheet = NewCanvas(W, Hh, 0x3a4048ff);
            int missing = 0;
            for (size_t ai = 0; ai < anims.size(); ++ai) {
                const json& an = f.doc["animations"][anims[ai]];
                double d = an.value("duration", 1.0);
                // Negative means that no such event exists, as 0 is a valid hit time. If there are
                // several, the last one listed is kept.
                double hit = -1;
                if (an.contains("events"))
                    for (const json& e : an["events"])
                        if (e.value("name", "") == "OnBullet") hit = e.value("time", 0.0);
                int y = 4 + static_cast<int>(ai) * (cell + 4);
                Label(sheet, font, anims[ai], 6, y + 6, {255, 255, 255, 255});
                Label(sheet, font, std::to_string(d).substr(0, 4) + " s", 6, y + 24, {200, 200, 200, 255});
                if (hit >= 0) Label(sheet, font, "hit " + std::to_string(hit).substr(0, 4), 6, y + 42, {255, 120, 120, 255});
                for (int fi = 0; fi <= frames; ++fi) {
                    bool isHit = fi == frames;
                    if (isHit && hit < 0) continue;
                    // Samples include both ends: 8 frames of a 0.7 s animation are 0.1 s apart.
                    // The max avoids dividing by zero when a single frame is asked for.
                    double t = isHit ? hit : d * fi / std::max(1, frames - 1);
                    SDL_Rect r{labelW + fi * (cell + 4), y, cell, cell};
                    Checker(sheet, r.x, r.y, r.w, r.h);
                    // World y = 0 falls on row oy of the cell, so this line shows whether feet
                    // touch or leave the ground.
                    SDL_Rect ground{r.x, r.y + static_cast<int>(oy), r.w, 1};
                    SDL_FillRect(sheet, &ground, SDL_MapRGBA(sheet->format, 120, 160, 120, 255));
                    for (const Drawn& dr : Pose(f, &an, t, look))
                        painter.Draw(sheet, r, dr, k, r.x + ox, r.y + oy, &missing);
                    if (isHit) Frame(sheet, r, 0xff4040ff, 3);
                }
            }
            std::string out = opt.out + "/skeleton_" + name + ".png";
            IMG_SavePNG(sheet, out.c_str());
            SDL_FreeSurface(sheet);
            std::printf("%s\n", out.c_str());
            if (missing) {
                std::fprintf(stderr, "contactsheet: %s: %d part pictures could not be rasterised\n", name.c_str(), missing);
                ++failures;
            }
        }
        // Skin sheet: each skin in the first animation's first frame (weapon skins over the default look).
        if (skins.size() > 1) {
            std::vector<std::string> names;
            for (auto& [sk, v] : skins.items()) names.push_back(sk);
            int cols = 10, rows = static_cast<int>((names.size() + cols - 1) / cols);
            // The 22 extra pixels per row hold the skin's name below its cell.
            SDL_Surface* sheet = NewCanvas(cols * (cell + 4) + 4, rows * (cell + 22) + 4, 0x3a4048ff);
            const json& an = f.doc["animations"][anims.front()];
            int missing = 0;
            for (size_t i = 0; i < names.size(); ++i) {
                SDL_Rect r{4 + static_cast<int>(i % cols) * (cell + 4), 4 + static_cast<int>(i / cols) * (cell + 22), cell, cell};
                Checker(sheet, r.x, r.y, r.w, r.h);
                // The skin is passed alone and Pose fills the other slots from the default one.
                // Time 0 and the shared scale leave the skin as the difference between cells.
                for (const Drawn& dr : Pose(f, &an, 0.0, skins[names[i]])) painter.Draw(sheet, r, dr, k, r.x + ox, r.y + oy, &missing);
                Label(sheet, font, names[i], r.x + 2, r.y + cell + 2, {255, 255, 255, 255});
            }
            std::string out = opt.out + "/skins_" + name + ".png";
            IMG_SavePNG(sheet, out.c_str());
            SDL_FreeSurface(sheet);
            std::printf("%s\n", out.c_str());
        }
    }
    // The font has to be closed while the library is still running.
    if (font) TTF_CloseFont(font);
    TTF_Quit();
    return failures ? 1 : 0;
}

}  // namespace cs
