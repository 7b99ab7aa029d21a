#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/scene/Component.h"

namespace lf {

class AudioClip;

// A sound emitter on an object. Play() plays `clip` from its start on the
// source's own voice (stopping what that voice played); PlayOneShot fires a
// clip on a voice of its own, so one-shots overlap each other and the main
// voice. The music source is a looping AudioSource, the effects source one
// that only fires one-shots. Disabling the source stops it.
class AudioSource : public Component {
public:
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return _volume; }
    void SetVolume(float v);
    bool mute() const { return _mute; }
    void SetMute(bool m);

    // Loads the clip of an asset path into `clip` (see AudioSystem::LoadClip).
    void SetClip(const std::string& path);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // The main voice is sounding (not paused, not finished).
    bool isPlaying() const;
    bool isPaused() const;
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    // One-shots of this source still sounding.
    int PlayingOneShots() const;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    float Effective(float scale = 1) const;
    float _volume = 1;
    bool _mute = false;
    AudioBackend::VoiceId _voice = 0;
    struct Shot {
        AudioBackend::VoiceId voice;
        float scale;
    };
    mutable std::vector<Shot> _shots;
};

}  // namespace lf
