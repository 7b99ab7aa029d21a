/*
 * Writes log lines to standard error, an optional file and an optional sink, all of them shared
 * state guarded by one mutex. The level shortcuts end in Write, which prints under the lock, so
 * lines from different threads do not mix, and calls the sink after releasing it.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>

namespace lf {

namespace {
std::mutex g_mutex;
FILE* g_file = nullptr;
Log::Sink g_sink;
Log::Level g_consoleLevel = Log::Level::Info;

const char* Prefix(Log::Level level) {
    switch (level) {
        case Log::Level::Info: return "";
        case Log::Level::Warning: return "warning: ";
        case Log::Level::Error: return "error: ";
    }
    return "";
}
}  // namespace

void Log::Info(std::string_view line) { Write(Level::Info, line); }
void Log::Warning(std::string_view line) { Write(Level::Warning, line); }
void Log::Error(std::string_view line) { Write(Level::Error, line); }

void Log::Write(Level level, std::string_view line) {
    Sink sink;
    {
        std::lock_guard lock(g_mutex);
        if (level >= g_consoleLevel)
            std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
        if (g_file) {
            std::fprintf(g_file, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
            std::fflush(g_file);
        }
        sink = g_sink;
    }
    // The copy is called with the mutex free, so a sink that logs or calls SetSink does not
    // deadlock on the non-recursive mutex.
    if (sink) sink(level, line);
}

void Log::SetFile(const std::string& path) {
    std::lock_guard lock(g_mutex);
    if (g_file) std::fclose(g_file);
    // A failed open leaves null, which Write takes as no file.
    g_file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(g_mutex);
    std::swap(sink, g_sink);
    return sink;
}

void Log::SetConsoleLevel(Level level) {
    std::lock_guard lock(g_mutex);
    g_consoleLevel = level;
}

}  // namespace lf
