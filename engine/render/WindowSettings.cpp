/*
 * Turns a window placement into a small JSON file and back, and moves a placement onto one of the
 * displays given. Loading accepts only a complete, range-checked object, and saving writes beside
 * the target before renaming. Nothing is kept between calls, and a loaded placement is not yet
 * fitted: the caller passes it on for that.
 */
#include "engine/render/WindowSettings.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/base/JsonReader.h"

namespace lf {

namespace {
// Shared area, 0 when the two only touch. A window at x 1900, 540 wide, shares 20 columns with a
// display spanning 0 to 1920.
long long Overlap(const WindowPlacement& p, const DisplayArea& d) {
    const long long w = std::min<long long>(p.x + p.width, d.x + d.width) - std::max(p.x, d.x);
    const long long h = std::min<long long>(p.y + p.height, d.y + d.height) - std::max(p.y, d.y);
    return w > 0 && h > 0 ? w * h : 0;
}
}  // namespace

std::optional<WindowPlacement> WindowSettings::Load(const std::string& file, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    JsonLimits limits;
    limits.maxBytes = 4096;
    limits.maxDepth = 4;
    auto doc = ReadJsonFile(file, error, limits);
    if (!doc) return std::nullopt;
    const nlohmann::json& j = doc->root;
    auto bad = [&](const std::string& why) {
        error = file + ": " + why;
        return std::nullopt;
    };
    if (!j.is_object()) return bad("not a window placement object");
    WindowPlacement p;
    for (auto [key, field] : {std::pair{"x", &p.x}, {"y", &p.y}, {"width", &p.width}, {"height", &p.height}}) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_number_integer()) return bad(std::string("\"") + key + "\" must be an integer");
        const auto v = it->get<long long>();
        // Keeps the narrowing to int exact and later sums such as x + width small, at most 200000.
        if (v < -100000 || v > 100000) return bad(std::string("\"") + key + "\" is out of range");
        *field = static_cast<int>(v);
    }
    if (p.width < 1 || p.height < 1) return bad("the size must be positive");
    if (auto it = j.find("fullscreen"); it != j.end()) {
        if (!it->is_boolean()) return bad("\"fullscreen\" must be true or false");
        p.fullscreen = it->get<bool>();
    }
    return p;
}

bool WindowSettings::Save(const std::string& file, const WindowPlacement& p, std::string& error) {
    nlohmann::json j = {{"x", p.x}, {"y", p.y}, {"width", p.width}, {"height", p.height},
                        {"fullscreen", p.fullscreen}};
    const std::string temp = file + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << j.dump() << '\n';
        // Closing flushes the buffer, so a failed late write is caught by the test below, before
        // the old file is replaced.
        out.close();
        if (!out) {
            std::remove(temp.c_str());
            error = "cannot write " + temp;
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::remove(temp.c_str());
        error = "cannot replace " + file + ": " + ec.message();
        return false;
    }
    return true;
}

WindowPlacement WindowSettings::FitToDisplays(WindowPlacement p, const std::vector<DisplayArea>& displays, int minSize) {
    std::vector<DisplayArea> usable;
    for (const auto& d : displays)
        if (d.width > 0 && d.height > 0) usable.push_back(d);
    if (usable.empty()) return p;
    const DisplayArea* best = nullptr;
    long long bestOverlap = 0;
    for (const auto& d : usable) {
        // Strictly greater: a tie keeps the earlier display, and zero overlap leaves best null.
        if (long long o = Overlap(p, d); o > bestOverlap) {
            bestOverlap = o;
            best = &d;
        }
    }
    const bool lost = best == nullptr;
    const DisplayArea& d = lost ? usable.front() : *best;
    // The lower bound is capped because std::clamp needs low <= high: minSize 64 on a display 50
    // wide gives 50.
    p.width = std::clamp(p.width, std::min(minSize, d.width), d.width);
    p.height = std::clamp(p.height, std::min(minSize, d.height), d.height);
    if (lost) {
        p.x = d.x + (d.width - p.width) / 2;
        p.y = d.y + (d.height - p.height) / 2;
    } else {
        // Relies on the size being clamped first, so the upper bound is never below d.x. At 540
        // wide on 0 to 1920, x 1900 becomes 1380.
        p.x = std::clamp(p.x, d.x, d.x + d.width - p.width);
        p.y = std::clamp(p.y, d.y, d.y + d.height - p.height);
    }
    return p;
}

}  // namespace lf
