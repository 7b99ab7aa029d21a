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

std::shared_ptr<SoundResources> SoundResources::Load(const std::string& path,
                                                     const std::vector<std::string>& clipRoots) {
    nlohmann::json j = ReadCatalogFile(path);
    CatalogNode root(j, path, "");
    auto out = std::make_shared<SoundResources>();
    int missing = 0;
    std::string firstMissing;
    for (auto& n : root.Elements()) {
        SoundData d;
        d.SoundType = static_cast<lf::SoundType>(n.Enum("SoundType", kSoundTypeNames));
        std::string clip = n.Text("Clip", "");
        if (!clip.empty()) {
            std::filesystem::path p(clip);
            if (p.is_absolute() || clip.find("..") != std::string::npos)
                n.Fail("Clip", "must be a path inside the asset folders, got \"" + clip + "\"");
            for (auto& rootDir : clipRoots) {
                auto full = std::filesystem::path(rootDir) / p;
                std::error_code ec;
                if (std::filesystem::is_regular_file(full, ec)) {
                    d.Clip = full.string();
                    break;
                }
            }
            if (d.Clip.empty()) {
                if (!missing++) firstMissing = clip;
            }
        }
        out->SoundDatas.push_back(std::move(d));
    }
    if (missing)
        Log::Warning(path + ": " + std::to_string(missing) + " clip file(s) not found (first: " + firstMissing +
                     "); those cues stay silent");
    return out;
}

}  // namespace lf
