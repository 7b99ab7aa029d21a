/*
 * Lets the game play sounds before the sound device is open. A worker thread runs the opener while
 * a null backend stands in; once it has finished, Update calls TakeOver, which moves clips and
 * looping voices to the device. Callers hold ids from this class's own table, which maps them to
 * the current backend's ids, so their ids stay valid across the switch.
 */
#include "engine/audio/DeferredAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/Log.h"

namespace lf {

DeferredAudioBackend::DeferredAudioBackend(int channels, Opener open, unsigned startAtUpdate)
    : _silent(std::make_unique<NullAudioBackend>()), _channels(channels), _open(open), _startAtUpdate(startAtUpdate) {
    if (_startAtUpdate == 0) Start();
}

void DeferredAudioBackend::Start() {
    if (_started) return;
    _started = true;
    _worker = std::thread([this] {
        _device = _open(_channels, &_error);
        // Set last, so the result and the error text are in place before the main thread acts on
        // them.
        _done = true;
    });
}

DeferredAudioBackend::~DeferredAudioBackend() {
    // The worker writes to members of this object, so it must end before they are destroyed.
    if (_worker.joinable()) _worker.join();
    _voices.clear();
    _device.reset();
}

const char* DeferredAudioBackend::name() const { return current().name(); }

AudioBackend& DeferredAudioBackend::current() const {
    // The device counts only once TakeOver has settled the matter; until then, and after a failed
    // open, calls go to the null backend.
    if (_settled && _device) return *_device;
    return *_silent;
}

void DeferredAudioBackend::WaitForDevice() {
    Start();
    if (_worker.joinable()) _worker.join();
    TakeOver();
}

void DeferredAudioBackend::Update(double unscaledSeconds) {
    // With _startAtUpdate at 2, the first call sees 0 + 1 and waits; the second sees 1 + 1 and
    // starts the worker.
    if (!_started && _updates + 1 >= _startAtUpdate) Start();
    // The opener has already returned here, so the join inside hardly waits. A direct call to
    // WaitForDevice blocks until the opener is done.
    if (!_settled && _done) WaitForDevice();
    current().Update(unscaledSeconds);
    // Forget the voices that ended, so the table holds only the sounding ones.
    if (++_updates % 60 == 0)
        std::erase_if(_voices, [&](const auto& e) {
            return !e.second.inner || (!current().IsPlaying(e.second.inner) && !current().IsPaused(e.second.inner));
        });
}

void DeferredAudioBackend::TakeOver() {
    if (_settled || !_done) return;
    _settled = true;
    if (_worker.joinable()) _worker.join();
    if (!_device) {
        Log::Warning("audio: no sound device (" + _error + "); playing silently");
        return;
    }
    for (AudioClip* clip : _loadedSilent) {
        _silent->Unload(*clip);
        _device->Load(*clip);
    }
    _loadedSilent.clear();
    for (auto& [id, v] : _voices) {
        bool sounding = _silent->IsPlaying(v.inner), paused = _silent->IsPaused(v.inner);
        AudioBackend::VoiceId old = v.inner;
        // Only loops carry over, starting again from the beginning; a paused one is started and
        // paused at once. One-shots are dropped: their entry keeps an inner id of 0, reads as not
        // playing, and goes with a later sweep in Update.
        v.inner = 0;
        if (v.loop && v.clip && (sounding || paused)) {
            v.inner = _device->Play(*v.clip, v.volume, true);
            if (paused && v.inner) _device->Pause(v.inner);
        }
        _silent->Stop(old);
    }
}

bool DeferredAudioBackend::Load(AudioClip& clip) {
    if (_settled) return current().Load(clip);
    // Remembered so that TakeOver can load the same clip into the device.
    _loadedSilent.insert(&clip);
    return _silent->Load(clip);
}

void DeferredAudioBackend::Unload(AudioClip& clip) {
    _loadedSilent.erase(&clip);
    // The table holds plain pointers to clips, so they are cleared here to keep TakeOver from
    // using a clip that is gone.
    for (auto& [id, v] : _voices)
        if (v.clip == &clip) v.clip = nullptr;
    current().Unload(clip);
}

AudioBackend::VoiceId DeferredAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    VoiceId inner = current().Play(clip, volume, loop);
    if (!inner) return 0;
    VoiceId id = ++_next;
    _voices[id] = {inner, &clip, volume, loop};
    return id;
}

AudioBackend::VoiceId DeferredAudioBackend::Inner(VoiceId voice) const {
    auto it = _voices.find(voice);
    return it == _voices.end() ? 0 : it->second.inner;
}

void DeferredAudioBackend::Stop(VoiceId voice) {
    if (VoiceId v = Inner(voice)) current().Stop(v);
    _voices.erase(voice);
}

void DeferredAudioBackend::Pause(VoiceId voice) {
    if (VoiceId v = Inner(voice)) current().Pause(v);
}

void DeferredAudioBackend::Resume(VoiceId voice) {
    if (VoiceId v = Inner(voice)) current().Resume(v);
}

void DeferredAudioBackend::SetVolume(VoiceId voice, float volume) {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return;
    // Stored as well as passed on, so a loop restarted on the device gets its latest volume.
    it->second.volume = volume;
    if (it->second.inner) current().SetVolume(it->second.inner, volume);
}

bool DeferredAudioBackend::IsPlaying(VoiceId voice) const {
    VoiceId v = Inner(voice);
    return v && current().IsPlaying(v);
}

bool DeferredAudioBackend::IsPaused(VoiceId voice) const {
    VoiceId v = Inner(voice);
    return v && current().IsPaused(v);
}

}  // namespace lf
