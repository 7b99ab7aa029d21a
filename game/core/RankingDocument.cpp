/*
 * Turns the ranking's JSON text into a RankingDocument or a single error line. Parse applies the
 * size and depth limits, then builds the three boards; Board reads its rows through Entry, which
 * reads its values through Field, Int32 and Text. Each of them is handed the path of what it
 * reads, so a refusal can name the exact field. Refusals are thrown from any depth and caught in
 * Parse, which drops the partly built document.
 */
#include "game/core/RankingDocument.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/base/JsonReader.h"

namespace lf {

namespace {

using json = nlohmann::json;

// Carries the error line up to Parse. It does not derive from std::exception, so a handler for
// that type would not catch it.
struct Refusal {
    std::string why;
};

// Callers rely on this not returning: they use the value straight after the check.
[[noreturn]] void Refuse(const std::string& path, const std::string& why) { throw Refusal{path + ": " + why}; }

// Valid UTF-8 with no control characters: a name is drawn on screen as it is.
bool IsPrintableUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        size_t extra = 0;
        // The lead byte gives the number of continuation bytes and the top bits of the code point;
        // each further byte adds six bits. For 0xC3 0xA9, extra is 1, cp starts at 3 and ends as
        // (3 << 6) | 0x29 = 0xE9.
        uint32_t cp = 0;
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7f) return false;
            ++i;
            continue;
        } else if ((c & 0xe0) == 0xc0) {
            extra = 1;
            cp = c & 0x1f;
        } else if ((c & 0xf0) == 0xe0) {
            extra = 2;
            cp = c & 0x0f;
        } else if ((c & 0xf8) == 0xf0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            // A stray continuation byte (0x80..0xBF) or a byte from 0xF8 up cannot start a
            // character.
            return false;
        }
        // i + extra is the index of the last byte needed, so the loop below stays inside the
        // string.
        if (i + extra >= s.size()) return false;  // cut short
        for (size_t k = 1; k <= extra; ++k) {
            auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xc0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3f);
        }
        // Overlong forms, surrogates and values past the last code point.
        static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // For example, 0xC0 0x80 decodes to 0, below the 0x80 that a two-byte form must reach.
        if (cp < kMin[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
        i += extra + 1;
    }
    return true;
}

// The reference points into the parsed document and lives no longer than it. A key whose value is
// null counts as present, so it is the type check that refuses it.
const json& Field(const json& object, const char* key, const std::string& path) {
    auto it = object.find(key);
    if (it == object.end()) Refuse(path + "." + key, "is missing");
    return *it;
}

int32_t Int32(const json& value, const std::string& path) {
    if (!value.is_number_integer()) Refuse(path, "expected a whole number");
    // The parser stores non-negative numbers as unsigned. Read as int64_t, 18446744073709551615
    // would become -1 and pass the range check below, so this case is tested on its own.
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            Refuse(path, "is outside the 32-bit range");
        return static_cast<int32_t>(value.get<uint64_t>());
    }
    int64_t v = value.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        Refuse(path, "is outside the 32-bit range");
    return static_cast<int32_t>(v);
}

std::string Text(const json& value, const std::string& path, size_t maxBytes) {
    if (!value.is_string()) Refuse(path, "expected a text");
    const auto& s = value.get_ref<const std::string&>();
    // The limit counts bytes, not characters: a two-byte letter uses up two.
    if (s.size() > maxBytes) Refuse(path, "is longer than " + std::to_string(maxBytes) + " bytes");
    if (!IsPrintableUtf8(s)) Refuse(path, "is not printable UTF-8 text");
    return s;
}

LeaderboardUserInfo Entry(const json& e, const std::string& path) {
    if (!e.is_object()) Refuse(path, "expected an object");
    LeaderboardUserInfo info;
    info.Index = Int32(Field(e, "rank", path), path + ".rank");
    if (info.Index < 1) Refuse(path + ".rank", "ranks start at 1");
    info.PlayerId = Text(Field(e, "id", path), path + ".id", RankingDocument::kMaxIdBytes);
    if (info.PlayerId.empty()) Refuse(path + ".id", "is empty");
    auto name = e.find("name");
    // The name may be absent and then stays empty, but a name that is present must be a text; null
    // is refused.
    if (name != e.end()) info.Name = Text(*name, path + ".name", RankingDocument::kMaxNameBytes);
    info.CountryCode = Text(Field(e, "country", path), path + ".country", 2);
    // The size is tested first, so both characters exist when they are read.
    if (info.CountryCode.size() != 2 || info.CountryCode[0] < 'A' || info.CountryCode[0] > 'Z' ||
        info.CountryCode[1] < 'A' || info.CountryCode[1] > 'Z')
        Refuse(path + ".country", "expected a two-letter country code in capitals");
    info.Stat = Int32(Field(e, "stat", path), path + ".stat");
    return info;
}

RankingBoard Board(const json& doc, const char* key) {
    RankingBoard board;
    auto it = doc.find(key);
    // Only a missing key gives an empty board; a null or any other non-object is refused below.
    if (it == doc.end()) return board;
    const std::string path = key;
    if (!it->is_object()) Refuse(path, "expected an object");
    auto entries = it->find("entries");
    if (entries != it->end()) {
        if (!entries->is_array()) Refuse(path + ".entries", "expected a list");
        // Checked before the reserve, so the sender's count cannot ask for more than kMaxEntries
        // places.
        if (entries->size() > RankingDocument::kMaxEntries)
            Refuse(path + ".entries", "holds more than " + std::to_string(RankingDocument::kMaxEntries) + " entries");
        board.entries.reserve(entries->size());
        for (size_t i = 0; i < entries->size(); ++i) {
            const std::string at = path + ".entries[" + std::to_string(i) + "]";
            board.entries.push_back(Entry((*entries)[i], at));
            // Shared places are allowed (equal scores); a rank going back is not a ranking.
            if (i > 0 && board.entries[i].Index < board.entries[i - 1].Index)
                Refuse(at + ".rank", "is above the rank before it");
        }
    }
    auto me = it->find("me");
    // A null "me" counts as absent. Its rank is not compared with the entries, so the player may
    // stand far below the listed places.
    if (me != it->end() && !me->is_null()) board.me = Entry(*me, path + ".me");
    return board;
}

}  // namespace

std::optional<RankingDocument> RankingDocument::Parse(std::string_view text, std::string& error) {
    JsonLimits limits;
    limits.maxBytes = kMaxBytes;
    limits.maxDepth = 8;
    std::string parseError;
    auto parsed = ParseJson(text, "the ranking", parseError, limits);
    if (!parsed) {
        error = parseError;
        return std::nullopt;
    }
    if (!parsed->root.is_object()) {
        error = "the ranking is not a JSON object";
        return std::nullopt;
    }
    try {
        RankingDocument doc;
        doc.world = Board(parsed->root, "world");
        doc.country = Board(parsed->root, "country");
        doc.rescueParty = Board(parsed->root, "rescue_party");
        return doc;
    } catch (const Refusal& r) {
        error = r.why;
        return std::nullopt;
    }
}

}  // namespace lf
