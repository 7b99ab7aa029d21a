/*
 * Builds the tutorial overlays and runs them. BuildLesson makes a canvas with markers, a looping
 * hand and captions, then attaches Onboarding1 for the first lesson or Onboarding for one of
 * several steps. Each marker asks a function for a board point and converts it to canvas space,
 * and the hand cycles through Press, AfterPress and Drag between two such markers. The lessons
 * raise IsOnboarding on the game controller while a step is showing and record completion through
 * Data, whose flag id has to be set before each read or write.
 */
#include "game/levelflow/Onboarding.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/board/LevelFile.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"
#include "game/levelflow/GameController.h"
#include "game/ui/PopupLayout.h"
#include "game/units/LevelMap.h"
#include "game/units/Player.h"
#include "game/units/RoomTower.h"
#include "game/units/VisitTower.h"

namespace lf {

namespace {

// Pause between the end of the press and the drag when no FX times it.
constexpr float kPressPause = 0.25f;
// Drawing order: over the board's figures (their canvases go up to 100), under the pointer trail.
constexpr int kLessonSortingOrder = 101;

// The grip lies 0.7 board units above the hero's position. It is worked out anew on each call, so
// markers that use this function as their target follow him; without a controller or a hero there
// is no point.
std::optional<Vec3> HeroGrip() {
    GameController* gc = GameController::Instance();
    Player* p = gc ? gc->Player() : nullptr;
    if (!p) return std::nullopt;
    const Vec3 at = p->transform().position();
    return Vec3{at.x, at.y + 0.7f, 0};
}

// Averages two opposite corners, which gives the middle wherever the pivot is: corners (1, 2) and
// (4, 6) give (2.5, 4). A room without a rectangle falls back to its own position.
std::optional<Vec3> RoomCentre(RoomTower* room) {
    if (!room) return std::nullopt;
    RectTransform* rt = room->rectTransform();
    if (!rt) return room->transform().position();
    Vec3 c[4];
    rt->GetWorldCorners(c);
    return Vec3{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f, 0};
}

// The centre of a room of the level file, looked up when asked: the towers
// collect their rooms only when they start, and rooms are torn down later.
std::function<std::optional<Vec3>()> FileRoomCentre(LevelMap& map, int tower, int room) {
    // The lambda outlives this call, so it holds a Ref and looks the map up again each time; a map
    // that is gone yields no point instead of a dangling pointer.
    Ref<LevelMap> ref(&map);
    return [ref, tower, room]() -> std::optional<Vec3> {
        LevelMap* m = ref.Get();
        return m ? RoomCentre(FindFileRoom(*m, tower, room)) : std::nullopt;
    };
}

// The lesson's own screen canvas.
GameObject* LessonCanvas(const std::string& name, GameObject* parent) {
    GameObject* root = GameObject::Create(name, parent);
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kLessonSortingOrder;
    root->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0;
    return root;
}

GameObject* FullScreen(GameObject* parent, const std::string& name) {
    RectTransform* rt = PopupLayout::Rect(parent, name, {0, 0});
    rt->StretchToParent();
    return &rt->gameObject();
}

RectTransform* Marker(GameObject* parent, const std::string& name, std::function<std::optional<Vec3>()> target) {
    RectTransform* rt = PopupLayout::Rect(parent, name, {10, 10});
    auto* p = rt->gameObject().AddComponent<BoardPointer>();
    p->target = std::move(target);
    // Placed at once because AddHand reads the start marker's position straight after creating it,
    // before any LateUpdate has run.
    p->Follow();
    return rt;
}

// A caption on a plate, drawn over the board.
GameObject* Caption(GameObject* parent, const std::string& name, const std::string& term, Vec2 size, Vec2 anchor,
                    Vec2 position) {
    Image* plate = PopupLayout::Picture(parent, name, "art/ui/level_label.svg", size, anchor, position);
    // The plate is stretched to the requested size, whatever the proportions of its picture.
    plate->preserveAspect = false;
    plate->color = {1, 1, 1, 0.94f};
    Text* t = PopupLayout::Label(&plate->gameObject(), "Text", term, 54, {size.x - 70, size.y - 40});
    t->raycastTarget = false;
    return &plate->gameObject();
}

// The hand, its trail and its two markers inside `parent`.
OnboardingHand* AddHand(GameObject* parent, std::function<std::optional<Vec3>()> from,
                        std::function<std::optional<Vec3>()> to) {
    GameObject* holder = FullScreen(parent, "Hand");
    RectTransform* start = Marker(holder, "StartObject", std::move(from));
    RectTransform* end = Marker(holder, "EndObject", std::move(to));

    // Width 0 gives the trail no length to begin with; the height of 70 is the thickness it keeps
    // while growing.
    Image* arrows = PopupLayout::Picture(holder, "Arrows", "art/fx/arrow.svg", {0, 70});
    arrows->raycastTarget = false;
    arrows->color = {1, 1, 1, 0.85f};
    RectTransform* arrowsRect = arrows->GetComponent<RectTransform>();
    // With the pivot in the middle of the left edge, widening the trail pushes only its far end
    // outward, and turning it swings it about the start point.
    arrowsRect->pivot = {0, 0.5f};

    RectTransform* handRect = PopupLayout::Rect(holder, "HandObject", {200, 200});
    auto* skel = handRect->gameObject().AddComponent<SkeletonGraphic>();
    skel->skeletonDataFile = "skeletons/Hand.json";
    skel->startingAnimation = "Idle";
    skel->unitsPerSkeletonUnit = 360;
    handRect->transform().SetPosition(start->transform().position());

    auto* hand = holder->AddComponent<OnboardingHand>();
    hand->StartObject = start;
    hand->EndObject = end;
    hand->HandObject = skel;
    hand->Arrows = arrowsRect;
    return hand;
}

}  // namespace

// --- BoardPointer ------------------------------------------------------------------

void BoardPointer::Follow() {
    if (!target) return;
    // The point goes from board to screen to the parent's local space, so the parent needs a
    // rectangle. When the point, camera, parent rectangle or conversion is missing, the position
    // is left untouched.
    const std::optional<Vec3> world = target();
    Camera* cam = Camera::main();
    GameObject* parent = gameObject().parent();
    RectTransform* space = parent ? parent->GetComponent<RectTransform>() : nullptr;
    if (!world || !cam || !space) return;
    Vec2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*space, cam->WorldToScreenPoint(*world), nullptr, local))
        transform().SetLocalPosition({local.x, local.y, 0});
}

