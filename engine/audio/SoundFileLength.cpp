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

// `d` holds the file's first bytes; `fileSize` is the whole file's. Sets `needMore` when the
// header runs past what was read.
double WavLength(const std::vector<unsigned char>& d, uint64_t fileSize, bool& needMore) {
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
            uint64_t avail = std::min<uint64_t>(size, fileSize - pos - 8);
            return static_cast<double>(avail / blockAlign) / rate;
        }
        pos += 8 + size + (size & 1);
    }
    needMore = d.size() < fileSize && pos + 8 <= fileSize;
    return 0;
}

// `tail` holds the file's last bytes, `head` its first; the whole file when it is small.
double OggLength(const std::vector<unsigned char>& head, const std::vector<unsigned char>& tail, bool& needMore) {
    const std::vector<unsigned char>& d = head;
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
    for (size_t i = tail.size() >= 4 ? tail.size() - 4 : 0; i-- > 0;) {
        if (std::memcmp(&tail[i], "OggS", 4) == 0 && i + 14 <= tail.size()) {
            uint64_t granule = U64(&tail[i + 6]);
            if (granule == ~uint64_t{0}) continue;
            return granule > preSkip ? static_cast<double>(granule - preSkip) / rate : 0;
        }
    }
    needMore = true;
    return 0;
}

bool ReadAt(std::ifstream& in, std::streamoff at, size_t count, std::vector<unsigned char>& out) {
    out.resize(count);
    in.clear();
    in.seekg(at, std::ios::beg);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(count)));
}

}  // namespace

double ReadSoundFileLength(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size <= 0) return 0;
    const auto fileSize = static_cast<uint64_t>(size);
    // The length is in the header (and, for Ogg, the last page): read those parts, not the whole
    // clip, since every clip is indexed at start-up. A file whose header or last page lies
    // farther in is read whole.
    constexpr size_t kPart = 64 * 1024;
    const size_t part = static_cast<size_t>(std::min<uint64_t>(fileSize, kPart));
    std::vector<unsigned char> head, tail;
    if (!ReadAt(in, 0, part, head)) return 0;
    for (int pass = 0; pass < 2; ++pass) {
        bool needMore = false;
        double length = 0;
        if (head.size() >= 4 && std::memcmp(head.data(), "RIFF", 4) == 0) {
            length = WavLength(head, fileSize, needMore);
        } else if (head.size() >= 4 && std::memcmp(head.data(), "OggS", 4) == 0) {
            if (tail.empty() && !ReadAt(in, static_cast<std::streamoff>(fileSize - part), part, tail)) return 0;
            length = OggLength(head, tail, needMore);
        } else {
            return 0;
        }
        if (!needMore || head.size() == fileSize) return length;
        if (!ReadAt(in, 0, static_cast<size_t>(fileSize), head)) return 0;
        tail = head;
    }
    return 0;
}

}  // namespace lf
