#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonInterfaces.h"
#include "engine/render/Drawable.h"

namespace lf {

// Common part of the world and UI skeleton components: loads the shared data,
// owns the figure's Skeleton and AnimationState, and draws the posed attachments.
// The AnimationSystem advances time (and drains notifications) before the
// components' Update and applies the pose after LateUpdate, so animations set
// during Update show in the same frame.
class SkeletonComponent : public Drawable,
                          public IAnimationStateComponent,
                          public ISkeletonComponent,
                          public ISkeletonAnimation {
public:
    ~SkeletonComponent() override;

    // Skeleton file, relative to assets/ (used when `skeletonData` is not set).
    std::string skeletonDataFile;
    std::shared_ptr<const SkeletonData> skeletonData;
    // Skin set when the figure is created (empty: only "default").
    std::string initialSkinName;
    // Animation started on track 0 when the figure is created (empty: setup pose).
    std::string startingAnimation;
    bool startingLoop = true;
    // Crossfade used between animations without a pair override, seconds.
    float defaultMix = 0;
    float timeScale = 1;
    // Advance on the unscaled clock (screens that animate while the game is paused).
    bool unscaledTime = false;

    // Loads the data and builds the figure; true when it has one. Called when the
    // component wakes; call again with overwrite to rebuild after changing the data.
    bool Initialize(bool overwrite = false);
    bool valid() const { return _state != nullptr; }

    AnimationState* animationState() const override { return _state.get(); }
    // Written up to the frame's pose first (see the owed pose below).
    Skeleton* skeleton() const override {
        PayOwedPose();
        return _skeleton.get();
    }
    float TimeScale() const override { return timeScale; }
    void SetTimeScale(float scale) override { timeScale = scale; }

    // Tint and alpha of the whole figure (the skeleton's colour).
    Color color() const;
    void SetColor(Color c);

    // Skeleton units -> this object's local space (identity in the world; the
    // UI variant scales to UI units).
    virtual Affine SkeletonToLocal() const { return {}; }
    virtual bool IsUI() const = 0;

    // Driven by the AnimationSystem.
    void UpdateAnimation(float scaledDelta, float unscaledDelta);
    // Poses the figure from its tracks now.
    void ApplyPose();
    // The frame's pose: written now, or owed until someone asks for the skeleton.
    void OwePose();

    // The figure's attachments with models in world (or canvas) space, in draw order.
    void CollectQuads(std::vector<SkeletonQuad>& out) const;
    void Draw(Renderer& renderer, const DrawContext& context) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::unique_ptr<Skeleton> _skeleton;
    std::unique_ptr<AnimationState> _state;
    mutable std::vector<SkeletonQuad> _quads;
    // The last pose applied and what it was made from. A figure whose tracks stand still (a
    // finished one-shot, a paused track) or that is posed twice in a frame (the rooms pose the
    // figures they hold before the frame poses them all) is not posed again while its skeleton
    // still holds exactly that pose.
    struct PoseMemo {
        bool valid = false;
        std::vector<AnimationState::PoseInput> inputs;
        Pose pose;
        bool flipX = false, flipY = false;
        uint64_t worldGeneration = 0;
    };
    // The frame's pose is owed rather than written when it can be written later from what it
    // is made of (RepeatablePose): whoever asks for the skeleton gets it written first, so a
    // frame in which nobody looks (headless play) poses nothing. It is written at once before
    // the tracks change animation, since what the old animation keyed stays in the slots, and
    // before a crossfade, which blends with the pose it starts from.
    mutable PoseMemo _memo;
    mutable bool _owed = false;
    mutable std::vector<AnimationState::PoseInput> _owedInputs;
    std::vector<AnimationState::PoseInput> _inputs;
    bool PoseIsCurrent(const std::vector<AnimationState::PoseInput>& inputs) const;
    void WritePose(const std::vector<AnimationState::PoseInput>& inputs) const;
    void PayOwedPose() const;
    // Pays the owed pose when its animations differ from those of `inputs`.
    void PayOwedPoseUnlike(const std::vector<AnimationState::PoseInput>& inputs) const;
};

// A figure in the world: skeleton units are world units under the object's transform.
class SkeletonAnimation : public SkeletonComponent {
public:
    bool IsUI() const override { return false; }
};

// A figure inside a canvas: skeleton units times `unitsPerSkeletonUnit` UI units.
class SkeletonGraphic : public SkeletonComponent {
public:
    float unitsPerSkeletonUnit = 100;
    bool IsUI() const override { return true; }
    Affine SkeletonToLocal() const override {
        return Affine::Make(Vec3(0, 0, 0), 0, Vec3(unitsPerSkeletonUnit, unitsPerSkeletonUnit, 1));
    }
};

}  // namespace lf
