#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lf {

// FNV-1a over bytes, 64 bits. The starting value is the one this code has always used (it keys
// the raster files kept in the data folder), so keep it as it is.
struct Fnv {
    static constexpr uint64_t kStart = 1469598103934665603ull;
    uint64_t h = kStart;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void Add(const T& v) { Bytes(&v, sizeof(v)); }
    static uint64_t Of(std::string_view s, uint64_t start = kStart) {
        Fnv f{start};
        f.Bytes(s.data(), s.size());
        return f.h;
    }
};

}  // namespace lf
