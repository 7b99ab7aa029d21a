/*
 * Keeps rasterised pictures as files in one folder, so that a later start can read pixels instead
 * of rasterising. A file is a header followed by tightly packed 32-bit pixels, and its name comes
 * from the hash of key and size. Load checks header and pixels and refuses what does not match,
 * Save writes a temporary file and renames it into place, and Evict removes the least recently
 * used files past the bound. Modification times carry the order of use from one run to the next,
 * and a negative _bytes means the folder has not been counted.
 */
#include "engine/render/RasterCache.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/base/Fnv.h"
#include "engine/base/Log.h"

namespace lf {

namespace {
// Bumped whenever the way a picture is rasterised or stored changes: older files then miss.
constexpr char kMagic[8] = {'L', 'F', 'R', 'A', 'S', 'T', '0', '1'};

// Written and read as raw bytes, so a change to the fields or their order must come with a new
// kMagic.
struct Header {
    char magic[8];
    uint64_t keyHash;
    uint64_t contentHash;
    int32_t width;
    int32_t height;
    uint64_t pixelSum;
};
static_assert(sizeof(Header) == 40);

constexpr int kMaxSide = 8192;

// A checksum of the pixel rows that costs about a millisecond for a full screen.
// With `opaque`: whether every pixel's alpha (the top byte) is full, found on the same pass.
uint64_t PixelSum(const uint32_t* p, size_t count, bool* opaque = nullptr) {
    // `a` depends on the order of the pixels and `b` is a plain sum; both go into the result along
    // with the count.
    uint64_t a = 0x9e3779b97f4a7c15ull, b = 0, all = ~0ull;
    size_t i = 0;
    for (; i + 1 < count; i += 2) {
        uint64_t w = static_cast<uint64_t>(p[i]) | (static_cast<uint64_t>(p[i + 1]) << 32);
        a = (a ^ w) * 0x100000001b3ull;
        b += w;
        // A bit survives only if it is set in every word, so the alpha bytes stay 0xFF only when
        // all pixels are opaque.
        all &= w;
    }
    if (i < count) {
        a = (a ^ p[i]) * 0x100000001b3ull;
        // The odd last pixel is doubled to fill both halves; a zero upper half would make an
        // opaque picture look transparent.
        all &= static_cast<uint64_t>(p[i]) | (static_cast<uint64_t>(p[i]) << 32);
    }
    if (opaque) *opaque = (all & 0xFF000000FF000000ull) == 0xFF000000FF000000ull;
    return a ^ (b * 0xff51afd7ed558ccdull) ^ count;
}

uint64_t KeyHash(std::string_view key, int w, int h) {
    // The size is part of the hash, so one picture at two sizes gets two files.
    return Fnv::Of(std::to_string(w) + "x" + std::to_string(h), Fnv::Of(key));
}

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;
}  // namespace

RasterCache::RasterCache(std::string dir, uint64_t maxBytes) : _dir(std::move(dir)), _maxBytes(maxBytes) {}

void RasterCache::SetMaxBytes(uint64_t bytes) { _maxBytes = bytes; }

// Recounts the folder from disk, then deletes the oldest files until the total fits. `keep`, the
// file just saved, counts towards the total but is not a candidate for removal.
void RasterCache::Evict(const std::string& keep) {
    namespace fs = std::filesystem;
    std::error_code ec;
    struct Entry {
        fs::file_time_type used;
        std::string path;
        uint64_t bytes;
    };
    std::vector<Entry> files;
    int64_t total = 0;
    for (fs::directory_iterator it(_dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() != ".raster") continue;  // only our own files are counted or removed
        std::error_code e;
        const uint64_t size = it->file_size(e);
        // A file that cannot be examined, for instance because it has just vanished, is skipped
        // without ending the scan.
        if (e) continue;
        const fs::file_time_type used = fs::last_write_time(p, e);
        if (e) continue;
        total += static_cast<int64_t>(size);
        if (p.string() != keep) files.push_back({used, p.string(), size});
    }
    _bytes = total;
    if (static_cast<uint64_t>(_bytes) <= _maxBytes) return;
    std::sort(files.begin(), files.end(), [](const Entry& a, const Entry& b) {
        // The path settles equal times, so the order of removal does not depend on the directory
        // listing.
        return a.used != b.used ? a.used < b.used : a.path < b.path;
    });
    for (const Entry& f : files) {
        if (static_cast<uint64_t>(_bytes) <= _maxBytes) break;
        std::error_code e;
        if (fs::remove(f.path, e)) {
            _bytes -= static_cast<int64_t>(f.bytes);
            ++_evicted;
        }
    }
}

uint64_t RasterCache::HashText(std::string_view text) { return Fnv::Of(text); }

std::string RasterCache::PathFor(std::string_view key, int w, int h) const {
    char name[40];
    std::snprintf(name, sizeof name, "%016llx.raster", static_cast<unsigned long long>(KeyHash(key, w, h)));
    return _dir + "/" + name;
}

bool RasterCache::Load(std::string_view key, uint64_t contentHash, int w, int h, std::vector<uint32_t>& pixels,
                       bool* opaque) {
    if (!enabled() || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return false;
    const std::string path = PathFor(key, w, h);
    File f(std::fopen(path.c_str(), "rb"));
    if (!f) return false;  // not cached yet
    // Counts and logs a file that exists but cannot be used; a missing file is an ordinary miss
    // and does not come here. Changed art is expected, so it is logged quietly.
    auto refuse = [&](const char* why, bool quiet = false) {
        ++_refused;
        std::string line = "raster cache: refusing '" + path + "' (" + std::string(key) + "): " + why + "; rasterising anew";
        if (quiet) Log::Info(line);
        else Log::Warning(line);
        return false;
    };
    Header hd{};
    if (std::fread(&hd, sizeof hd, 1, f.get()) != 1) return refuse("shorter than its header");
    if (std::memcmp(hd.magic, kMagic, sizeof kMagic) != 0) return refuse("not a raster file of this version");
    if (hd.keyHash != KeyHash(key, w, h) || hd.width != w || hd.height != h)
        return refuse("made for another picture or size");
    if (hd.contentHash != contentHash) return refuse("the art has changed", true);
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    // From here on a refusal can leave `pixels` partly filled and `opaque` set, so callers may use
    // them only when Load returns true.
    pixels.resize(count);
    if (std::fread(pixels.data(), sizeof(uint32_t), count, f.get()) != count) return refuse("truncated");
    // Reading one byte more must hit the end of the file, otherwise it holds more than w x h
    // pixels.
    if (std::fgetc(f.get()) != EOF) return refuse("longer than its pixels");
    if (PixelSum(pixels.data(), count, opaque) != hd.pixelSum) return refuse("pixels do not match their checksum");
    // A hit is a use: the least recently used rasters are the ones removed past the bound.
    std::error_code ec;
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ec);
    return true;
}

bool RasterCache::Save(std::string_view key, uint64_t contentHash, int w, int h, const void* pixels, int pitch) {
    if (!enabled() || !pixels || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || pitch < w * 4) return false;
    if (!_dirMade) {
        std::error_code ec;
        std::filesystem::create_directories(_dir, ec);
        if (ec) {
            Log::Warning("raster cache: cannot make '" + _dir + "': " + ec.message() + "; rasterising every start");
            _dir.clear();
            return false;
        }
        _dirMade = true;
    }
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    const uint64_t fileBytes = sizeof(Header) + count * sizeof(uint32_t);
    if (fileBytes > _maxBytes) return false;  // would push out everything else and still not fit
    // Rows are packed to drop any padding in the source: with w = 3 and a pitch of 16, 12 bytes
    // are copied from each row and 4 skipped. The checksum then covers exactly what is written.
    std::vector<uint32_t> rows(count);
    for (int y = 0; y < h; ++y)
        std::memcpy(rows.data() + static_cast<size_t>(y) * static_cast<size_t>(w),
                    static_cast<const char*>(pixels) + static_cast<size_t>(y) * static_cast<size_t>(pitch),
                    static_cast<size_t>(w) * 4);
    Header hd{};
    std::memcpy(hd.magic, kMagic, sizeof kMagic);
    hd.keyHash = KeyHash(key, w, h);
    hd.contentHash = contentHash;
    hd.width = w;
    hd.height = h;
    hd.pixelSum = PixelSum(rows.data(), count);
    const std::string path = PathFor(key, w, h);
    // The process id keeps two running programs from writing the same temporary file. The name no
    // longer ends in .raster, so Evict passes it over.
    const std::string temp = path + ".tmp" + std::to_string(getpid());
    bool ok = false;
    {
        File f(std::fopen(temp.c_str(), "wb"));
        ok = f && std::fwrite(&hd, sizeof hd, 1, f.get()) == 1 &&
             std::fwrite(rows.data(), sizeof(uint32_t), count, f.get()) == count;
        // Buffered data may reach the disk only on closing, so a full disk can show up here first.
        // release() keeps FileCloser from closing the file a second time.
        if (f && std::fclose(f.release()) != 0) ok = false;
    }
    std::error_code ec;
    std::error_code existed;
    // The old file's size has to be read before the rename replaces it.
    const uint64_t replaced = ok ? std::filesystem::file_size(path, existed) : 0;
    // Readers see either the old file or the complete new one, since the rename stays within one
    // folder.
    if (ok) std::filesystem::rename(temp, path, ec);
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    if (_bytes < 0) {
        Evict(path);  // counts the folder once
    } else {
        // `existed` holds the error of the size query, so it is true when there was no old file. A
        // new raster adds its full size, while one that replaces a file of equal size adds
        // nothing.
        _bytes += static_cast<int64_t>(fileBytes) - static_cast<int64_t>(existed ? 0 : replaced);
        if (static_cast<uint64_t>(_bytes) > _maxBytes) Evict(path);
    }
    return true;
}

}  // namespace lf
