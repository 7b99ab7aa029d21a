#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/SoundType.h"

namespace lf {

// One cue's clip: an asset path ("sounds/HeroHit.wav"), looked up by the audio
// system in the generated asset folder (where the clips are rendered at build
// time) and then in the asset folder. Empty: the cue plays nothing.
struct SoundData {
    lf::SoundType SoundType = lf::SoundType::BackgroundInGame;
    std::string Clip;
};

// The sound catalog: which clip each cue plays. The file is a JSON list of
// {"SoundType": "<cue name>", "Clip": "sounds/<cue name>.wav"}, one entry per
// cue in any order; a cue without an entry is silent.
class SoundResources {
public:
    std::vector<SoundData> SoundDatas;

    // The first entry's clip for the cue; empty when there is none.
    std::string ClipOf(lf::SoundType type) const;

    // Throws CatalogError for a malformed file, an unknown cue name or a clip
    // path that leaves the asset folders.
    static std::shared_ptr<SoundResources> Load(const std::string& path);
    // The same, with every clip resolved to the first of `clipRoots` holding
    // its file (a full path); a clip found in none becomes empty (silent) and
    // is logged. For tools that need the files themselves; the game lets the
    // audio system resolve the asset paths.
    static std::shared_ptr<SoundResources> Load(const std::string& path, const std::vector<std::string>& clipRoots);
};

}  // namespace lf
