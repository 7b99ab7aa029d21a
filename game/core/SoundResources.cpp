#include "game/core/SoundResources.h"

#include <filesystem>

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
        if (p.is_absolute() || d.Clip.find("..") != std::string::npos)
            n.Fail("Clip", "must be a path inside the asset folders, got \"" + d.Clip + "\"");
        out->SoundDatas.push_back(std::move(d));
    }
    return out;
}

}  // namespace lf
