/*
 * Plays a component's sounds through the current AudioSystem's backend, looked up afresh on each
 * call, so without a system the playback calls do nothing. The source holds only voice ids: one
 * for the main clip and a list for one-shots, each with its own volume scale. Volume and mute
 * changes are recomputed through Effective and pushed to all of these voices.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace lf {

namespace {
AudioBackend* Backend() {
    auto* s = AudioSystem::Current();
    return s ? &s->backend() : nullptr;
}
}  // namespace

AudioSource::~AudioSource() {
    if (auto* b = Backend()) {
        b->Stop(_voice);
        for (auto& s : _shots) b->Stop(s.voice);
    }
}

// Combines source, shot and master volume: 0.5 * 1.5 * 0.8 gives 0.6. The clamp matters because a
// shot's scale may be above 1.
float AudioSource::Effective(float scale) const {
    if (_mute) return 0;
    float master = AudioSystem::Current() ? AudioSystem::Current()->masterVolume() : 1.0f;
    return std::clamp(_volume * scale * master, 0.0f, 1.0f);
}

void AudioSource::SetVolume(float v) {
    _volume = std::clamp(v, 0.0f, 1.0f);
    if (auto* b = Backend()) {
        b->SetVolume(_voice, Effective());
        for (auto& s : _shots) b->SetVolume(s.voice, Effective(s.scale));
    }
}

void AudioSource::SetMute(bool m) {
    _mute = m;
    // Setting the same volume again sends the new effective level to the voices already sounding,
    // so unmuting restores them in mid-play.
    SetVolume(_volume);
}

void AudioSource::SetClip(const std::string& path) {
    if (auto* s = AudioSystem::Current()) clip = s->LoadClip(path);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
    AudioBackend* b = Backend();
    if (!b) return;
    b->Stop(_voice);
    _voice = 0;
    // The old voice is already stopped here, so Play with a missing or unloaded clip leaves the
    // main voice silent.
    if (!clip || !clip->loaded()) return;
    _voice = b->Play(*clip, Effective(), loop);
}

void AudioSource::Stop() {
    AudioBackend* b = Backend();
    if (!b) return;
    b->Stop(_voice);
    _voice = 0;
    for (auto& s : _shots) b->Stop(s.voice);
    _shots.clear();
}

void AudioSource::Pause() {
    if (auto* b = Backend()) b->Pause(_voice);
}

void AudioSource::UnPause() {
    if (auto* b = Backend()) b->Resume(_voice);
}

bool AudioSource::isPlaying() const {
    auto* b = Backend();
    return b && b->IsPlaying(_voice);
}

bool AudioSource::isPaused() const {
    auto* b = Backend();
    return b && b->IsPaused(_voice);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    AudioBackend* b = Backend();
    if (!b || !oneShot || !oneShot->loaded()) return;
    // Forget finished shots so the list stays short.
    std::erase_if(_shots, [b](const Shot& s) { return !b->IsPlaying(s.voice) && !b->IsPaused(s.voice); });
    // A voice id of 0 means nothing started and is not recorded. The scale is kept so that
    // SetVolume can work out this shot's level later.
    if (auto v = b->Play(*oneShot, Effective(volumeScale), false)) _shots.push_back({v, volumeScale});
}

int AudioSource::PlayingOneShots() const {
    auto* b = Backend();
    if (!b) return 0;
    return static_cast<int>(std::count_if(_shots.begin(), _shots.end(), [b](const Shot& s) { return b->IsPlaying(s.voice); }));
}

}  // namespace lf
