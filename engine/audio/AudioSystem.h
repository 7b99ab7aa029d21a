#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/app/EngineSystem.h"
#include "engine/audio/AudioBackend.h"

namespace lf {

class AudioClip;
class NullAudioBackend;

// Owns the sound backend and the clip cache. Headless engines (and machines
// where no device opens) get the null backend, which records what was played.
class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;
    static AudioSystem* Current() { return _current; }
    // Adds a system unless present: the null backend when the engine is
    // headless, SDL_mixer otherwise (falling back to null with a log line).
    // Adding a system while the engine runs its system hooks is not safe: install
    // at start-up (or from a component callback, never from inside a system hook).
    static AudioSystem* Install(class Engine& engine);

    AudioBackend& backend() { return *_backend; }
    // The null backend when it is the one in use, else null.
    NullAudioBackend* nullBackend() const;

    // The clip of an asset path (looked up in the asset folder, then the
    // generated assets), loaded once. Never null; an unreadable one is not `loaded()`.
    std::shared_ptr<AudioClip> LoadClip(const std::string& path);
    void ClearClips();

    // Multiplies every source's volume (0..1).
    float masterVolume() const { return _master; }
    void SetMasterVolume(float volume);

    void BeginFrame(Engine& engine) override;

private:
    static inline AudioSystem* _current = nullptr;
    std::unique_ptr<AudioBackend> _backend;
    std::map<std::string, std::shared_ptr<AudioClip>> _clips;
    float _master = 1;
};

}  // namespace lf