// --- OnboardingHand ------------------------------------------------------------------

void OnboardingHand::Awake() {
    if (RectTransform* a = Arrows.Get()) {
        // Remembers the size the trail was built with, then collapses it so that nothing shows
        // before the first drag. AimArrows later replaces the width and keeps the height.
        sizeDelta = a->sizeDelta;
        a->sizeDelta = {0, 0};
    }
}

// The first press waits for Start. OnEnable does nothing until `_started` is set, so the first
// activation does not begin two loops; later activations restart the loop that OnDisable stopped.
void OnboardingHand::Start() {
    _started = true;
    Press();
}

void OnboardingHand::OnEnable() {
    if (_started) Press();
}

void OnboardingHand::OnDisable() { StopLoop(); }

void OnboardingHand::StopLoop() {
    // Killing tweens does not cover the press animation's completion callback, so the run number
    // guards that one. A press begun in run 0 finds 1 here after a stop and does nothing.
    ++_run;
    sequence.Kill();
    // The hand's move and the trail's growth are owned by different objects, so each needs its own
    // kill.
    if (SkeletonGraphic* h = HandObject.Get()) Tween::Kill(&h->gameObject());
    if (RectTransform* a = Arrows.Get()) {
        Tween::Kill(a->Handle());
        a->sizeDelta = {0, 0};
    }
}

