/*
 * Plays clips through SDL_mixer, whose functions are reached by pointers bound at run time. Open
 * has to succeed before Load or Play can do anything, and it learns the device format that Load
 * needs to turn bytes into seconds. Play lets the library pick a channel and notes a fresh voice
 * id for it in _channelVoice; the other voice calls find the channel again through ChannelOf. Once
 * a channel is reused its former id matches nothing, so a late call with that id cannot disturb
 * the new sound.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"

namespace lf {

namespace {
// SDL_mixer is opened when the audio device is (on the audio worker thread), not linked:
// it brings some twenty-five shared objects (decoders, synthesiser, their own dependencies)
// that every start had to load and bind before its first frame.
struct MixApi {
    // The pointers below may be called only when this is true; after a failed bind some of them
    // are still null.
    bool ok = false;
    std::string error;
    int (*AllocateChannels)(int) = nullptr;
    void (*CloseAudio)() = nullptr;
    void (*FreeChunk)(Mix_Chunk*) = nullptr;
    Mix_Chunk* (*GetChunk)(int) = nullptr;
    int (*HaltChannel)(int) = nullptr;
    int (*Init)(int) = nullptr;
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops*, int) = nullptr;
    int (*OpenAudio)(int, Uint16, int, int) = nullptr;
    void (*Pause)(int) = nullptr;
    int (*Paused)(int) = nullptr;
    int (*PlayChannelTimed)(int, Mix_Chunk*, int, int) = nullptr;
    int (*Playing)(int) = nullptr;
    int (*QuerySpec)(int*, Uint16*, int*) = nullptr;
    void (*Quit)() = nullptr;
    void (*Resume)(int) = nullptr;
    int (*Volume)(int, int) = nullptr;
};

// F is deduced from the field passed in, so the signature declared in MixApi is the one used for
// the call. dlsym knows only the name and cannot check that they agree.
template <class F>
bool Bind(void* lib, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(lib, name));
    return out != nullptr;
}

// The static is built on the first call and the language makes later or concurrent callers wait
// for it. A failure is kept too, so the library is not looked for again. The handle is never
// closed, which keeps the pointers valid until the process ends.
const MixApi& Mixer() {
    static const MixApi api = [] {
        MixApi a;
        void* lib = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            a.error = std::string("SDL_mixer is not available: ") + dlerror();
            return a;
        }
        a.ok = Bind(lib, "Mix_AllocateChannels", a.AllocateChannels) &&
               Bind(lib, "Mix_CloseAudio", a.CloseAudio) &&
               Bind(lib, "Mix_FreeChunk", a.FreeChunk) &&
               Bind(lib, "Mix_GetChunk", a.GetChunk) &&
               Bind(lib, "Mix_HaltChannel", a.HaltChannel) &&
               Bind(lib, "Mix_Init", a.Init) &&
               Bind(lib, "Mix_LoadWAV_RW", a.LoadWAV_RW) &&
               Bind(lib, "Mix_OpenAudio", a.OpenAudio) &&
               Bind(lib, "Mix_Pause", a.Pause) &&
               Bind(lib, "Mix_Paused", a.Paused) &&
               Bind(lib, "Mix_PlayChannelTimed", a.PlayChannelTimed) &&
               Bind(lib, "Mix_Playing", a.Playing) &&
               Bind(lib, "Mix_QuerySpec", a.QuerySpec) &&
               Bind(lib, "Mix_Quit", a.Quit) &&
               Bind(lib, "Mix_Resume", a.Resume) &&
               Bind(lib, "Mix_Volume", a.Volume);
        if (!a.ok) a.error = "SDL_mixer is too old (a function is missing)";
        return a;
    }();
    return api;
}

// Maps 0..1 onto the mixer's 0..128: 0.5 gives 64 and 1.7 is clamped to 128. The lower clamp
// matters as well, because Mix_Volume takes a negative value as a query and would leave the volume
// unchanged.
int ToMixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

SdlMixerBackend::~SdlMixerBackend() {
    if (_open) {
        Mixer().HaltChannel(-1);
        Mixer().CloseAudio();
        Mixer().Quit();
    }
    // Tested apart from _open, since Open can start the subsystem and then fail to open the
    // device. It comes last because the mixer's device runs on that subsystem.
    if (_ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerBackend::Open(int channels, std::string* error) {
    if (!Mixer().ok) {
        if (error) *error = Mixer().error;
        return false;
    }
    // Audio that was already running belongs to someone else, so only a subsystem started here is
    // marked for the destructor to quit.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            if (error) *error = SDL_GetError();
            return false;
        }
        _ownsAudioSubsystem = true;
    }
    Mixer().Init(MIX_INIT_OGG);
    // A buffer of 1024 frames at 44100 Hz is about 23 ms of sound.
    if (Mixer().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    _open = true;
    // SDL_mixer stores a pause as the SDL_GetTicks() of the call and reads 0 as
    // "not paused": a pause within the first millisecond of SDL was silently lost.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    int opened = 0;
    // The device may run at another rate or channel count than was asked for, and Load's lengths
    // depend on the real ones.
    Mixer().QuerySpec(&_frequency, &_format, &opened);
    _outChannels = opened;
    int n = Mixer().AllocateChannels(std::max(1, channels));
    // One entry for each mixing channel, indexed by channel number; 0 means no voice.
    _channelVoice.assign(static_cast<size_t>(n), 0);
    return true;
}

bool SdlMixerBackend::Load(AudioClip& clip) {
    if (!_open || clip.file().empty()) return false;
    // The final 1 hands the stream to the mixer, which closes it. A file that cannot be opened
    // gives a null stream and so a null chunk, caught below.
    Mix_Chunk* chunk = Mixer().LoadWAV_RW(SDL_RWFromFile(clip.file().c_str(), "rb"), 1);
    if (!chunk) {
        Log::Warning("audio: cannot read " + clip.file() + " (" + SDL_GetError() + ")");
        return false;
    }
    // The low byte of an SDL audio format is its bits per sample, 16 giving 2 bytes. The chunk is
    // already converted to the device format, so 176400 bytes of 16-bit stereo at 44100 Hz are
    // 44100 frames, or 1 second.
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
        if (Mixer().GetChunk(static_cast<int>(ch)) == chunk) Mixer().HaltChannel(static_cast<int>(ch));
    Mixer().FreeChunk(chunk);
    clip.backendData = nullptr;
    clip.SetLoaded(false, 0);
}

AudioBackend::VoiceId SdlMixerBackend::Play(const AudioClip& clip, float volume, bool loop) {
    auto* chunk = static_cast<Mix_Chunk*>(clip.backendData);
    if (!_open || !chunk) return 0;
    // The first -1 asks for any free channel and the last sets no time limit; the loop count is -1
    // for endless and 0 for a single pass.
    int ch = Mixer().PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    if (ch < 0) {
        // Every channel busy: grow the pool rather than drop the cue.
        int n = Mixer().AllocateChannels(static_cast<int>(_channelVoice.size()) * 2);
        // Growing keeps the existing entries, so voices already sounding stay on their channels:
        // 16 become 32, with the new ones at 0.
        _channelVoice.resize(static_cast<size_t>(n), 0);
        ch = Mixer().PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
        if (ch < 0) return 0;
    }
    // A channel keeps the volume its former voice had, so it is set for every play.
    Mixer().Volume(ch, ToMixVolume(volume));
    VoiceId id = ++_next;
    _channelVoice[static_cast<size_t>(ch)] = id;
    return id;
}

// Voice 0 is turned away first, because it would otherwise match the first channel without a
// voice.
int SdlMixerBackend::ChannelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    for (size_t ch = 0; ch < _channelVoice.size(); ++ch)
        if (_channelVoice[ch] == voice) return static_cast<int>(ch);
    return -1;
}

void SdlMixerBackend::Stop(VoiceId voice) {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mixer().HaltChannel(ch);
    // Without this the stopped id would still lead to the channel until another sound took it.
    _channelVoice[static_cast<size_t>(ch)] = 0;
}

void SdlMixerBackend::Pause(VoiceId voice) {
    if (int ch = ChannelOf(voice); ch >= 0) Mixer().Pause(ch);
}

void SdlMixerBackend::Resume(VoiceId voice) {
    if (int ch = ChannelOf(voice); ch >= 0) Mixer().Resume(ch);
}

void SdlMixerBackend::SetVolume(VoiceId voice, float volume) {
    if (int ch = ChannelOf(voice); ch >= 0) Mixer().Volume(ch, ToMixVolume(volume));
}

bool SdlMixerBackend::IsPlaying(VoiceId voice) const {
    int ch = ChannelOf(voice);
    // The mixer counts a paused channel as playing, so both questions are needed to tell sounding
    // from paused. A finished voice may still own its channel here, and Playing is what rules it
    // out.
    return ch >= 0 && Mixer().Playing(ch) && !Mixer().Paused(ch);
}

bool SdlMixerBackend::IsPaused(VoiceId voice) const {
    int ch = ChannelOf(voice);
    return ch >= 0 && Mixer().Playing(ch) && Mixer().Paused(ch);
}

}  // namespace lf
