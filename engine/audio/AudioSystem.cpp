/*
 * Connects the engine to a sound backend and caches clips by asset path. Install picks the backend
 * from the engine's configuration, LoadClip finds a file and hands it to that backend, and
 * BeginFrame passes on the unscaled frame time once per frame.
 */
#include "engine/audio/AudioSystem.h"

#include <filesystem>

#include "engine/app/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/DeferredAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/base/AssetLocation.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"

namespace lf {

namespace {
std::string FindSoundFile(const std::string& path) {
    std::error_code ec;
    // An absolute path is taken as it is and never searched for in the asset folders.
    if (!path.empty() && path.front() == '/') return std::filesystem::exists(path, ec) ? path : std::string();
    // The generated folder comes first, so its file wins over one of the same relative path in the
    // asset folder.
    for (const std::string& dir : {AssetLocation::GeneratedDir(), AssetLocation::Dir()}) {
        std::string f = dir + "/" + path;
        if (std::filesystem::exists(f, ec)) return f;
    }
    return {};
}
}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : _backend(std::move(backend)) {
    if (!_backend) _backend = std::make_unique<NullAudioBackend>();
    _current = this;
}

AudioSystem::~AudioSystem() {
    // Clips are unloaded while the backend still exists, since the backend holds their samples.
    ClearClips();
    if (_current == this) _current = nullptr;
}

AudioSystem* AudioSystem::Install(Engine& engine) {
    // A second call returns the system already installed and leaves its backend alone.
    if (auto* s = engine.GetSystem<AudioSystem>()) return s;
    std::unique_ptr<AudioBackend> backend;
    if (!engine.config().headless) {
        // The device opens on a worker thread, started with the second frame: the first frame
        // neither waits for the device scan nor shares the cores with it.
        backend = std::make_unique<DeferredAudioBackend>(
            32,
            [](int channels, std::string* error) -> std::unique_ptr<AudioBackend> {
                auto sdl = std::make_unique<SdlMixerBackend>();
                // Returning null reports the failure, with the reason in `error`; the deferred
                // backend then stays silent for good.
                if (sdl->Open(channels, error)) return sdl;
                return nullptr;
            },
            /*startAtUpdate=*/2);
    }
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    return engine.AddSystem(std::make_unique<AudioSystem>(std::move(backend)));
}

NullAudioBackend* AudioSystem::nullBackend() const { return dynamic_cast<NullAudioBackend*>(_backend.get()); }

std::shared_ptr<AudioClip> AudioSystem::LoadClip(const std::string& path) {
    if (auto it = _clips.find(path); it != _clips.end()) return it->second;
    auto clip = std::make_shared<AudioClip>(path, FindSoundFile(path));
    if (!_backend->Load(*clip)) Log::Warning("audio: cannot load clip \"" + path + "\"");
    // A clip that failed to load is cached too, so later requests for the path neither search the
    // disk nor warn again until ClearClips.
    _clips[path] = clip;
    return clip;
}

void AudioSystem::ClearClips() {
    for (auto& [path, clip] : _clips) _backend->Unload(*clip);
    _clips.clear();
}

void AudioSystem::SetMasterVolume(float volume) { _master = volume < 0 ? 0 : volume > 1 ? 1 : volume; }

void AudioSystem::BeginFrame(Engine&) { _backend->Update(Time::unscaledDeltaTimeExact()); }

}  // namespace lf
