#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/scene/CallbackList.h"

namespace lf {

class Skeleton;
class SkeletonData;

// Crossfade durations between animations of one SkeletonData: a default and
// overrides per (from, to) pair. Shared by the states that use the same data.
class AnimationStateData {
public:
    explicit AnimationStateData(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {}

    const std::shared_ptr<const SkeletonData>& skeletonData() const { return _data; }
    // Seconds; used when no pair override exists.
    float defaultMix = 0;
    void SetMix(std::string_view from, std::string_view to, float seconds);
    float GetMix(const Animation* from, const Animation* to) const;

private:
    std::shared_ptr<const SkeletonData> _data;
    std::map<std::pair<std::string, std::string>, float> _mixes;
};

// One animation playing (or queued) on a track. Handed out as shared_ptr so a
// caller may keep it; it stays valid after the track has moved on.
class TrackEntry {
public:
    const Animation& animation() const { return *_animation; }
    const std::string& name() const { return _animation->name(); }
    int trackIndex() const { return _track; }

    bool loop = false;
    // A one-shot that is part of an idle loop (a tutorial gesture): not gameplay motion.
    bool ambient = false;
    // Seconds over which this entry fades in over the one it replaced. May be
    // changed right after SetAnimation (0: a hard cut).
    float mixDuration = 0;
    float timeScale = 1;
    // Weight of this track over the tracks below it.
    float alpha = 1;

    // Seconds since the entry started (not wrapped).
    double trackTime() const { return _trackTime; }
    // Where in the animation the entry is: wrapped for a loop, clamped otherwise.
    float AnimationTime() const;
    // Seconds of crossfade done so far.
    float mixTime() const { return _mixTime; }
    // A non-looping entry that reached its end, or a looping one that finished a pass.
    bool IsComplete() const { return _completions > 0; }
    int completions() const { return _completions; }
    // The entry this one is fading in over; null once the crossfade is done.
    const std::shared_ptr<TrackEntry>& mixingFrom() const { return _mixingFrom; }
    const std::shared_ptr<TrackEntry>& next() const { return _next; }
    float delay() const { return _delay; }

    // Callbacks of this entry alone; they run before the state's listeners.
    std::function<void(TrackEntry&)> onStart, onInterrupt, onEnd, onComplete;
    std::function<void(TrackEntry&, const Event&)> onEvent;

private:
    friend class AnimationState;
    std::shared_ptr<const SkeletonData> _data;  // keeps `_animation` alive as long as the entry
    const Animation* _animation = nullptr;
    int _track = 0;
    double _trackTime = 0;
    float _mixTime = 0;
    float _delay = 0;
    int _completions = 0;
    bool _updated = false;  // advanced at least once (so it has been shown)
    bool _ended = false;
    std::shared_ptr<TrackEntry> _mixingFrom;
    std::shared_ptr<TrackEntry> _next;
};

// Tracks of animations over one figure. Update advances time and queues the
// notifications (start, interrupt, event, complete, end); Drain delivers them;
// Apply writes the pose into a Skeleton. Callbacks may set new animations while
// the queue drains: what they queue is delivered in the same drain.
// Owned by a skeleton component; main thread only.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<AnimationStateData> data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    AnimationStateData& data() { return *_data; }
    const std::shared_ptr<AnimationStateData>& dataPtr() const { return _data; }

    // Plays `name` on `track` now, replacing (and crossfading from) what plays
    // there. Null, with one log line per missing name, when the data has no
    // such animation; the track then keeps what it was playing.
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    // Queues `name` after the last entry of the track. `delay` seconds after that
    // entry started; <= 0: that many seconds before its end (its end of loop when
    // looping). On an empty track it starts at once.
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
    // Ends what the track plays (and has queued); the figure's bones go back to the setup pose.
    void ClearTrack(int track);
    void ClearTracks();
    // Null when the track is empty.
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    int TrackCount() const { return static_cast<int>(_tracks.size()); }

    // Speed of every track.
    float timeScale = 1;

    // Advances every track by `delta` seconds and queues its notifications.
    void Update(float delta);
    // Delivers queued notifications (reentrant calls return at once).
    void Drain();
    bool HasQueuedEvents() const { return !_queue.empty(); }
    // Writes the current pose of all tracks into `skeleton` (bones start from the
    // setup pose; slots keep their state unless an animation keys them).
    void Apply(Skeleton& skeleton);

    // What Apply reads from the tracks: each track's animation and the time in it.
    struct PoseInput {
        const Animation* animation = nullptr;
        float time = 0;
    };
    // Fills `out` and returns true when Apply depends on nothing else and gives the same pose
    // when run again on its own result: every track plays one entry at full weight. A crossfade
    // or a lighter track blends with the pose it starts from, so applying twice moves the slots.
    bool RepeatablePose(std::vector<PoseInput>& out) const;
    // Writes the pose of inputs RepeatablePose gave (at any time since): what Apply wrote then.
    void ApplyInputs(const std::vector<PoseInput>& inputs, Skeleton& skeleton) const;

    // The state's listeners, called for every entry after the entry's own callback.
    CallbackList<TrackEntry&> start, interrupt, end, complete;
    CallbackList<TrackEntry&, const Event&> event;
    // Listens to user events of one name, from any animation on any track.
    ListenerId OnEvent(std::string name, std::function<void(TrackEntry&, const Event&)> callback);

private:
    enum class Kind : uint8_t { Start, Interrupt, End, Complete, Event };
    struct Queued {
        Kind kind;
        std::shared_ptr<TrackEntry> entry;
        const Event* event = nullptr;
    };
    const Animation* Find(std::string_view name);
    std::shared_ptr<TrackEntry> NewEntry(int track, const Animation* anim, bool loop, const TrackEntry* last);
    void SetCurrent(int track, std::shared_ptr<TrackEntry> entry);
    void Advance(const std::shared_ptr<TrackEntry>& e, double delta);
    void UpdateMixingFrom(TrackEntry& to, double delta);
    void EndChain(const std::shared_ptr<TrackEntry>& from);
    void Queue(Kind kind, const std::shared_ptr<TrackEntry>& entry, const Event* ev = nullptr);
    Pose& PoseOf(const TrackEntry& entry, const Pose& base, size_t depth);
    void ResetMixedOutSlots(const TrackEntry& to, const TrackEntry* from, Pose& pose) const;

    std::shared_ptr<AnimationStateData> _data;
    std::vector<std::shared_ptr<TrackEntry>> _tracks;
    std::vector<Queued> _queue;
    bool _draining = false;
    std::vector<Pose> _scratch;
};

}  // namespace lf
