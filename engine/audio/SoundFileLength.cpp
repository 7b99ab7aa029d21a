#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace lf {

namespace {

uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint64_t U64(const unsigned char* p) { return U32(p) | (uint64_t(U32(p + 4)) << 32); }

double WavLength(const std::vector<unsigned char>& d) {
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0) return 0;
    uint32_t rate = 0, blockAlign = 0;
    size_t pos = 12;
    while (pos + 8 <= d.size()) {
        uint32_t size = U32(&d[pos + 4]);
        const unsigned char* body = &d[pos + 8];
        if (std::memcmp(&d[pos], "fmt ", 4) == 0 && pos + 8 + 16 <= d.size()) {
            rate = U32(body + 4);
            blockAlign = U16(body + 12);
        } else if (std::memcmp(&d[pos], "data", 4) == 0) {
            if (rate == 0 || blockAlign == 0) return 0;
            // A truncated file plays what it has.
            uint64_t avail = std::min<uint64_t>(size, d.size() - pos - 8);
            return static_cast<double>(avail / blockAlign) / rate;
        }
        pos += 8 + size + (size & 1);
    }
    return 0;
}

double OggLength(const std::vector<unsigned char>& d) {
    if (d.size() < 28 || std::memcmp(d.data(), "OggS", 4) != 0) return 0;
    // First packet: the codec's identification header.
    size_t segments = d[26];
    size_t packet = 27 + segments;
    if (packet + 16 > d.size()) return 0;
    uint32_t rate = 0;
    uint64_t preSkip = 0;
    if (d[packet] == 1 && std::memcmp(&d[packet + 1], "vorbis", 6) == 0) {
        rate = U32(&d[packet + 12]);
    } else if (std::memcmp(&d[packet], "OpusHead", 8) == 0) {
        rate = 48000;  // Opus granule positions always count 48 kHz samples
        preSkip = U16(&d[packet + 10]);
    }
    if (rate == 0) return 0;
    // The last page's granule position is the stream's sample count.
    for (size_t i = d.size() - 4; i-- > 0;) {
        if (std::memcmp(&d[i], "OggS", 4) == 0 && i + 14 <= d.size()) {
            uint64_t granule = U64(&d[i + 6]);
            if (granule == ~uint64_t{0}) continue;
            return granule > preSkip ? static_cast<double>(granule - preSkip) / rate : 0;
        }
    }
    return 0;
}

}  // namespace

double ReadSoundFileLength(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;
    // One read of the whole file: a byte-wise stream copy made indexing the clips at start-up slow.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size <= 0) return 0;
    in.seekg(0, std::ios::beg);
    std::vector<unsigned char> d(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(d.data()), static_cast<std::streamsize>(d.size()))) return 0;
    if (d.size() >= 4 && std::memcmp(d.data(), "RIFF", 4) == 0) return WavLength(d);
    if (d.size() >= 4 && std::memcmp(d.data(), "OggS", 4) == 0) return OggLength(d);
    return 0;
}

}  // namespace lf
