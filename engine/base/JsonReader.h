#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace lf {

// Limits every JSON text of the game is read under: a hostile file is refused
// with a message before it can eat the memory, the stack or the CPU.
struct JsonLimits {
    size_t maxBytes = 4u << 20;
    int maxDepth = 64;
    // Record the line of every value by its path (costs a map entry a value).
    bool recordLines = false;
};

// A parsed JSON text and, when asked for, the line each value starts on.
// Paths read "towers[0].rooms[2].power"; the top value is "".
struct JsonDocument {
    nlohmann::json root;
    std::unordered_map<std::string, int> lines;

    // The line of the value at `path`, else of its nearest recorded ancestor, else 1.
    int LineOf(std::string path) const;
};

// Why a text was refused: the line it concerns and what is wrong.
struct JsonError {
    int line = 1;
    std::string why;
};

// The one way the game parses JSON. Refuses, with `error` set to
// "<source>:<line>: <why>": text over the size cap, nesting deeper than the depth
// cap, a number outside the range of a double, a key given twice in one object
// (naming both lines) and every syntax error.
std::optional<JsonDocument> ParseJson(std::string_view text, const std::string& source, std::string& error,
                                      const JsonLimits& limits = {});
// The same, for a caller that words the message itself.
std::optional<JsonDocument> ParseJson(std::string_view text, JsonError& error, const JsonLimits& limits = {});

// Reads at most `maxBytes` of a file; a longer one (or an endless stream such as
// /dev/zero) is refused as soon as the cap is passed, never read whole.
std::optional<std::string> ReadTextFile(const std::string& path, size_t maxBytes, std::string& error);

// ReadTextFile under limits.maxBytes, then ParseJson with the path as the source.
std::optional<JsonDocument> ReadJsonFile(const std::string& path, std::string& error, const JsonLimits& limits = {});

}  // namespace lf
