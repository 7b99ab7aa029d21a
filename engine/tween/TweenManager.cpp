/*
 * Runs tweens, timers and sequences as nodes in reusable slots, reached through handles of index
 * plus generation. Update steps the root nodes with Step, which works off the delay and the loop
 * boundaries; ApplyAt then turns a position into eased progress, and ApplySequence does the same
 * for a sequence by placing its children in time. Ending a node only marks it finished, because
 * callbacks may still be running on it; the sweep at the end of Update frees the slot. Handles and
 * the Sequence builder work through the current manager and do nothing without one or on a stale
 * handle.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"

namespace lf {

// One record serves tweens, timers and sequences. Nodes live on the heap behind unique_ptr, so a
// Node reference stays valid when a callback creates tweens and _slots grows.
struct TweenManager::Node {
    HandleId target;
    float duration = 0;
    float delay = 0;
    Ease ease = kDefaultEase;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool ambient = false;
    std::function<void()> capture;
    std::function<void(float)> apply;
    std::function<void()> onUpdate, onComplete, onStepComplete;

    // Run state.
    double delayLeft = 0;
    double position = 0;  // seconds since the delay ended
    int loopsDone = 0;
    bool started = false;
    bool finished = false;
    // Set by AddChild and not cleared again: from then on the parent drives this node and Update
    // no longer steps it.
    bool inSequence = false;
    bool delayApplied = false;

    // Sequence children.
    struct Child {
        // Seconds from the start of the sequence's loop; the child's own delay comes on top.
        float at;
        uint32_t index;
        uint32_t generation;
        bool fired;  // completed (or called, for a callback) in the current loop
    };
    bool isSequence = false;
    std::vector<Child> children;
    std::vector<std::function<void()>> callbacks;  // index into this for callback children
};

namespace {
constexpr double kForever = std::numeric_limits<double>::infinity();
// Clock sums of fixed frame times land a hair short of round values; a tween
// within this many seconds of a boundary counts as having reached it.
constexpr double kEpsilon = 1e-6;
}

TweenManager::TweenManager() {
    _slots.emplace_back();  // index 0 is never used
    _generations.push_back(1);
}

TweenManager::~TweenManager() {
    // Another manager may have been made current since; that one stays.
    if (_current == this) _current = nullptr;
}

// Gives null for index 0, an index out of range, an old generation or a finished node, so a handle
// goes dead as soon as its tween ends, before the slot is freed.
TweenManager::Node* TweenManager::Resolve(TweenHandle h) const {
    if (h._index == 0 || h._index >= _slots.size() || _generations[h._index] != h._generation) return nullptr;
    Node* n = _slots[h._index].get();
    return n && !n->finished ? n : nullptr;
}

// Reuses a freed slot before growing the arrays. _slots and _generations grow together, so one
// index fits both. A new node starts as a root; one that AddChild takes over leaves _roots in the
// next sweep.
TweenHandle TweenManager::Add(std::unique_ptr<Node> node) {
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
        _generations.push_back(1);
    }
    _slots[index] = std::move(node);
    _roots.push_back(index);
    Index(index);
    return {index, _generations[index]};
}

void TweenManager::Index(uint32_t index) {
    Node& node = *_slots[index];
    if (!node.target.IsNull()) _byTarget[node.target.Key()].push_back(index);
}

// Finds the node by its address in _slots, so it has to run before the slot is reset and before
// the target changes.
void TweenManager::Unindex(Node& node) {
    if (node.target.IsNull()) return;
    auto it = _byTarget.find(node.target.Key());
    if (it == _byTarget.end()) return;
    auto& v = it->second;
    v.erase(std::remove_if(v.begin(), v.end(), [&](uint32_t i) { return _slots[i].get() == &node; }), v.end());
    if (v.empty()) _byTarget.erase(it);
}

// Frees a node and, recursively, the children a sequence owns. Raising the generation makes
// handles still held to this slot stale before it is reused.
void TweenManager::Release(uint32_t index) {
    Node* n = _slots[index].get();
    if (!n) return;
    // Callback children have index 0 and keep a `callbacks` slot in `generation`, so they are
    // passed over.
    for (auto& c : n->children)
        if (c.index && _generations[c.index] == c.generation) Release(c.index);
    Unindex(*n);
    _slots[index].reset();
    // On wrap-around 0 is skipped, as it is the generation of a default handle.
    if (++_generations[index] == 0) _generations[index] = 1;
    _free.push_back(index);
}

TweenHandle TweenManager::Create(HandleId target, float duration, std::function<void()> capture,
                                 std::function<void(float)> apply) {
    auto n = std::make_unique<Node>();
    n->target = target;
    n->duration = std::max(0.0f, duration);
    n->capture = std::move(capture);
    n->apply = std::move(apply);
    return Add(std::move(n));
}

TweenHandle TweenManager::CreateSequence(HandleId target) {
    auto n = std::make_unique<Node>();
    n->target = target;
    n->isSequence = true;
    n->ease = Ease::Linear;
    return Add(std::move(n));
}

// Length over all loops, without the delay: 0.5 s with 3 loops gives 1.5. Endless tweens give
// infinity, which no position reaches.
double TweenManager::TotalDuration(const Node& n) const {
    if (n.loops < 0) return kForever;
    return double{n.duration} * std::max(1, n.loops);
}

// Brings the children up to `time` within the current loop, in the order they were added and not
// by start time. A completed child is marked `fired` and not `finished`, so it can play again in
// the next loop. Children run on the sequence's clock, whatever their own unscaled setting.
void TweenManager::ApplySequence(Node& seq, double time) {
    for (size_t i = 0; i < seq.children.size(); ++i) {
        auto& c = seq.children[i];
        if (c.fired || time + kEpsilon < c.at) continue;
        if (c.index == 0) {
            // A callback child.
            c.fired = true;
            // Marked first, so a callback that completes this very sequence is not called a second
            // time.
            if (auto& fn = seq.callbacks[c.generation]) fn();
            continue;
        }
        if (_generations[c.index] != c.generation || !_slots[c.index]) continue;
        Node& child = *_slots[c.index];
        if (!child.target.IsNull() && !HandleTable::Resolve(child.target)) {
            c.fired = true;  // its target is gone: skip it silently
            continue;
        }
        // With at 1, delay 0.5 and time 1.7 the child is 0.2 s in; at time 1.2 it gets -0.3 and
        // waits.
        double local = time - c.at - child.delay;
        if (local < -kEpsilon) continue;
        local = std::max(0.0, local);
        double total = TotalDuration(child);
        if (local + kEpsilon >= total) {
            // Uses the total and not `local`, so a long frame still lands the child exactly on its
            // end.
            ApplyAt(child, total);
            c.fired = true;
            if (child.onComplete) child.onComplete();
        } else {
            ApplyAt(child, local);
        }
    }
}

// Shows the tween at `position`, counted in seconds over all loops. The first call runs capture,
// also when Finish jumps a tween that never took a step; later loops reuse that captured start.
void TweenManager::ApplyAt(Node& n, double position) {
    if (!n.started) {
        n.started = true;
        if (n.capture) n.capture();
    }
    n.position = position;
    if (n.isSequence) {
        // At a loop end `position` counts all loops (6 after the third loop of a 2 s sequence),
        // while child times lie within one loop, hence the cap.
        ApplySequence(n, std::min(position, double{n.duration}));
        if (n.onUpdate) n.onUpdate();
        return;
    }
    float t;
    if (n.duration <= 0) {
        t = 1;
    } else {
        // Duration 1 at position 1.2 is loop 1, 0.2 s in: t is 0.2, or 0.8 for a Yoyo on its way
        // back.
        int loop = static_cast<int>(std::floor(position / n.duration));
        double within = position - double{n.duration} * loop;
        int lastLoop = n.loops < 0 ? loop : std::max(1, n.loops) - 1;
        // The very end falls into a loop past the last: duration 1 with 2 loops at position 2
        // gives loop 2. It is taken as the full end of loop 1, so t is 1, or 0 for Yoyo.
        if (loop > lastLoop) {
            loop = lastLoop;
            within = n.duration;
        }
        t = static_cast<float>(within / n.duration);
        if (n.loopType == LoopType::Yoyo && (loop % 2) == 1) t = 1 - t;
    }
    if (n.apply) n.apply(EaseValue(n.ease, t));
    if (n.onUpdate) n.onUpdate();
}

// Ends a node early; without `complete` no callback runs. A looping sequence completes the
// children of its current loop once and does not replay the loops left.
void TweenManager::Finish(Node& n, bool complete) {
    if (n.finished) return;
    if (complete) {
        // An endless tween has no total, so it goes to the end of its current loop: position 2.3
        // with duration 1 gives 3. The lower bound keeps a zero duration from dividing by zero.
        double end = n.loops < 0 ? (std::floor(n.position / std::max(double{n.duration}, 1e-6)) + 1) * n.duration
                                 : TotalDuration(n);
        ApplyAt(n, end);
    }
    // Set before the callbacks: inside them the handle already reads inactive, and another Kill
    // does nothing.
    n.finished = true;
    if (complete) {
        if (n.onStepComplete) n.onStepComplete();
        if (n.onComplete) n.onComplete();
    }
}

// Returns true while the tween keeps running.
bool TweenManager::Step(Node& n, double dt) {
    if (n.finished) return false;
    if (!n.target.IsNull() && !HandleTable::Resolve(n.target)) {
        n.finished = true;
        return false;
    }
    if (n.delayLeft > 0 || !n.delayApplied) {
        // The delay is read on the first step, so a SetDelay chained after creation counts and a
        // later one has no effect.
        if (!n.delayApplied) {
            n.delayApplied = true;
            n.delayLeft = n.delay;
        }
        if (n.delayLeft > 0) {
            // With 0.01 s of delay left and a 0.016 s frame, the tween itself advances 0.006 s.
            n.delayLeft -= dt;
            if (n.delayLeft > kEpsilon) return true;
            dt = -n.delayLeft;  // carry the remainder into the tween
            n.delayLeft = 0;
        }
    }
    double total = TotalDuration(n);
    double next = n.position + dt;
    if (n.duration > 0) {
        // Loop boundaries crossed in this step: finish each loop exactly.
        while (true) {
            // Position 0.9, dt 0.3, duration 1: next is 1.2, so loop end 1 is applied and reported
            // first, and 1.2 is shown after the loop. A long frame can pass several loop ends this
            // way, with one onStepComplete for each.
            double loopEnd = double{n.duration} * (n.loopsDone + 1);
            if (next + kEpsilon < loopEnd || loopEnd > total) break;
            ApplyAt(n, loopEnd);
            ++n.loopsDone;
            if (n.finished) return false;  // killed from a callback
            if (n.onStepComplete) n.onStepComplete();
            if (n.finished) return false;
            if (n.loops >= 0 && n.loopsDone >= n.loops) {
                n.finished = true;
                if (n.onComplete) n.onComplete();
                return false;
            }
            // Lets the children and callbacks play again in the next loop; the last loop has
            // returned above.
            if (n.isSequence)
                for (auto& c : n.children) c.fired = false;
            n.position = loopEnd;
        }
        if (n.isSequence) {
            // Children need the time within the running loop: next 5.5 with duration 2 and 2 loops
            // done gives 1.5. ApplyAt would cap 5.5 at 2, so it is bypassed here, and `started`
            // and `position` are set by hand.
            double within = next - double{n.duration} * n.loopsDone;
            n.started = true;
            ApplySequence(n, within);
            n.position = next;
            if (n.onUpdate) n.onUpdate();
        } else {
            ApplyAt(n, next);
        }
        return !n.finished;
    }
    // Zero-length tweens and timers end on their first step.
    ApplyAt(n, 0);
    if (n.finished) return false;
    n.finished = true;
    if (n.onStepComplete) n.onStepComplete();
    if (n.onComplete) n.onComplete();
    return false;
}

void TweenManager::Update(double scaledDelta, double unscaledDelta) {
    _updating = true;
    // Tweens created during this pass take their first step next frame.
    size_t count = _roots.size();
    // Goes by index because a callback may add tweens, which can reallocate _roots.
    for (size_t i = 0; i < count; ++i) {
        uint32_t index = _roots[i];
        Node* n = _slots[index].get();
        if (!n || n->inSequence || n->finished) continue;
        Step(*n, n->unscaled ? unscaledDelta : scaledDelta);
    }
    _updating = false;
    // Drop what ended (also tweens killed or moved into sequences meanwhile).
    std::vector<uint32_t> kept;
    kept.reserve(_roots.size());
    for (uint32_t index : _roots) {
        Node* n = _slots[index].get();
        // A finished sequence earlier in the list may already have freed this child.
        if (!n) continue;
        // From here on the parent's child list is what keeps track of this slot, and releasing the
        // parent frees it.
        if (n->inSequence) continue;
        if (n->finished) {
            Release(index);
            continue;
        }
        kept.push_back(index);
    }
    _roots.swap(kept);
}

int TweenManager::KillTarget(HandleId target, bool complete) {
    auto it = _byTarget.find(target.Key());
    if (it == _byTarget.end()) return 0;
    // A copy, since completing a tween can run callbacks that change this target's list.
    std::vector<uint32_t> indices = it->second;
    int killed = 0;
    for (uint32_t index : indices) {
        Node* n = _slots[index].get();
        if (!n || n->finished || n->inSequence) continue;
        Finish(*n, complete);
        ++killed;
    }
    return killed;
}

// Only marks the tweens, with no jump to the end and no callbacks; the next Update frees the
// slots.
void TweenManager::KillAll() {
    for (uint32_t index : _roots)
        if (Node* n = _slots[index].get()) n->finished = true;
}

size_t TweenManager::MovingCount() const {
    size_t n = 0;
    for (uint32_t index : _roots) {
        const Node* node = _slots[index].get();
        if (!node || node->finished || node->inSequence || node->loops < 0 || node->ambient || node->delayLeft > 0) continue;
        // A node with neither apply nor children, such as a plain timer, moves nothing. A sequence
        // has no apply of its own and is judged by its children.
        if (node->apply || !node->children.empty()) ++n;
    }
    return n;
}

size_t TweenManager::ActiveCount() const {
    size_t n = 0;
    for (uint32_t index : _roots) {
        Node* node = _slots[index].get();
        if (node && !node->finished && !node->inSequence) ++n;
    }
    return n;
}

// --- TweenHandle -------------------------------------------------------------

bool TweenHandle::IsActive() const {
    auto* m = TweenManager::Current();
    return m && m->Resolve(*this) != nullptr;
}

void TweenHandle::Kill(bool complete) {
    auto* m = TweenManager::Current();
    if (!m) return;
    if (auto* n = m->Resolve(*this)) {
        if (n->inSequence) {
            Log::Warning("A tween inside a sequence cannot be killed on its own");
            return;
        }
        m->Finish(*n, complete);
    }
}

// Changes a live node and returns the handle. A comma in `body` must stand inside parentheses, or
// the preprocessor takes it as the start of a second argument.
#define LF_TWEEN_SET(body)                                       \
    if (auto* m = TweenManager::Current())                       \
        if (auto* n = m->Resolve(*this)) {                       \
            body;                                                \
        }                                                        \
    return *this

TweenHandle& TweenHandle::SetEase(Ease ease) { LF_TWEEN_SET(n->ease = ease); }
TweenHandle& TweenHandle::SetDelay(float seconds) { LF_TWEEN_SET(n->delay = std::max(0.0f, seconds)); }
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    // 0 becomes 1, and a negative count becomes -1.
    LF_TWEEN_SET(n->loops = loops < 0 ? -1 : std::max(1, loops); n->loopType = type);
}
TweenHandle& TweenHandle::SetUnscaled(bool unscaled) { LF_TWEEN_SET(n->unscaled = unscaled); }
TweenHandle& TweenHandle::SetAmbient(bool ambient) { LF_TWEEN_SET(n->ambient = ambient); }
TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) { LF_TWEEN_SET(n->onUpdate = std::move(fn)); }
TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) { LF_TWEEN_SET(n->onComplete = std::move(fn)); }
TweenHandle& TweenHandle::OnStepComplete(std::function<void()> fn) {
    LF_TWEEN_SET(n->onStepComplete = std::move(fn));
}
TweenHandle& TweenHandle::SetTarget(HandleId target) {
    // Unindex looks up the old target's key, so it has to come before the assignment.
    LF_TWEEN_SET(m->Unindex(*n); n->target = target; m->Index(_index));
}
#undef LF_TWEEN_SET

float TweenHandle::Duration() const {
    auto* m = TweenManager::Current();
    auto* n = m ? m->Resolve(*this) : nullptr;
    return n ? n->duration : 0;
}

float TweenHandle::Elapsed() const {
    auto* m = TweenManager::Current();
    auto* n = m ? m->Resolve(*this) : nullptr;
    return n ? static_cast<float>(n->position) : 0;
}

// --- Sequence ----------------------------------------------------------------

Sequence::Sequence(HandleId target) {
    if (auto* m = TweenManager::Current()) _handle = m->CreateSequence(target);
}

// Hands a tween that has not started over to the sequence. Its end is worked out here from delay,
// duration and loops, so these must be set before it is added; later changes do not lengthen the
// sequence.
void Sequence::AddChild(float at, TweenHandle child, bool advance) {
    auto* m = TweenManager::Current();
    auto* seq = m ? m->Resolve(_handle) : nullptr;
    auto* c = m ? m->Resolve(child) : nullptr;
    if (!seq || !c || c == seq) return;
    if (c->started || c->inSequence) {
        Log::Warning("A tween that already runs or sits in a sequence cannot be added to another");
        return;
    }
    // An endless child would make the sequence's duration infinite, so this comes before the end
    // is computed.
    if (c->loops < 0) {
        Log::Warning("An endless tween cannot be nested in a sequence; it plays once");
        c->loops = 1;
    }
    c->inSequence = true;
    m->Unindex(*c);
    seq->children.push_back({at, child._index, child._generation, false});
    // At 1 with delay 0.5, duration 0.25 and 2 loops, the child ends at 2.
    float end = at + c->delay + static_cast<float>(m->TotalDuration(*c));
    seq->duration = std::max(seq->duration, end);
    if (advance) _lastStart = at;
}

// Starts at the current end, which an Insert may have moved: 1 s appended, then 2 s inserted at
// 0.5, puts the next Append at 2.5.
Sequence& Sequence::Append(TweenHandle tween) {
    auto* m = TweenManager::Current();
    auto* seq = m ? m->Resolve(_handle) : nullptr;
    if (seq) AddChild(seq->duration, tween, true);
    return *this;
}

// Shares the start of the last appended tween; Join, Insert and intervals do not move that start.
Sequence& Sequence::Join(TweenHandle tween) {
    AddChild(_lastStart, tween, false);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, TweenHandle tween) {
    AddChild(std::max(0.0f, atSeconds), tween, false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    auto* m = TweenManager::Current();
    if (auto* seq = m ? m->Resolve(_handle) : nullptr) seq->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    auto* m = TweenManager::Current();
    if (auto* seq = m ? m->Resolve(_handle) : nullptr) InsertCallback(seq->duration, std::move(fn));
    return *this;
}

// A time past the current end lengthens the sequence. Entries are only ever added to `callbacks`,
// so the stored slot stays right.
Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    auto* m = TweenManager::Current();
    auto* seq = m ? m->Resolve(_handle) : nullptr;
    if (!seq) return *this;
    seq->callbacks.push_back(std::move(fn));
    // A callback child: index 0, generation = its slot in `callbacks`.
    seq->children.push_back({std::max(0.0f, atSeconds), 0, static_cast<uint32_t>(seq->callbacks.size() - 1), false});
    seq->duration = std::max(seq->duration, atSeconds);
    return *this;
}

}  // namespace lf
