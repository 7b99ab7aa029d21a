/*
 * Turns the JSON sound catalog into a list of cue and clip pairs and answers which clip a cue has.
 * The Load that takes clip roots runs the plain one first, then overwrites each Clip with a full
 * path found on disk, so Clip holds an asset path after one and a file path or nothing after the
 * other. A bad entry ends the load, while an absent file costs a log line and that cue's sound.
 */
#include "game/core/SoundResources.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "game/core/CatalogReader.h"

namespace lf {

std::string SoundResources::ClipOf(lf::SoundType type) const {
    for (auto& s : SoundDatas)
        if (s.SoundType == type) return s.Clip;
    return {};
}

std::shared_ptr<SoundResources> SoundResources::Load(const std::string& path) {
    nlohmann::json j = ReadCatalogFile(path);
    CatalogNode root(j, path, "");
    auto out = std::make_shared<SoundResources>();
    for (auto& n : root.Elements()) {
        SoundData d;
        d.SoundType = static_cast<lf::SoundType>(n.Enum("SoundType", kSoundTypeNames));
        d.Clip = n.Text("Clip", "");
        std::filesystem::path p(d.Clip);
        // The ".." test is a plain text search, so "sounds/a..b.wav" is refused just as "../b.wav"
        // is.
        if (p.is_absolute() || d.Clip.find("..") != std::string::npos)
            n.Fail("Clip", "must be a path inside the asset folders, got \"" + d.Clip + "\"");
        out->SoundDatas.push_back(std::move(d));
    }
    return out;
}

std::shared_ptr<SoundResources> SoundResources::Load(const std::string& path,
                                                     const std::vector<std::string>& clipRoots) {
    auto out = Load(path);
    int missing = 0;
    std::string first;
    for (auto& d : out->SoundDatas) {
        if (d.Clip.empty()) continue;
        std::string found;
        for (auto& root : clipRoots) {
            auto full = std::filesystem::path(root) / d.Clip;
            std::error_code ec;
            // With the error_code overload a root that cannot be read counts as a miss instead of
            // throwing, and the search goes on to the next root.
            if (std::filesystem::is_regular_file(full, ec)) {
                found = full.string();
                break;
            }
        }
        // The counter goes up at each miss, but its old value is zero just once, so `first` keeps
        // the earliest missing clip in catalog order.
        if (found.empty() && !missing++) first = d.Clip;
        d.Clip = found;
    }
    if (missing)
        Log::Warning(path + ": " + std::to_string(missing) + " clip file(s) not found (first: " + first +
                     "); those cues stay silent");
    return out;
}

}  // namespace lf
