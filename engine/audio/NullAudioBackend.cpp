/*
 * Imitates a sound device with a clock and a map of voices. Play records the cue and adds a voice,
 * and Update moves the clock and drops each voice whose single pass is over. Stopped, finished and
 * never issued ids are alike absent from the map, so calls on them change nothing and queries
 * answer false or zero.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"

namespace lf {

bool NullAudioBackend::Load(AudioClip& clip) {
    // No samples are decoded here: only the length is wanted, and ReadSoundFileLength gives 0 for
    // a file it cannot open.
    clip.SetLoaded(true, clip.file().empty() ? 0.0 : ReadSoundFileLength(clip.file()));
    return true;
}

AudioBackend::VoiceId NullAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    // Ids start at 1, so 0 never names a voice.
    VoiceId id = ++_next;
    // Past the limit the older half goes at once: amortised constant time, bounded memory.
    if (_played.size() >= kRecordLimit) _played.erase(_played.begin(), _played.begin() + kRecordLimit / 2);
    _played.push_back({clip.name(), volume, loop, _clock, id});
    ++_counts[clip.name()];
    // A clip of unknown length is over by the next frame unless it loops.
    _voices[id] = Voice{clip.length(), 0, loop, false, volume};
    return id;
}

void NullAudioBackend::Stop(VoiceId voice) { _voices.erase(voice); }

void NullAudioBackend::Pause(VoiceId voice) {
    if (auto it = _voices.find(voice); it != _voices.end()) it->second.paused = true;
}

void NullAudioBackend::Resume(VoiceId voice) {
    if (auto it = _voices.find(voice); it != _voices.end()) it->second.paused = false;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = _voices.find(voice); it != _voices.end()) it->second.volume = volume;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    auto it = _voices.find(voice);
    return it != _voices.end() && !it->second.paused;
}

bool NullAudioBackend::IsPaused(VoiceId voice) const {
    auto it = _voices.find(voice);
    return it != _voices.end() && it->second.paused;
}

void NullAudioBackend::Update(double unscaledSeconds) {
    _clock += unscaledSeconds;
    for (auto it = _voices.begin(); it != _voices.end();) {
        Voice& v = it->second;
        // A paused voice keeps its elapsed time: a 2 second clip paused at 0.5 still has 1.5
        // seconds to run after Resume.
        if (!v.paused) v.elapsed += unscaledSeconds;
        // erase returns the entry after the removed one, so the iterator must not be advanced
        // again.
        if (!v.loop && v.elapsed >= v.length) it = _voices.erase(it);
        else ++it;
    }
}

int NullAudioBackend::CountPlayed(const std::string& clip) const {
    auto it = _counts.find(clip);
    return it == _counts.end() ? 0 : it->second;
}

int NullAudioBackend::ActiveVoices() const {
    int n = 0;
    for (auto& [id, v] : _voices) n += !v.paused;
    return n;
}

float NullAudioBackend::VolumeOf(VoiceId voice) const {
    auto it = _voices.find(voice);
    return it == _voices.end() ? 0.0f : it->second.volume;
}

}  // namespace lf
