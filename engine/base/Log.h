#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace lf {

// The engine log: plain lines, to standard error and to an optional file.
// Tests can capture lines through a sink.
class Log {
public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(Level level, std::string_view line);

    // Appends every line to this file as well ("" closes it).
    static void SetFile(const std::string& path);
    // Replaces the extra sink; returns the previous one.
    static Sink SetSink(Sink sink);
    // Lines below this level are not written to standard error (the sink still sees them).
    static void SetConsoleLevel(Level level);
};

}  // namespace lf
