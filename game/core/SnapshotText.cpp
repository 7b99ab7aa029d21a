/*
 * Turns flag lists into separated text and back. JoinFlags writes the words through Join; a reader
 * cuts the text with Split and gives each part to ParseFlag. Separators are not escaped, so a part
 * containing one comes back as two.
 */
#include "game/core/SnapshotText.h"

#include <cctype>

namespace lf {

std::string JoinFlags(const std::vector<bool>& flags, char separator) {
    std::vector<std::string> parts;
    for (bool f : flags) parts.push_back(f ? "True" : "False");
    return Join(parts, separator);
}

std::string Join(const std::vector<std::string>& parts, char separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, at - start));
        // After a trailing separator, start equals the text's length, which substr accepts, so
        // "a@" yields "a" and an empty part.
        start = at + 1;
    }
}

std::optional<bool> ParseFlag(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    std::string lower;
    // The cast to unsigned char matters because tolower is undefined for negative char values.
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

}  // namespace lf
