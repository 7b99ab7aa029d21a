#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lf {

// SHA-256 (FIPS 180-4), enough for hashing short secrets such as the gift
// code; not a general crypto library.
class Sha256 {
public:
    Sha256();
    void Update(std::string_view bytes);
    std::array<uint8_t, 32> Finish();

    static std::array<uint8_t, 32> Digest(std::string_view bytes);
    // Lower-case hex of the digest.
    static std::string Hex(std::string_view bytes);

private:
    void Block(const uint8_t* p);
    std::array<uint32_t, 8> _h;
    std::array<uint8_t, 64> _buffer{};
    size_t _used = 0;
    uint64_t _length = 0;  // bytes
};

// Constant-time comparison of two equal-length texts (hex digests), so that a
// wrong guess does not tell how much of it was right.
bool SameDigest(std::string_view a, std::string_view b);

}  // namespace lf