void OnboardingHand::Press() {
    ++_presses;
    const int run = _run;
    // The callback may fire after this component is gone; the Ref then gives null and the loop
    // simply ends.
    Ref<OnboardingHand> self(this);
    auto after = [self, run] {
        if (OnboardingHand* h = self.Get(); h && h->_run == run) h->AfterPress();
    };
    std::shared_ptr<TrackEntry> entry;
    if (SkeletonGraphic* h = HandObject.Get())
        if (AnimationState* st = h->animationState()) entry = st->SetAnimation(0, HandAnim, false);
    if (entry) {
        // One call per press: the entry is dropped when the next press replaces it. The gesture
        // repeats until the player moves: idle motion, which may run at the ambient rate.
        entry->ambient = true;
        entry->onComplete = [after](TrackEntry&) { after(); };
    } else {
        // No figure (headless without skeletons): the press lasts what the asset's does.
        sequence = Tween::Delay(Handle(), 0.5f, after);
    }
}

// Middle stage of the loop: shows the press effect, if one is set, and waits for its duration
// before dragging. The wait is kept in `sequence` so that StopLoop can cancel it.
void OnboardingHand::AfterPress() {
    float pause = kPressPause;
    if (ParticleEmitter* fx = FX.Get()) {
        fx->gameObject().SetActive(true);
        fx->Play();
        pause = fx->duration;
    }
    const int run = _run;
    Ref<OnboardingHand> self(this);
    sequence = Tween::Delay(Handle(), pause, [self, run] {
        if (OnboardingHand* h = self.Get(); h && h->_run == run) h->Drag();
    });
}

// Lays the trail from the start marker toward the end marker and computes its full length. Both
// positions are local, which works because the markers and the trail share one parent. With a
// start at (0, 0) and an end at (300, 400) the angle is about 53 degrees, the distance 500 and the
// trail 440 long.
void OnboardingHand::AimArrows() {
    RectTransform* a = Arrows.Get();
    RectTransform* s = StartObject.Get();
    RectTransform* e = EndObject.Get();
    if (!a || !s || !e) return;
    const Vec3 from = s->transform().localPosition();
    const Vec3 to = e->transform().localPosition();
    const float dx = to.x - from.x, dy = to.y - from.y;
    a->transform().SetLocalPosition(from);
    // Markers closer than 60 units give a length of 0, never a negative one. A height that was
    // never set becomes 70.
    a->transform().SetLocalRotation(std::atan2(dy, dx) * 180.0f / 3.14159265f);
    // The trail stops short of the hand's finger at the end.
    sizeDelta = {std::max(0.0f, std::sqrt(dx * dx + dy * dy) - 60.0f), sizeDelta.y > 0 ? sizeDelta.y : 70.0f};
}

// Last stage of the loop: the trail grows and the hand travels over the same `duration`. Without a
// hand or an end marker the loop stops here, since only the hand's arrival starts the next press.
void OnboardingHand::Drag() {
    SkeletonGraphic* hand = HandObject.Get();
    RectTransform* end = EndObject.Get();
    if (!hand || !end) return;
    // Aimed again for every drag, as the markers may have moved with the camera since the last
    // one.
    AimArrows();
    if (AnimationState* st = hand->animationState()) st->SetAnimation(0, "Idle", true);
    const int run = _run;
    Ref<OnboardingHand> self(this);
    if (RectTransform* a = Arrows.Get()) {
        Ref<RectTransform> ar(a);
        const Vec2 full = sizeDelta;
        // Only the width changes; the height is equal at both ends of the tween, so the trail
        // lengthens without thickening.
        Tween::Value(Vec3{0, full.y, 0}, Vec3{full.x, full.y, 0}, duration,
                     [ar](Vec3 v) {
                         if (RectTransform* r = ar.Get()) r->sizeDelta = {v.x, v.y};
                     },
                     a->Handle())
            .SetAmbient()
            .OnComplete([ar] {
                if (RectTransform* r = ar.Get()) r->sizeDelta = {0, 0};
            });
    }
    // The destination is read once, as the drag starts. A marker that moves during the drag is
    // caught up with on the next round.
    Tween::Move(&hand->gameObject(), end->transform().position(), duration).SetEase(Ease::InOutSine).SetAmbient().OnComplete([self, run] {
        OnboardingHand* h = self.Get();
        if (!h || h->_run != run) return;
        // Jump back to the start first, so that the next press plays there and not over the target
        // room.
        if (SkeletonGraphic* g = h->HandObject.Get())
            if (RectTransform* s = h->StartObject.Get()) g->transform().SetPosition(s->transform().position());
        h->Press();
    });
}

