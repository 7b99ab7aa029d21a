/*
 * Adds and strips the text around catalog snapshots by plain string edits, without parsing the
 * JSON.
 */
#include "game/core/JsonHelper.h"

namespace lf {

std::string JsonHelper::FixJson(std::string_view value) { return "{\"items\":" + std::string(value) + "}"; }

std::string JsonHelper::RemoveItems(std::string_view value) {
    static constexpr std::string_view kPrefix = "{\"items\":";
    std::string out;
    out.reserve(value.size());
    size_t pos = 0;
    while (true) {
        size_t hit = value.find(kPrefix, pos);
        if (hit == std::string_view::npos) break;
        out.append(value.substr(pos, hit - pos));
        pos = hit + kPrefix.size();
    }
    out.append(value.substr(pos));
    // Drops the wrapper's closing brace: {"items":[1,2]} becomes [1,2]} and then [1,2]. The last
    // character goes even when no wrapper was found.
    if (!out.empty()) out.pop_back();
    return out;
}

std::string JsonHelper::RemoveArray(std::string_view value) {
    if (value.size() < 2) return {};
    return std::string(value.substr(1, value.size() - 2));
}

}  // namespace lf
