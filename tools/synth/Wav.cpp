/*
 * Converts clips between float samples and 16-bit PCM WAV bytes. WriteWav builds the whole file in
 * memory, header first, then puts it on disk in one write under a temporary name. ReadWav loads a
 * file whole and walks its chunks until it reaches the data. Both go through the little-endian
 * helpers, so the byte order does not depend on the host, and both report bad input or a failed
 * write as RecipeError.
 */
#include "tools/synth/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tools/synth/Voice.h"

namespace synth {
namespace {

void Put32(std::vector<char>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::vector<char>& b, uint16_t v) {
    b.push_back(static_cast<char>(v & 0xFF));
    b.push_back(static_cast<char>(v >> 8));
}
uint32_t Get32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

void WriteWav(const std::string& path, const Clip& clip) {
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    const uint16_t channels = static_cast<uint16_t>(clip.channels);
    std::vector<char> b;
    b.reserve(44 + dataBytes);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the fmt chunk and 8
    // for the data header make 36. With 100 samples, dataBytes is 200 and this field is 236.
    Put32(b, 36 + dataBytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, channels);
    Put32(b, kSampleRate);
    Put32(b, kSampleRate * channels * 2);
    Put16(b, static_cast<uint16_t>(channels * 2));
    Put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put32(b, dataBytes);
    for (float s : clip.samples) {
        long q = std::lround(static_cast<double>(s) * 32767.0);
        // Out-of-range samples saturate instead of wrapping: 1.5 rounds to 49151 and is stored as
        // 32767.
        q = std::clamp(q, -32768L, 32767L);
        Put16(b, static_cast<uint16_t>(static_cast<int16_t>(q)));
    }

    std::filesystem::path out(path);
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path());
    std::filesystem::path tmp = out;
    tmp += ".part";
    {
        // The inner scope closes the stream before the rename below.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(b.data(), static_cast<std::streamsize>(b.size()));
        if (!f) throw RecipeError(path + ": cannot write the clip");
    }
    std::filesystem::rename(tmp, out);
}

Clip ReadWav(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4))
        throw RecipeError(path + ": not a RIFF/WAVE file");
    Clip clip;
    bool fmt = false;
    for (size_t pos = 12; pos + 8 <= b.size();) {
        uint32_t size = Get32(&b[pos + 4]);
        const unsigned char* body = &b[pos + 8];
        // Checked before the body is touched, so the reads below stay inside the buffer.
        if (pos + 8 + size > b.size()) throw RecipeError(path + ": truncated chunk");
        if (!std::memcmp(&b[pos], "fmt ", 4)) {
            if (size < 16 || Get16(body) != 1 || Get16(body + 14) != 16)
                throw RecipeError(path + ": only 16-bit PCM is read");
            clip.channels = Get16(body + 2);
            fmt = true;
        } else if (!std::memcmp(&b[pos], "data", 4)) {
            if (!fmt) throw RecipeError(path + ": data before fmt");
            clip.samples.resize(size / 2);
            for (size_t i = 0; i < clip.samples.size(); ++i)
                clip.samples[i] = static_cast<int16_t>(Get16(body + 2 * i)) / 32768.0f;
            return clip;
        }
        // Chunks are padded to an even length that the size field omits: a 5-byte body advances
        // pos by 14.
        pos += 8 + size + (size & 1);
    }
    throw RecipeError(path + ": no data chunk");
}

}  // namespace synth
