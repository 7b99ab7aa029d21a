#include "engine/base/JsonReader.h"

#include <cstdio>
#include <iterator>
#include <memory>
#include <vector>

namespace lf {
namespace {

using nlohmann::json;

// A character iterator that keeps the line of the last non-blank character the
// parser has taken: the parser reads no further than one character past a token,
// and that character is never a line break before a blank, so this is the line
// the current token stands on.
struct LineCountingIterator {
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    const char* at = nullptr;
    int* line = nullptr;
    int* tokenLine = nullptr;

    reference operator*() const { return *at; }
    LineCountingIterator& operator++() {
        if (*at == '\n') ++*line;
        else if (*at != ' ' && *at != '\t' && *at != '\r') *tokenLine = *line;
        ++at;
        return *this;
    }
    LineCountingIterator operator++(int) {
        LineCountingIterator old = *this;
        ++*this;
        return old;
    }
    bool operator==(const LineCountingIterator& o) const { return at == o.at; }
    bool operator!=(const LineCountingIterator& o) const { return at != o.at; }
};

// Builds the document like the library's own DOM builder, adding the depth cap,
// the duplicate-key check and the line of every value.
class BoundedBuilder {
public:
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    BoundedBuilder(JsonDocument& doc, const JsonLimits& limits, const int& tokenLine)
        : _doc(doc), _limits(limits), _tokenLine(tokenLine) {}

    bool null() { return Scalar(nullptr); }
    bool boolean(bool v) { return Scalar(v); }
    bool number_integer(number_integer_t v) { return Scalar(v); }
    bool number_unsigned(number_unsigned_t v) { return Scalar(v); }
    bool number_float(number_float_t v, const string_t&) { return Scalar(v); }
    bool string(string_t& v) { return Scalar(std::move(v)); }
    bool binary(binary_t& v) { return Scalar(json::binary(std::move(v))); }

