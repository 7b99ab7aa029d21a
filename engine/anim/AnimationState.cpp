/*
 * Turns requests to play animations into timed notifications and poses. SetAnimation and
 * AddAnimation look up a name, wrap it in an entry and give it to SetCurrent or to the tail of the
 * track's queue. Update moves the entries' clocks through Advance, promotes queued entries that
 * are due and ends finished crossfades. Notifications pass through _queue in the order they arise,
 * and Drain empties it. Apply reads the same entries to compute a pose but changes no clock and
 * queues nothing, so skipping it does not affect playback.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/base/Log.h"

namespace lf {

namespace {
// A figure whose asset lacks an animation asks for it every frame; say so once.
void ReportMissing(const SkeletonData& data, std::string_view name) {
    // Shared by all states in the process, so a hundred figures with the same asset and the same
    // missing name give one line.
    static std::mutex mutex;
    static std::set<std::string> reported;
    std::string key = data.source() + "\n" + std::string(name);
    std::lock_guard lock(mutex);
    if (reported.insert(key).second)
        Log::Warning("skeleton " + data.name() + ": no animation named \"" + std::string(name) + "\" (" +
                     data.source() + ")");
}

// Lerp of angles in degrees along the shorter way round.
float LerpAngle(float a, float b, float t) {
    // fmod leaves a difference within one turn, and one correction brings it within half a turn.
    // From 350 to 10, -340 becomes 20, so t = 0.5 gives 360: the result is not wrapped.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180) d -= 360;
    else if (d < -180) d += 360;
    return a + d * t;
}

// Blends in place: t = 0 gives `from`, t = 1 keeps `to`. Both poses must have the same layout,
// since `from` is indexed by the sizes of `to`. Of a slot only the color is blended; the rest
// comes from `to` at once.
void BlendPose(const Pose& from, Pose& to, float t) {
    for (size_t i = 0; i < to.bones.size(); ++i) {
        const BonePose& a = from.bones[i];
        BonePose& b = to.bones[i];
        b.x = Lerp(a.x, b.x, t);
        b.y = Lerp(a.y, b.y, t);
        b.rotation = LerpAngle(a.rotation, b.rotation, t);
        b.scaleX = Lerp(a.scaleX, b.scaleX, t);
        b.scaleY = Lerp(a.scaleY, b.scaleY, t);
    }
    for (size_t i = 0; i < to.slots.size(); ++i) to.slots[i].color = Lerp(from.slots[i].color, to.slots[i].color, t);
}

// Counts entries with the newest included, so one track evaluates at most four animations per
// pose.
constexpr int kMaxMixChain = 4;
// Bounds what one step can queue: a loop of 0.01 seconds given a 10 second step would otherwise
// complete about 1000 times.
constexpr int kMaxLoopsPerUpdate = 64;
}  // namespace

void AnimationStateData::SetMix(std::string_view from, std::string_view to, float seconds) {
    // Replaces an earlier override of the pair. NewEntry copies the duration, so entries that
    // already exist keep theirs.
    _mixes[{std::string(from), std::string(to)}] = std::max(0.0f, seconds);
}

float AnimationStateData::GetMix(const Animation* from, const Animation* to) const {
    if (from && to) {
        // The pair is ordered: an override from walk to run does not cover run to walk.
        auto it = _mixes.find({from->name(), to->name()});
        if (it != _mixes.end()) return it->second;
    }
    return defaultMix;
}

float TrackEntry::AnimationTime() const {
    // Wraps in double before narrowing, so a loop that has run for hours keeps its precision. With
    // a duration of 2 and a track time of 5, a loop is at 1 and a one-shot stays at 2. A zero
    // duration returns early because fmod by zero gives NaN.
    double d = _animation->duration();
    if (d <= 0) return 0;
    if (loop) return static_cast<float>(std::fmod(_trackTime, d));
    return static_cast<float>(std::min(_trackTime, d));
}

AnimationState::AnimationState(std::shared_ptr<AnimationStateData> data) : _data(std::move(data)) {}
AnimationState::~AnimationState() = default;

const Animation* AnimationState::Find(std::string_view name) {
    const Animation* a = _data->skeletonData()->FindAnimation(name);
    if (!a) ReportMissing(*_data->skeletonData(), name);
    return a;
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, const Animation* anim, bool loop,
                                                     const TrackEntry* last) {
    auto e = std::make_shared<TrackEntry>();
    e->_data = _data->skeletonData();
    e->_animation = anim;
    e->_track = track;
    e->loop = loop;
    // `last` is the entry this one will follow, which for AddAnimation is the tail of the queue
    // and not what plays now. Without one there is nothing to fade from.
    e->mixDuration = last ? _data->GetMix(last->_animation, anim) : 0;
    return e;
}

// An entry can be reached by several paths that end it, so _ended lets End through once. Setting
// the flag beforehand suppresses End altogether, which is how queued entries that never started
// are dropped silently.
void AnimationState::Queue(Kind kind, const std::shared_ptr<TrackEntry>& entry, const Event* ev) {
    if (kind == Kind::End) {
        if (entry->_ended) return;
        entry->_ended = true;
    }
    _queue.push_back({kind, entry, ev});
}

void AnimationState::EndChain(const std::shared_ptr<TrackEntry>& from) {
    for (auto e = from; e; e = e->_mixingFrom) Queue(Kind::End, e);
}

// Makes `entry` current and the old entry its fade source. The queueing order is what listeners
// see: Interrupt of the old entry, End of whatever is dropped, then Start of the new one.
void AnimationState::SetCurrent(int track, std::shared_ptr<TrackEntry> entry) {
    if (static_cast<size_t>(track) >= _tracks.size()) _tracks.resize(static_cast<size_t>(track) + 1);
    std::shared_ptr<TrackEntry> from = std::move(_tracks[static_cast<size_t>(track)]);
    _tracks[static_cast<size_t>(track)] = entry;
    if (from) {
        Queue(Kind::Interrupt, from);
        if (!from->_updated) {
            // Never shown: fade in over what it was fading in over instead.
            entry->_mixingFrom = from->_mixingFrom;
            from->_mixingFrom.reset();
            Queue(Kind::End, from);
        } else {
            entry->_mixingFrom = from;
        }
        // The old entry may live on as a fade source or in a caller's hands, but its queue must
        // not stay attached to it. When `entry` came from that queue, it still carries the entries
        // after it.
        from->_next.reset();
        // Keep the crossfade chain short: drop the oldest entries.
        int depth = 0;
        // If E arrives while D, C, B and A are chained, the depth reaches 4 at B, so A gets its
        // End and is released.
        for (TrackEntry* e = entry.get(); e; e = e->_mixingFrom.get())
            if (++depth >= kMaxMixChain && e->_mixingFrom) {
                EndChain(e->_mixingFrom);
                e->_mixingFrom.reset();
                break;
            }
    }
    Queue(Kind::Start, entry);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    if (track < 0) return nullptr;
    const Animation* anim = Find(name);
    if (!anim) return nullptr;
    TrackEntry* current = static_cast<size_t>(track) < _tracks.size() ? _tracks[static_cast<size_t>(track)].get() : nullptr;
    if (current) {
        // Queued entries are dropped: this replaces everything on the track.
        for (auto n = current->_next; n; n = n->_next) n->_ended = true;
    }
    // Reads the mix from `current` first, because SetCurrent may release that entry.
    auto entry = NewEntry(track, anim, loop, current);
    SetCurrent(track, entry);
    // Listeners have run by the time the caller gets the entry, unless this call comes from a
    // callback, when the outer drain delivers later.
    Drain();
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    if (track < 0) return nullptr;
    const Animation* anim = Find(name);
    if (!anim) return nullptr;
    TrackEntry* last = static_cast<size_t>(track) < _tracks.size() ? _tracks[static_cast<size_t>(track)].get() : nullptr;
    if (!last) {
        auto entry = NewEntry(track, anim, loop, nullptr);
        SetCurrent(track, entry);
        Drain();
        return entry;
    }
    while (last->_next) last = last->_next.get();
    auto entry = NewEntry(track, anim, loop, last);
    if (delay <= 0) {
        double d = last->_animation->duration();
        double end = d;
        // Finds the end of the pass in progress. With a duration of 2 and a track time of 5 that
        // is 6, so a delay of -0.5 becomes 5.5. An entry that is still queued has track time 0 and
        // gives the end of its first pass.
        if (last->loop && d > 0) end = d * (std::floor(last->_trackTime / d) + 1);
        delay = static_cast<float>(std::max(0.0, end + delay));
    }
    entry->_delay = delay;
    last->_next = entry;
    return entry;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= _tracks.size()) return;
    // Emptied before Drain, so an End callback finds the track free and may start something on it.
    auto current = std::move(_tracks[static_cast<size_t>(track)]);
    if (!current) return;
    for (auto n = current->_next; n; n = n->_next) n->_ended = true;
    current->_next.reset();
    EndChain(current);
    Drain();
}

void AnimationState::ClearTracks() {
    bool draining = _draining;
    _draining = true;  // deliver everything in one drain below
    for (int i = 0; i < static_cast<int>(_tracks.size()); ++i) ClearTrack(i);
    // Restored, not set to false: inside a callback the outer Drain is still running and delivers
    // what was queued here.
    _draining = draining;
    _tracks.clear();
    Drain();
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= _tracks.size()) return nullptr;
    return _tracks[static_cast<size_t>(track)];
}

// Moves the clock from t0 to t1 and queues the events and completions passed on the way. The first
// advance includes events at the very start; later ones exclude t0, since the previous step
// already covered it. That keeps an event on a step boundary from firing twice.
void AnimationState::Advance(const std::shared_ptr<TrackEntry>& e, double delta) {
    TrackEntry& en = *e;
    double t0 = en._trackTime, t1 = t0 + delta;
    bool first = !en._updated;
    en._trackTime = t1;
    en._updated = true;
    const double d = en._animation->duration();
    const auto& events = en._animation->events();

    // Events with lo < time <= hi (lo <= time when the pass starts at lo).
    auto fire = [&](double lo, double hi, bool fromStart) {
        // Relies on events being in ascending time order, as the first one past `hi` ends the
        // search.
        for (const Event& ev : events) {
            double t = ev.time;
            if (t > hi) break;
            if (t > lo || (fromStart && t >= lo)) Queue(Kind::Event, e, &ev);
        }
    };

    // With no length there are no passes to count: a loop completes on every advance, a one-shot
    // once.
    if (d <= 0) {
        if (first) fire(0, 0, true);
        if (en.loop || first) {
            ++en._completions;
            Queue(Kind::Complete, e);
        }
        return;
    }
    if (!en.loop) {
        // The clock of a finished one-shot still runs, because a queued entry's delay is measured
        // against it.
        if (en._completions > 0) return;
        fire(t0, std::min(t1, d), first);
        if (t1 >= d) {
            ++en._completions;
            Queue(Kind::Complete, e);
        }
        return;
    }
    double k0 = std::floor(t0 / d), k1 = std::floor(t1 / d);
    if (k1 - k0 > kMaxLoopsPerUpdate) k0 = k1 - kMaxLoopsPerUpdate;  // a huge step: keep the last passes
    // Each turn covers one pass. With a duration of 1, going from 0.8 to 2.3 covers 0.8 to 1, then
    // 0 to 1, then 0 to 0.3, with two completions. When k0 was raised above, `lo` is negative in
    // the first turn, so that pass is covered whole.
    for (double k = k0; k <= k1; ++k) {
        double lo = k == k0 ? t0 - k0 * d : 0;
        double hi = k == k1 ? t1 - k1 * d : d;
        fire(lo, hi, (k == k0 && first) || k > k0);
        if (k < k1) {
            ++en._completions;
            Queue(Kind::Complete, e);
        }
    }
}

// Works from the oldest fade inward. The fade runs on the state's time alone, so an entry's own
// timeScale changes its motion but not the length of its crossfade. Once done, everything behind
// the entry ends with it.
void AnimationState::UpdateMixingFrom(TrackEntry& to, double delta) {
    auto from = to._mixingFrom;
    if (!from) return;
    UpdateMixingFrom(*from, delta);
    // A mixing-out entry keeps moving, silently.
    from->_trackTime += delta * from->timeScale;
    to._mixTime += static_cast<float>(delta);
    if (to._mixTime >= to.mixDuration) {
        EndChain(from);
        to._mixingFrom.reset();
    }
}

void AnimationState::Update(float delta) {
    double base = static_cast<double>(delta) * timeScale;
    for (size_t i = 0; i < _tracks.size(); ++i) {
        auto current = _tracks[i];
        if (!current) continue;
        double d = base * current->timeScale;
        Advance(current, d);
        // The current entry has advanced first, so its Complete precedes its Interrupt. If it is
        // at 2.1 and the delay is 2.0, the next entry starts 0.1 in, and no time is lost at the
        // switch. At most one queued entry is promoted per track and update.
        if (auto next = current->_next; next && current->_trackTime >= next->_delay) {
            double carry = current->_trackTime - next->_delay;
            SetCurrent(static_cast<int>(i), next);
            Advance(next, carry);
            current = next;
        }
        UpdateMixingFrom(*current, base);
    }
}

// The flag makes nested calls return, so callbacks never nest and order is kept. The queue is
// cleared only after the loop, which reads its size anew each time to reach late additions.
void AnimationState::Drain() {
    if (_draining) return;
    _draining = true;
    for (size_t i = 0; i < _queue.size(); ++i) {
        // Copy: callbacks may queue more and grow the vector.
        Queued q = _queue[i];
        // The copied item shares ownership of the entry, so the reference holds even if a callback
        // clears the track.
        TrackEntry& e = *q.entry;
        switch (q.kind) {
            case Kind::Start:
                if (e.onStart) e.onStart(e);
                start.Invoke(e);
                break;
            case Kind::Interrupt:
                if (e.onInterrupt) e.onInterrupt(e);
                interrupt.Invoke(e);
                break;
            case Kind::End:
                if (e.onEnd) e.onEnd(e);
                end.Invoke(e);
                break;
            case Kind::Complete:
                if (e.onComplete) e.onComplete(e);
                complete.Invoke(e);
                break;
            case Kind::Event:
                if (e.onEvent) e.onEvent(e, *q.event);
                event.Invoke(e, *q.event);
                break;
        }
    }
    _queue.clear();
    _draining = false;
}

ListenerId AnimationState::OnEvent(std::string name, std::function<void(TrackEntry&, const Event&)> callback) {
    if (!callback) return 0;
    return event.Add([name = std::move(name), cb = std::move(callback)](TrackEntry& e, const Event& ev) {
        if (ev.name == name) cb(e, ev);
    });
}

// Apply does not reset slots, so without this an attachment shown by the old animation would stay
// on the figure. The whole chain is walked, as an older entry may have keyed slots the nearer ones
// do not.
void AnimationState::ResetMixedOutSlots(const TrackEntry& to, const TrackEntry* from, Pose& pose) const {
    // Slots the fading-out animations drove and the new one does not go back to the setup pose.
    const auto& setup = _data->skeletonData()->slots();
    for (; from; from = from->_mixingFrom.get())
        for (size_t s = 0; s < setup.size(); ++s)
            if (from->_animation->KeysSlot(static_cast<int>(s)) && !to._animation->KeysSlot(static_cast<int>(s)))
                pose.slots[s] = {setup[s].color, setup[s].attachment};
}

// Poses the entry from `base`, then blends it over the pose of its fade source, found by
// recursion. Each level has its own scratch pose, so a deeper call cannot overwrite `out`.
Pose& AnimationState::PoseOf(const TrackEntry& entry, const Pose& base, size_t depth) {
    Pose& out = _scratch[depth];
    out = base;
    entry._animation->Apply(*_data->skeletonData(), entry.AnimationTime(), out);
    if (entry._mixingFrom && entry.mixDuration > 0) {
        // A mix time of 0.1 out of 0.4 gives 0.25: a quarter of the new pose over three quarters
        // of the old.
        float m = std::clamp(entry._mixTime / entry.mixDuration, 0.0f, 1.0f);
        const Pose& from = PoseOf(*entry._mixingFrom, base, depth + 1);
        ResetMixedOutSlots(entry, entry._mixingFrom.get(), out);
        BlendPose(from, out, m);
    } else if (entry._mixingFrom) {
        ResetMixedOutSlots(entry, entry._mixingFrom.get(), out);
    }
    return out;
}

// An empty track still adds an input without animation, so positions in `out` match track numbers.
// After a false return `out` may be partly filled and must not be used.
bool AnimationState::RepeatablePose(std::vector<PoseInput>& out) const {
    out.clear();
    for (const auto& entry : _tracks) {
        if (!entry) {
            out.push_back({});
            continue;
        }
        if (entry->_mixingFrom || entry->alpha < 1) return false;
        out.push_back({entry->_animation, entry->AnimationTime()});
    }
    return true;
}

void AnimationState::ApplyInputs(const std::vector<PoseInput>& inputs, Skeleton& skeleton) const {
    // One entry at full weight replaces what its animation keys and reads nothing of the pose:
    // Apply's copy through the scratch poses comes to writing it in place.
    skeleton.SetBonesToSetupPose();
    for (const PoseInput& in : inputs)
        if (in.animation) in.animation->Apply(*_data->skeletonData(), in.time, skeleton.pose());
    skeleton.UpdateWorldTransform();
}

void AnimationState::Apply(Skeleton& skeleton) {
    skeleton.SetBonesToSetupPose();
    for (const auto& entry : _tracks) {
        if (!entry) continue;
        size_t chain = 1;
        for (const TrackEntry* e = entry.get(); e; e = e->_mixingFrom.get()) ++chain;
        // Sized before the recursion so references into it stay valid.
        if (_scratch.size() < chain + 1) _scratch.resize(chain + 1);
        // Each track builds on the result of those below it. This copy is both the base for
        // PoseOf, which starts at depth 1 to leave it intact, and what a light track is blended
        // over.
        _scratch[0] = skeleton.pose();
        Pose& result = PoseOf(*entry, _scratch[0], 1);
        if (entry->alpha < 1) BlendPose(_scratch[0], result, std::clamp(entry->alpha, 0.0f, 1.0f));
        skeleton.pose() = result;
    }
    skeleton.UpdateWorldTransform();
}

}  // namespace lf
