#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/SoundType.h"

namespace lf {

// One cue's clip. `Clip` is the resolved path of the audio file, empty when
// the cue has no clip (it then plays nothing).
struct SoundData {
    lf::SoundType SoundType = lf::SoundType::BackgroundInGame;
    std::string Clip;
};

// The sound catalog: which clip each cue plays. The file is a JSON list of
// {"SoundType": "<cue name>", "Clip": "sounds/<cue name>.wav"}; clip paths are
// relative to the generated asset folder (where the clips are rendered at
// build time), else to the asset folder.
class SoundResources {
public:
    std::vector<SoundData> SoundDatas;

    // The first entry's clip for the cue; empty when there is none.
    std::string ClipOf(lf::SoundType type) const;

    // Throws CatalogError for a malformed file or an unknown cue name. A clip
    // file that does not exist is logged and loaded as an empty clip.
    static std::shared_ptr<SoundResources> Load(const std::string& path, const std::vector<std::string>& clipRoots);
};

}  // namespace lf
