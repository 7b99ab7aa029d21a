/*
 * Plays one-shot cues and looping background music from clips indexed by sound type. Awake makes
 * sure there is an audio system and two sources, and Start keeps the object across scenes and
 * builds the index from the published catalog. A cue requested earlier builds the index itself.
 * Cues without a clip are silently skipped.
 */
#include "game/core/SoundController.h"

#include "engine/app/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/Data.h"
#include "game/core/ResourcesController.h"
#include "game/core/SoundResources.h"

namespace lf {

namespace {
// ClipOf returns a reference, so its out-of-range answer needs an object that outlives the call.
const std::shared_ptr<AudioClip> kSilent;
}

void SoundController::Awake() {
    if (!AudioSystem::Current() && Engine::Current()) AudioSystem::Install(*Engine::Current());
    if (!backgroundAudio) backgroundAudio = gameObject().AddComponent<AudioSource>();
    if (!onceAudio) onceAudio = gameObject().AddComponent<AudioSource>();
}

void SoundController::Start() {
    GameObject::DontDestroyOnLoad(&gameObject());
    if (backgroundAudio) backgroundAudio->loop = true;
    BuildClipIndex();
}

void SoundController::BuildClipIndex() {
    // Set before the early returns, so a missing catalog or audio system is not retried and logged
    // on every cue. Start still rebuilds the index.
    _indexed = true;
    // Every slot starts null, so the early returns leave a full-sized index of silent cues.
    audioClips.assign(kSoundTypeCount, nullptr);
    auto catalog = ResourcesController::Sound;
    if (!catalog) {
        Log::Warning("sound: no sound catalog published; every cue is silent");
        return;
    }
    AudioSystem* audio = AudioSystem::Current();
    if (!audio) {
        Log::Warning("sound: no audio system; every cue is silent");
        return;
    }
    int silent = 0;
    for (int i = 0; i < kSoundTypeCount; ++i) {
        std::string clip = catalog->ClipOf(static_cast<SoundType>(i));
        if (clip.empty()) {
            ++silent;
            continue;
        }
        auto loaded = audio->LoadClip(clip);
        // A returned clip may still have failed to load, so both conditions are checked before it
        // is stored.
        if (loaded && loaded->loaded())
            audioClips[static_cast<size_t>(i)] = loaded;
        else
            ++silent;
    }
    if (silent) Log::Warning("sound: " + std::to_string(silent) + " cue(s) have no playable clip and stay silent");
}

const std::shared_ptr<AudioClip>& SoundController::ClipOf(SoundType soundType) {
    if (!_indexed) BuildClipIndex();
    // A negative value turns into a huge index, so the single upper-bound check rejects it too.
    auto i = static_cast<size_t>(soundType);
    return i < audioClips.size() ? audioClips[i] : kSilent;
}

bool SoundController::HasClip(SoundType soundType) const {
    auto i = static_cast<size_t>(soundType);
    return i < audioClips.size() && audioClips[i];
}

void SoundController::PlayOnce(SoundType soundType) {
    const auto& clip = ClipOf(soundType);
    if (!clip || !Data::SoundState() || !onceAudio) return;
    onceAudio->PlayOneShot(clip);
}

void SoundController::PlayBackground(SoundType soundType) {
    const auto& clip = ClipOf(soundType);
    // With music off, this returns before touching the source, so its current clip stays set.
    if (!clip || !Data::MusicState() || !backgroundAudio) return;
    backgroundAudio->loop = true;
    backgroundAudio->clip = clip;
    backgroundAudio->Play();
}

void SoundController::PauseBackground() {
    if (backgroundAudio) backgroundAudio->Pause();
}

}  // namespace lf
