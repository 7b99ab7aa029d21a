#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lf {

class AudioClip;

// Plays clips on voices. A voice id names one playing of one clip; ids are not
// reused, so a stale id simply reads as not playing.
class AudioBackend {
public:
    using VoiceId = uint64_t;
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // Reads the clip's file (WAV or OGG); false when it cannot be played.
    virtual bool Load(AudioClip& clip) = 0;
    virtual void Unload(AudioClip& clip) = 0;
    // 0 when nothing could be started.
    virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual bool IsPaused(VoiceId voice) const = 0;
    // Once per frame with the unscaled frame time (sound is not slowed by the game's time scale).
    virtual void Update(double /*unscaledSeconds*/) {}
};

// Length in seconds of a WAV or OGG (Vorbis or Opus) file from its headers,
// without decoding it; 0 when it cannot be told.
double ReadSoundFileLength(const std::string& path);

}  // namespace lf
