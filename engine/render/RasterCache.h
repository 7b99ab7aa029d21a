#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lf {

// Rasterised pictures kept on disk between runs, so that a later start reads
// pixels instead of rasterising the same SVG at the same size again. One file
// per picture and size, named after both; each file carries the content hash
// of the SVG text it was made from, so edited art misses the cache and is
// rasterised anew. A file that is truncated, foreign, of another version or
// whose pixels do not match their checksum is refused with one log line (and
// overwritten by the fresh raster). Writes go to a temporary file renamed into
// place, so a crash never leaves half a file under a real name. The folder holds at most
// maxBytes of rasters: past it a Save removes the least recently used ones (a Load that hits
// counts as a use), and a raster larger than the whole bound is not kept at all.
class RasterCache {
public:
    static constexpr uint64_t kDefaultMaxBytes = uint64_t{48} << 20;

    // An empty folder: the cache is off (every Load misses, Save does nothing).
    explicit RasterCache(std::string dir = {}, uint64_t maxBytes = kDefaultMaxBytes);

    bool enabled() const { return !_dir.empty(); }
    const std::string& dir() const { return _dir; }

    // The pixels (ARGB8888, row-major, w*h) cached for `key` at w x h from content with
    // `contentHash`; false when there is none or it was refused.
    // `opaque`, when given, says whether every loaded pixel has full alpha (found with the checksum).
    bool Load(std::string_view key, uint64_t contentHash, int w, int h, std::vector<uint32_t>& pixels,
              bool* opaque = nullptr);
    // Keeps `pixels` (w*h ARGB8888, rows `pitch` bytes apart) for `key` at w x h. False when it could not be written.
    bool Save(std::string_view key, uint64_t contentHash, int w, int h, const void* pixels, int pitch);

    // The file that holds `key` at w x h.
    std::string PathFor(std::string_view key, int w, int h) const;

    static uint64_t HashText(std::string_view text);

    // Files refused since the cache was made (corrupt, foreign or stale).
    int refused() const { return _refused; }
    // Rasters removed to stay within the bound since the cache was made.
    int evicted() const { return _evicted; }

    uint64_t maxBytes() const { return _maxBytes; }
    // A new bound; the folder is brought within it at the next Save.
    void SetMaxBytes(uint64_t bytes);

private:
    void Evict(const std::string& keep);

    std::string _dir;
    uint64_t _maxBytes;
    bool _dirMade = false;
    int _refused = 0;
    int _evicted = 0;
    // Bytes of raster files in the folder, counted at the first Save (-1: not yet).
    int64_t _bytes = -1;
};

}  // namespace lf
