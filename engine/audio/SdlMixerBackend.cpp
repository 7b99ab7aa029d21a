#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"

namespace lf {

namespace {
int ToMixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

SdlMixerBackend::~SdlMixerBackend() {
    if (_open) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (_ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerBackend::Open(int channels, std::string* error) {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            if (error) *error = SDL_GetError();
            return false;
        }
        _ownsAudioSubsystem = true;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (error) *error = Mix_GetError();
        return false;
    }
    _open = true;
    // SDL_mixer stores a pause as the SDL_GetTicks() of the call and reads 0 as
    // "not paused": a pause within the first millisecond of SDL was silently lost.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    int opened = 0;
    Mix_QuerySpec(&_frequency, &_format, &opened);
    _outChannels = opened;
    int n = Mix_AllocateChannels(std::max(1, channels));
    _channelVoice.assign(static_cast<size_t>(n), 0);
    return true;
}

bool SdlMixerBackend::Load(AudioClip& clip) {
    if (!_open || clip.file().empty()) return false;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.file().c_str());
    if (!chunk) {
        Log::Warning("audio: cannot read " + clip.file() + " (" + Mix_GetError() + ")");
        return false;
    }
    int bytesPerSample = (_format & 0xFF) / 8;
    double frames = static_cast<double>(chunk->alen) / std::max(1, bytesPerSample * _outChannels);
    clip.backendData = chunk;
    clip.SetLoaded(true, frames / std::max(1, _frequency));
    return true;
}

void SdlMixerBackend::Unload(AudioClip& clip) {
    auto* chunk = static_cast<Mix_Chunk*>(clip.backendData);
    if (!chunk) return;
    // A chunk still playing must be stopped before it is freed.
    for (size_t ch = 0; ch < _channelVoice.size(); ++ch)
        if (Mix_GetChunk(static_cast<int>(ch)) == chunk) Mix_HaltChannel(static_cast<int>(ch));
    Mix_FreeChunk(chunk);
    clip.backendData = nullptr;
    clip.SetLoaded(false, 0);
}

AudioBackend::VoiceId SdlMixerBackend::Play(const AudioClip& clip, float volume, bool loop) {
    auto* chunk = static_cast<Mix_Chunk*>(clip.backendData);
    if (!_open || !chunk) return 0;
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0) {
        // Every channel busy: grow the pool rather than drop the cue.
        int n = Mix_AllocateChannels(static_cast<int>(_channelVoice.size()) * 2);
        _channelVoice.resize(static_cast<size_t>(n), 0);
        ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (ch < 0) return 0;
    }
    Mix_Volume(ch, ToMixVolume(volume));
    VoiceId id = ++_next;
    _channelVoice[static_cast<size_t>(ch)] = id;
    return id;
}

int SdlMixerBackend::ChannelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    for (size_t ch = 0; ch < _channelVoice.size(); ++ch)
        if (_channelVoice[ch] == voice) return static_cast<int>(ch);
    return -1;
}

void SdlMixerBackend::Stop(VoiceId voice) {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    _channelVoice[static_cast<size_t>(ch)] = 0;
}

void SdlMixerBackend::Pause(VoiceId voice) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Pause(ch);
}

void SdlMixerBackend::Resume(VoiceId voice) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Resume(ch);
}

void SdlMixerBackend::SetVolume(VoiceId voice, float volume) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, ToMixVolume(volume));
}

bool SdlMixerBackend::IsPlaying(VoiceId voice) const {
    int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) && !Mix_Paused(ch);
}

bool SdlMixerBackend::IsPaused(VoiceId voice) const {
    int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) && Mix_Paused(ch);
}

}  // namespace lf
