#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Singleton.h"
#include "game/core/SoundType.h"

namespace lf {

class AudioClip;
class AudioSource;

// Plays every cue of the game: music on a looping source, effects as
// overlapping one-shots. The player's sound and music switches are read at
// every play, so a change in the settings applies to the next cue. Survives
// scene changes; the clip index is built once from the sound catalog.
class SoundController : public Singleton<SoundController> {
public:
    // Authored references; when left unset, the controller adds both sources to its own object.
    Ref<AudioSource> backgroundAudio;
    Ref<AudioSource> onceAudio;
    // Clip of each cue, indexed by the cue's value; null for a silent cue.
    std::vector<std::shared_ptr<AudioClip>> audioClips;

    // Once on the effects source, when the clip exists and sound effects are on.
    void PlayOnce(SoundType soundType);
    // From its beginning, looping, when the clip exists and music is on;
    // otherwise the music playing (if any) goes on untouched.
    void PlayBackground(SoundType soundType);
    void PauseBackground();

    // The clip index (built on first use when a cue is played before Start).
    void BuildClipIndex();
    bool HasClip(SoundType soundType) const;

protected:
    void Awake() override;
    void Start() override;

private:
    const std::shared_ptr<AudioClip>& ClipOf(SoundType soundType);
    bool _indexed = false;
};

}  // namespace lf