    bool start_object(std::size_t) { return Open(json::object()); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(string_t& k) {
        Frame& f = _frames.back();
        // The object itself holds every key seen so far; only a repeat looks up its first line.
        const auto& members = f.value->get_ref<const json::object_t&>();
        if (auto seen = members.find(k); seen != members.end()) {
            int first = _tokenLine;
            for (const auto& [name, line] : f.keyLines)
                if (name == &seen->first) first = line;
            _line = _tokenLine;
            _why = "the key \"" + k + "\" is given twice in one object (lines " + std::to_string(first) + " and " +
                   std::to_string(_tokenLine) + ")";
            return false;
        }
        f.key = std::move(k);
        f.keyLine = _tokenLine;
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        _line = _tokenLine;
        std::string what = ex.what();
        // The library's messages start with "[json.exception.parse_error.101] parse error at line 1, column 2: ".
        static constexpr std::string_view kOverflow = "number overflow parsing ";
        if (auto q = what.find(kOverflow); q != std::string::npos) {
            _why = "the number " + what.substr(q + kOverflow.size()) + " is outside the range of a double";
            return false;
        }
        if (auto p = what.find("syntax error"); p != std::string::npos) what = what.substr(p);
        else if (auto b = what.find("] "); b != std::string::npos) what = what.substr(b + 2);
        _why = "not valid JSON: " + what;
        return false;
    }

    bool Failed() const { return !_why.empty(); }
    int Line() const { return _line; }
    const std::string& Why() const { return _why; }

private:
    struct Frame {
        json* value;
        std::string path;  // kept only when lines are recorded
        std::string key;
        int keyLine = 1;
        // The line of each key of an object, by the address of the key in the object (stable in its map).
        std::vector<std::pair<const std::string*, int>> keyLines;
    };

    std::string ChildPath() {
        if (_frames.empty()) return {};
        Frame& f = _frames.back();
        if (f.value->is_array()) return f.path + "[" + std::to_string(f.value->size()) + "]";
        return f.path.empty() ? f.key : f.path + "." + f.key;
    }

    // Places `v` in the open container (or as the root) and returns where it landed.
    json* Place(json&& v) {
        if (_limits.recordLines) _doc.lines.emplace(ChildPath(), _tokenLine);
        if (_frames.empty()) {
            _doc.root = std::move(v);
            return &_doc.root;
        }
        Frame& f = _frames.back();
        json& parent = *f.value;
        if (parent.is_array()) {
            auto& items = parent.get_ref<json::array_t&>();
            items.push_back(std::move(v));
            return &items.back();
        }
        // key() has refused a repeated key, so this always adds a member.
        auto it = parent.get_ref<json::object_t&>().emplace(std::move(f.key), std::move(v)).first;
        f.keyLines.emplace_back(&it->first, f.keyLine);
        return &it->second;
    }

    template <class T>
    bool Scalar(T&& v) {
        Place(json(std::forward<T>(v)));
        return true;
    }

    bool Open(json&& empty) {
        if (static_cast<int>(_frames.size()) >= _limits.maxDepth) {
            _line = _tokenLine;
            _why = "nested deeper than " + std::to_string(_limits.maxDepth) + " levels";
            return false;
        }
        std::string path = _limits.recordLines ? ChildPath() : std::string{};
        json* at = Place(std::move(empty));
        _frames.push_back(Frame{at, std::move(path), {}, 1, {}});
        return true;
    }

    bool Close() {
        _frames.pop_back();
        return true;
    }

    JsonDocument& _doc;
    const JsonLimits& _limits;
    const int& _tokenLine;
    std::vector<Frame> _frames;
    std::string _why;
    int _line = 1;
};

}  // namespace

int JsonDocument::LineOf(std::string path) const {
    while (true) {
        if (auto it = lines.find(path); it != lines.end()) return it->second;
        if (path.empty()) return 1;
        const auto cut = path.find_last_of(".[");
        path = cut == std::string::npos ? std::string{} : path.substr(0, cut);
    }
}

std::optional<JsonDocument> ParseJson(std::string_view text, JsonError& error, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes) {
        error = {1, "larger than " + std::to_string(limits.maxBytes >> 10) + " KiB"};
        return std::nullopt;
    }
    JsonDocument doc;
    int line = 1, tokenLine = 1;
    BoundedBuilder builder(doc, limits, tokenLine);
    LineCountingIterator first{text.data(), &line, &tokenLine};
    LineCountingIterator last{text.data() + text.size(), &line, &tokenLine};
    bool ok = false;
    try {
        ok = json::sax_parse(first, last, &builder, json::input_format_t::json, /*strict=*/true);
    } catch (const std::exception& e) {
        // The builder turns every parser fault into a refusal; this is a last guard.
        error = {tokenLine, std::string("not valid JSON: ") + e.what()};
        return std::nullopt;
    }
    if (builder.Failed()) {
        error = {builder.Line(), builder.Why()};
        return std::nullopt;
    }
    if (!ok) {
        error = {tokenLine, "not valid JSON"};
        return std::nullopt;
    }
    return doc;
}

std::optional<JsonDocument> ParseJson(std::string_view text, const std::string& source, std::string& error,
                                      const JsonLimits& limits) {
    JsonError e;
    auto doc = ParseJson(text, e, limits);
    if (!doc) error = source + ":" + std::to_string(e.line) + ": " + e.why;
    return doc;
}

std::optional<std::string> ReadTextFile(const std::string& path, size_t maxBytes, std::string& error) {
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!f) {
        error = path + ": cannot open the file";
        return std::nullopt;
    }
    std::string text;
    char chunk[1 << 16];
    while (true) {
        const size_t n = std::fread(chunk, 1, sizeof chunk, f.get());
        if (n == 0) break;
        if (text.size() + n > maxBytes) {
            error = path + ": larger than " + std::to_string(maxBytes >> 10) + " KiB";
            return std::nullopt;
        }
        text.append(chunk, n);
    }
    if (std::ferror(f.get())) {
        error = path + ": cannot read the file";
        return std::nullopt;
    }
    return text;
}

std::optional<JsonDocument> ReadJsonFile(const std::string& path, std::string& error, const JsonLimits& limits) {
    auto text = ReadTextFile(path, limits.maxBytes, error);
    if (!text) return std::nullopt;
    return ParseJson(*text, path, error, limits);
}

}  // namespace lf