// --- Onboarding1 ------------------------------------------------------------------------

bool Onboarding1::IsDone() {
    // Data has one id slot, which Onboarding also overwrites with its own key, so it is set again
    // before every access.
    Data::IdCheckUnlocked = Constants::ONBOARDING_FIRST;
    return Data::IsUnlocked();
}

void Onboarding1::SetDone(bool done) {
    Data::IdCheckUnlocked = Constants::ONBOARDING_FIRST;
    Data::SetIsUnlocked(done);
}

void Onboarding1::Awake() {
    if (IsDone()) {
        // A finished lesson removes itself and leaves its rounds as they were.
        GameObject::Destroy(&gameObject());
        return;
    }
    if (GameObject* r = Round1.Get()) r->SetActive(true);
    if (GameObject* r = Round2.Get()) r->SetActive(false);
}

void Onboarding1::Start() {
    // Tested again so that a finished lesson does not raise IsOnboarding, which only the end of
    // round 2 would lower.
    if (IsDone()) return;
    if (GameController* gc = GameController::Instance()) gc->IsOnboarding = true;
}

void Onboarding1::OnDisable() {
    if (OnboardingHand* h = hand.Get()) h->StopLoop();
}

// Replaces the drag demonstration with the power comparison. The delays all count from this
// moment: hero caption at 0.3 s, arrow at 0.8, enemy caption at 1.3, closing text at 1.8 and the
// end at 3.3, which leaves the closing text 1.5 s on screen.
void Onboarding1::ShowRound2() {
    if (_round2) return;  // the lesson has one drag; a later landing changes nothing
    _round2 = true;
    if (OnboardingHand* h = hand.Get()) h->StopLoop();
    if (GameObject* r = Round1.Get()) r->SetActive(false);
    if (GameObject* r = Round2.Get()) r->SetActive(true);
    // Hidden before the timers start, so each piece appears at its own moment and not together
    // with the round.
    for (auto* o : {&TextBackgroundHero, &TextBackgroundEnemy, &Arrow, &Text2})
        if (GameObject* g = o->Get()) g->SetActive(false);
    auto show = [](const Ref<GameObject>& o) {
        return [o] {
            if (GameObject* g = o.Get()) g->SetActive(true);
        };
    };
    const HandleId owner = Handle();
    Tween::Delay(owner, 0.3f, show(TextBackgroundHero));
    Tween::Delay(owner, 0.8f, show(Arrow));
    Tween::Delay(owner, 1.3f, show(TextBackgroundEnemy));
    Tween::Delay(owner, 1.8f, show(Text2));
    Ref<Onboarding1> self(this);
    Tween::Delay(owner, 3.3f, [self] {
        // The lesson counts as done only once the whole sequence has played; leaving earlier keeps
        // the flag unset. The object is destroyed last, after the flag and the controller are
        // updated.
        SetDone(true);
        if (GameController* gc = GameController::Instance()) gc->IsOnboarding = false;
        if (Onboarding1* o = self.Get()) GameObject::Destroy(&o->gameObject());
    });
}

// --- Onboarding ----------------------------------------------------------------------------

std::string Onboarding::Key() { return std::string(Constants::ONBOARDING_LEVEL) + std::to_string(Data::CurrentLevel()); }

