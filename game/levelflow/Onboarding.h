#pragma once

#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Singleton.h"
#include "engine/tween/TweenManager.h"

namespace lf {

class GameObject;
class LevelMap;
class ParticleEmitter;
class RectTransform;
class RoomTower;
class SkeletonGraphic;
struct Lesson;

// Keeps a UI rectangle of a screen canvas over a point of the board (the
// hero's grip, a room's centre) while the camera moves. The point is asked
// for every frame; a target that is gone (nullopt) leaves the rectangle where
// it last stood.
class BoardPointer : public Component {
public:
    std::function<std::optional<Vec3>()> target;

    // Moves the rectangle now (the lesson calls it before its first frame).
    void Follow();

protected:
    void LateUpdate() override { Follow(); }
};

// The looping hand: it presses at StartObject, and once the press has played
// and FX has run it drags to EndObject in `duration` seconds while the arrow
// trail grows along the path; then it starts again. Used on its own (the
// hint) and inside both lessons.
class OnboardingHand : public Component {
public:
    Ref<RectTransform> StartObject;
    Ref<RectTransform> EndObject;
    Ref<SkeletonGraphic> HandObject;
    std::string HandAnim = "Press";
    float duration = 1;
    Ref<ParticleEmitter> FX;
    // The arrow trail; its pivot sits at the start, it is turned toward the end
    // and grows from nothing to `sizeDelta` during the drag.
    Ref<RectTransform> Arrows;
    Vec2 sizeDelta;
    TweenHandle sequence;

    // Presses done since the loop started (tests read it).
    int Presses() const { return _presses; }
    void StopLoop();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Press();
    void AfterPress();
    void Drag();
    void AimArrows();
    int _presses = 0;
    int _run = 0;  // bumps on stop: callbacks of an older run do nothing
    bool _started = false;
};

// The very first lesson: drag the hero into the room, then read who is
// stronger. Done once (the "Onboarding0" flag).
class Onboarding1 : public Singleton<Onboarding1> {
public:
    Ref<OnboardingHand> hand;
    Ref<GameObject> Round1, Round2;
    Ref<GameObject> TextBackgroundHero, TextBackgroundEnemy, Arrow, Text2;

    static bool IsDone();
    static void SetDone(bool done);
    // The hero has landed in a room after a drag.
    void ShowRound2();
    bool InRound2() const { return _round2; }

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    bool _round2 = false;
};

// A lesson of several steps, one per drag: StartRound shows the current step
// when the hero waits for a drag, EndRound hides it when he lands. Done once
// per level number ("OnboardingLevel" + the stored level).
class Onboarding : public Singleton<Onboarding> {
public:
    std::vector<Ref<GameObject>> Rounds;
    int indexRound = 0;

    static std::string Key();
    static bool IsDone();
    static void SetDone(bool done);
    void StartRound();
    void EndRound();

protected:
    void Awake() override;
    void Start() override;
};

// Builds the level's lesson over the board on a screen canvas of its own,
// under `parent` (an object of the game scene outside every canvas, so that it
// goes with the scene), and returns its root, or null when the level has none
// or it is already done. The hand drags from the hero to each step's room.
GameObject* BuildLesson(const Lesson& lesson, LevelMap& map, GameObject* parent);

// A hand alone from the hero to `room` (the hint), with an optional caption; its root is returned.
GameObject* BuildPointingHand(RoomTower& room, const std::string& caption, GameObject* parent);

// The live room of the level file's visit tower `tower`, room `room`; null
// once it has been torn down.
RoomTower* FindFileRoom(LevelMap& map, int tower, int room);

}  // namespace lf
