#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace lf {

// Sound through SDL2_mixer: every clip is decoded into memory once (WAV, OGG)
// and played on one of a pool of mixing channels, so effects overlap and the
// music is just a looping voice. Open() fails without an audio device.
class SdlMixerBackend : public AudioBackend {
public:
    ~SdlMixerBackend() override;
    // False (with the reason in `error`) when no device could be opened.
    bool Open(int channels, std::string* error);

    const char* name() const override { return "sdl_mixer"; }
    bool Load(AudioClip& clip) override;
    void Unload(AudioClip& clip) override;
    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;

private:
    int ChannelOf(VoiceId voice) const;
    bool _open = false;
    bool _ownsAudioSubsystem = false;
    int _frequency = 44100, _outChannels = 2;
    uint16_t _format = 0;
    std::vector<VoiceId> _channelVoice;  // which voice each mixing channel plays
    VoiceId _next = 0;
};

}  // namespace lf