bool Onboarding::IsDone() {
    // The key depends on the current level, so it is rebuilt on every call: level 3 gives the
    // ONBOARDING_LEVEL prefix followed by "3".
    Data::IdCheckUnlocked = Key();
    return Data::IsUnlocked();
}

void Onboarding::SetDone(bool done) {
    Data::IdCheckUnlocked = Key();
    Data::SetIsUnlocked(done);
}

void Onboarding::Awake() {
    if (IsDone()) {
        GameObject::Destroy(&gameObject());
        return;
    }
    for (auto& r : Rounds)
        if (GameObject* g = r.Get()) g->SetActive(false);
}

void Onboarding::Start() { StartRound(); }

void Onboarding::StartRound() {
    // A lesson without steps, or one past its last step, has nothing to show.
    if (IsDone() || indexRound < 0 || indexRound >= static_cast<int>(Rounds.size())) return;
    // IsOnboarding is raised per round, and EndRound lowers it again even when more rounds follow.
    if (GameController* gc = GameController::Instance()) gc->IsOnboarding = true;
    if (GameObject* g = Rounds[static_cast<size_t>(indexRound)].Get()) g->SetActive(true);
}

// Closes the current round and finishes the lesson after the last one. With two rounds, the first
// call moves the index from 0 to 1 and the lesson waits for StartRound; the second makes it 2,
// equal to the number of rounds, so the flag is stored and the object destroyed.
void Onboarding::EndRound() {
    if (GameController* gc = GameController::Instance()) gc->IsOnboarding = false;
    // An index outside the list changes nothing further, so an extra call cannot count a round
    // twice.
    if (indexRound < 0 || indexRound >= static_cast<int>(Rounds.size())) return;
    if (GameObject* g = Rounds[static_cast<size_t>(indexRound)].Get()) g->SetActive(false);
    ++indexRound;
    if (indexRound >= static_cast<int>(Rounds.size())) {
        SetDone(true);
        GameObject::Destroy(&gameObject());
    }
}

// --- building -------------------------------------------------------------------------------

RoomTower* FindFileRoom(LevelMap& map, int tower, int room) {
    if (tower < 0 || static_cast<size_t>(tower) >= map.visitTowers.size()) return nullptr;
    VisitTower* t = map.visitTowers[static_cast<size_t>(tower)].Get();
    if (!t) return nullptr;
    // Matches the room number stored from the file, not the position in `slots`, so the answer
    // does not depend on how the live rooms are arranged.
    for (const Ref<RoomTower>& r : t->slots)
        if (RoomTower* rt = r.Get(); rt && rt->fileRoom == room) return rt;
    return nullptr;
}

