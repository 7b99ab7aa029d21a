#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "engine/audio/AudioBackend.h"

namespace lf {

class NullAudioBackend;

// The windowed game's backend: opens the sound device on a worker thread, so
// the first frames do not wait for the device scan (a tenth of a second and
// more), and stays silent meanwhile. Once the device is open (looked at every
// frame) it takes over: the clips loaded meanwhile are loaded into it and the
// loops that are playing (the music) start there; the one-shot sounds of those
// first frames are not replayed. When no device opens it stays silent. Voice
// ids are its own, so sources keep theirs across the switch.
class DeferredAudioBackend : public AudioBackend {
public:
    // `open` runs on the worker thread and returns the opened backend, or null (with a reason).
    // The worker starts at once, or with `startAtUpdate` > 0 at that call of Update (1 the first):
    // the game's starts it on the frame after the first, so the device scan (and the sound
    // libraries it loads) does not take the cores the first frame is drawn on.
    using Opener = std::unique_ptr<AudioBackend> (*)(int channels, std::string* error);
    DeferredAudioBackend(int channels, Opener open, unsigned startAtUpdate = 0);
    ~DeferredAudioBackend() override;

    const char* name() const override;
    bool Load(AudioClip& clip) override;
    void Unload(AudioClip& clip) override;
    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    void Update(double unscaledSeconds) override;

    // True once the worker has finished (with or without a device); WaitForDevice blocks until then.
    bool settled() const { return _settled; }
    void WaitForDevice();
    // The backend sounds go to now (the silent one until the device is open).
    AudioBackend& current() const;

private:
    struct Voice {
        AudioBackend::VoiceId inner = 0;
        const AudioClip* clip = nullptr;
        float volume = 1;
        bool loop = false;
    };
    void Start();
    void TakeOver();
    VoiceId Inner(VoiceId voice) const;

    std::unique_ptr<NullAudioBackend> _silent;
    std::unique_ptr<AudioBackend> _device;  // written by the worker before _done
    std::string _error;
    std::atomic<bool> _done{false};
    bool _settled = false;
    std::thread _worker;
    std::set<AudioClip*> _loadedSilent;
    std::map<VoiceId, Voice> _voices;
    VoiceId _next = 0;
    unsigned _updates = 0;
    int _channels = 0;
    Opener _open = nullptr;
    unsigned _startAtUpdate = 0;
    bool _started = false;
};

}  // namespace lf
