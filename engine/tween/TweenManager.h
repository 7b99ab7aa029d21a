#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"

namespace lf {

enum class LoopType : uint8_t { Restart, Yoyo };

class TweenManager;

// Handle to a tween, timer or sequence owned by the tween manager. Reads as
// inactive once the tween completed or was killed. Setters return the handle
// so settings chain: Tween::Move(obj, to, 1).SetEase(Ease::OutBack).OnComplete(...).
// Settings must be made before the tween's first step (the frame it was created on).
class TweenHandle {
public:
    TweenHandle() = default;
    bool IsActive() const;
    // Ends the tween; with `complete` it first jumps to its end and fires OnComplete.
    void Kill(bool complete = false);

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    // -1 loops forever.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs on the unscaled clock (popups do, so they animate while the game is paused).
    TweenHandle& SetUnscaled(bool unscaled = true);
    // Part of a scene's idle loop (a tutorial hand's gesture played over and over): not
    // counted as motion that ends, so it does not keep the frame rate up.
    TweenHandle& SetAmbient(bool ambient = true);
    TweenHandle& OnUpdate(std::function<void()> fn);
    TweenHandle& OnComplete(std::function<void()> fn);
    // Called at the end of every loop, including the last.
    TweenHandle& OnStepComplete(std::function<void()> fn);
    // Binds the tween to a target: it ends silently when the target is destroyed
    // and is found by TweenManager::KillTarget.
    TweenHandle& SetTarget(HandleId target);

    // Seconds of one loop (sequences: the whole sequence), without the delay.
    float Duration() const;
    // Seconds played since the delay ended, over all loops.
    float Elapsed() const;
    bool operator==(const TweenHandle&) const = default;

private:
    friend class TweenManager;
    friend class Sequence;
    TweenHandle(uint32_t index, uint32_t generation) : _index(index), _generation(generation) {}
    uint32_t _index = 0;
    uint32_t _generation = 0;
};

// The one owner of every tween and timer. Tweens are bound to a target's
// handle: each step re-resolves it and a stale one ends the tween silently,
// so nothing runs against a destroyed object.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    static TweenManager* Current() { return _current; }
    static void SetCurrent(TweenManager* m) { _current = m; }

    // A property tween. `capture` runs once when the tween starts (after its
    // delay) to record the start value; `apply` receives eased progress 0..1.
    TweenHandle Create(HandleId target, float duration, std::function<void()> capture,
                       std::function<void(float)> apply);
    // An empty sequence; fill it with the Sequence builder.
    TweenHandle CreateSequence(HandleId target);

    // Advances every running tween; scaled tweens by `scaledDelta`, unscaled ones by `unscaledDelta`.
    void Update(double scaledDelta, double unscaledDelta);
    // Every tween bound to `target`; with `complete` each jumps to its end first.
    int KillTarget(HandleId target, bool complete = false);
    void KillAll();
    size_t ActiveCount() const;
    // Tweens that move something and end: past their delay, not looping forever and not
    // marked ambient (idle loops), not a waiting timer (which moves nothing).
    size_t MovingCount() const;

private:
    friend class TweenHandle;
    friend class Sequence;
    struct Node;
    Node* Resolve(TweenHandle h) const;
    TweenHandle Add(std::unique_ptr<Node> node);
    void Release(uint32_t index);
    bool Step(Node& node, double dt);
    void ApplyAt(Node& node, double position);
    void ApplySequence(Node& seq, double time);
    void Finish(Node& node, bool complete);
    double TotalDuration(const Node& node) const;
    void Unindex(Node& node);
    void Index(uint32_t index);

    static inline TweenManager* _current = nullptr;
    std::vector<std::unique_ptr<Node>> _slots;
    std::vector<uint32_t> _generations;
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _roots;
    std::unordered_map<uint64_t, std::vector<uint32_t>> _byTarget;
    bool _updating = false;
};

// Builds a sequence: children play one after another (Append), together
// with the last appended one (Join) or at a given time (Insert).
class Sequence {
public:
    explicit Sequence(HandleId target = {});
    Sequence& Append(TweenHandle tween);
    Sequence& Join(TweenHandle tween);
    Sequence& Insert(float atSeconds, TweenHandle tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
    TweenHandle handle() const { return _handle; }
    operator TweenHandle() const { return _handle; }

private:
    void AddChild(float at, TweenHandle child, bool advance);
    TweenHandle _handle;
    float _lastStart = 0;
};

}  // namespace lf