GameObject* BuildLesson(const Lesson& lesson, LevelMap& map, GameObject* parent) {
    if (lesson.steps.empty()) return nullptr;
    // The pieces wake once they are all set (labels with their terms, the hand with its skeleton).
    World::BuildScope scope;
    if (lesson.kind == LessonKind::First) {
        // Tested before anything is created, so a lesson already done leaves no empty canvas
        // behind.
        if (Onboarding1::IsDone()) return nullptr;
        // This kind uses the first step alone; any further steps are ignored.
        const LessonStep& step = lesson.steps.front();
        // The hand, the enemy marker and the arrow each keep a copy of this function, so they all
        // point at the same room and ask for it afresh.
        auto room = FileRoomCentre(map, step.tower, step.room);
        GameObject* root = LessonCanvas("Onboarding1", parent);
        GameObject* round1 = FullScreen(root, "Round1");
        OnboardingHand* hand = AddHand(round1, HeroGrip, room);
        Caption(round1, "TextDrag", step.caption.empty() ? "Tutorial_txtDrag" : step.caption, {880, 160}, {0.5f, 0.5f},
                {0, 80});

        GameObject* round2 = FullScreen(root, "Round2");
        round2->SetActive(false);
        // The captions sit over the two power labels; the markers follow them.
        RectTransform* heroMark = Marker(round2, "HeroMark", [] {
            auto g = HeroGrip();
            if (g) g->y += 1.6f;
            return g;
        });
        RectTransform* enemyMark = Marker(round2, "EnemyMark", [room] {
            auto c = room();
            if (c) c->y += 1.4f;
            return c;
        });
        GameObject* heroText = Caption(&heroMark->gameObject(), "TextBackgroundHero", "Tutorial_txtYourPower", {420, 130},
                                       {0.5f, 0.5f}, {0, 110});
        GameObject* enemyText = Caption(&enemyMark->gameObject(), "TextBackgroundEnemy", "Tutorial_txtEnemyPower",
                                        {420, 130}, {0.5f, 0.5f}, {0, 110});
        Image* arrow = PopupLayout::Picture(round2, "Arrow", "art/fx/arrow.svg", {200, 90}, {0.5f, 0.5f}, {0, 0});
        arrow->raycastTarget = false;
        auto* arrowPoint = arrow->gameObject().AddComponent<BoardPointer>();
        // Halfway between hero and room, 1.9 above the higher of the two: a grip at (-2, 1) and a
        // room at (4, 3) put the arrow at (1, 4.9). If either point is missing the arrow stays
        // where it was.
        arrowPoint->target = [room] {
            auto h = HeroGrip();
            auto c = room();
            if (!h || !c) return std::optional<Vec3>{};
            return std::optional<Vec3>(Vec3{(h->x + c->x) * 0.5f, std::max(h->y, c->y) + 1.9f, 0});
        };
        GameObject* text2 = Caption(round2, "Text2", "Tutorial_txtStronger", {880, 160}, {0.5f, 0.5f}, {0, 80});
        // ShowRound2 reveals these one at a time.
        for (GameObject* g : {heroText, enemyText, &arrow->gameObject(), text2}) g->SetActive(false);

        auto* o = root->AddComponent<Onboarding1>();
        o->hand = hand;
        o->Round1 = round1;
        o->Round2 = round2;
        o->TextBackgroundHero = heroText;
        o->TextBackgroundEnemy = enemyText;
        o->Arrow = &arrow->gameObject();
        o->Text2 = text2;
        return root;
    }

    if (Onboarding::IsDone()) return nullptr;
    GameObject* root = LessonCanvas("Onboarding", parent);
    std::vector<Ref<GameObject>> rounds;
    // One round per step, in file order, because Onboarding uses its index straight into this
    // list. Names count from 1, so step 0 becomes "Round1". Each round has its own hand and stays
    // inactive until StartRound shows it.
    for (size_t i = 0; i < lesson.steps.size(); ++i) {
        const LessonStep& step = lesson.steps[i];
        GameObject* round = FullScreen(root, "Round" + std::to_string(i + 1));
        AddHand(round, HeroGrip, FileRoomCentre(map, step.tower, step.room));
        // An empty caption means none here, while the first lesson falls back to a default term.
        if (!step.caption.empty()) Caption(round, "Caption", step.caption, {880, 160}, {0.5f, 0.5f}, {0, 80});
        round->SetActive(false);
        rounds.push_back(round);
    }
    auto* o = root->AddComponent<Onboarding>();
    o->Rounds = std::move(rounds);
    // Created after the rounds: its Awake (hide them all) already ran with an empty list.
    for (auto& r : o->Rounds)
        if (GameObject* g = r.Get()) g->SetActive(false);
    return root;
}

// No lesson component or done flag is attached, so this hand keeps looping until its root is
// disabled or destroyed, and it can be shown any number of times.
GameObject* BuildPointingHand(RoomTower& roomTower, const std::string& caption, GameObject* parent) {
    Ref<RoomTower> room(&roomTower);
    World::BuildScope scope;
    GameObject* root = LessonCanvas("HintHand", parent);
    AddHand(root, HeroGrip, [room] { return RoomCentre(room.Get()); });
    // Higher than a lesson's caption, which may be showing too.
    if (!caption.empty()) Caption(root, "Caption", caption, {880, 160}, {0.5f, 0.5f}, {0, 280});
    return root;
}

}  // namespace lf
