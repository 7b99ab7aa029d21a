#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace lf {

// The backend of headless runs and machines without a sound device: plays
// nothing, keeps time like a real one (a voice ends after its clip's length)
// and records the playings so tests can check which cues sounded. The record
// keeps the latest kRecordLimit playings (a long headless run would otherwise
// grow it for ever); the counts per clip are kept whole.
class NullAudioBackend : public AudioBackend {
public:
    struct Played {
        std::string clip;  // the clip's asset name
        float volume;
        bool loop;
        double at;  // seconds of this backend's clock
        VoiceId voice;
    };

    const char* name() const override { return "null"; }
    // Missing files still "load" (with length 0) so that cues are recorded
    // even when the sound assets were not generated.
    bool Load(AudioClip& clip) override;
    void Unload(AudioClip&) override {}
    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    void Update(double unscaledSeconds) override;

    static constexpr size_t kRecordLimit = 2048;
    // The latest playings, oldest first (at most kRecordLimit).
    const std::vector<Played>& played() const { return _played; }
    void ClearPlayed() {
        _played.clear();
        _counts.clear();
    }
    // How many times the clip of that asset name was started since the last ClearPlayed.
    int CountPlayed(const std::string& clip) const;
    // Voices sounding now.
    int ActiveVoices() const;
    float VolumeOf(VoiceId voice) const;
    double clock() const { return _clock; }

private:
    struct Voice {
        double length;
        double elapsed = 0;
        bool loop;
        bool paused = false;
        float volume;
    };
    std::vector<Played> _played;
    std::map<std::string, int, std::less<>> _counts;
    std::map<VoiceId, Voice> _voices;
    VoiceId _next = 0;
    double _clock = 0;
};

}  // namespace lf
