#pragma once

// Helpers shared by the fuzz targets: the input as text, and as a file for the
// loaders that read one.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace lf::fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// One scratch file per process, rewritten for every input.
inline const std::string& WriteInput(const uint8_t* data, size_t size, const char* name = "input.json") {
    static const std::string dir = [] {
        char tmpl[] = "/tmp/lf_fuzz_XXXXXX";
        const char* made = mkdtemp(tmpl);
        return std::string(made ? made : "/tmp");
    }();
    static std::string path;
    path = dir + "/" + name;
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    return path;
}

}  // namespace lf::fuzz
