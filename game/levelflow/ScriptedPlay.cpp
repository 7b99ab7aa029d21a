/*
 * Plays a level through simulated input and reports the result as JSON. BuildScene adopts the
 * running game controller or creates a small scene, then Load builds a board or Attach takes the
 * one already there. Drag, Tap, Key and Pad feed the input system and step the engine frame by
 * frame, read from the hero or the keyboard handler whether the move was taken, and usually wait
 * for the board to come to rest. InstallSystems has to have run on an engine that lacks these
 * systems, since without an input system no pointer event is sent.
 */
#include "game/levelflow/ScriptedPlay.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationSystem.h"
#include "engine/input/FingerSelectable.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/levelflow/BoardLayers.h"
#include "game/levelflow/GameController.h"
#include "game/levelflow/KeyboardDrop.h"
#include "game/units/HomeTower.h"
#include "game/board/LevelFile.h"
#include "game/levelflow/LevelLoader.h"
#include "game/units/LevelMap.h"
#include "game/levelflow/LevelRoot.h"
#include "game/units/RoomTower.h"
#include "game/units/VisitTower.h"
#include "game/units/ItemEquip.h"
#include "game/units/ItemLock.h"
#include "game/units/ItemTrap.h"
#include "game/units/Player.h"

namespace lf {

// The camera fields link two methods: WaitReady updates them while stepping and Settled only reads
// the count.
struct ScriptedPlay::Pieces {
    Ref<Camera> camera;
    Ref<GameController> controller;
    Vec3 lastCamera;
    int stillFrames = 0;
};

ScriptedPlay::ScriptedPlay(Engine& engine) : ScriptedPlay(engine, Options{}) {}
ScriptedPlay::ScriptedPlay(Engine& engine, Options options)
    : _engine(engine), _options(options), _pieces(std::make_unique<Pieces>()) {}
ScriptedPlay::~ScriptedPlay() = default;

void ScriptedPlay::InstallSystems(Engine& engine) {
    // The check keeps a second call, or an engine already set up, from getting a duplicate system.
    if (!engine.GetSystem<InputSystem>()) engine.AddSystem(std::make_unique<InputSystem>());
    PhysicsSystem::Install(engine);
    AnimationSystem::Install(engine);
    if (!engine.GetSystem<UISystem>()) engine.AddSystem(std::make_unique<UISystem>());
}

void ScriptedPlay::BuildScene() {
    // Load and Attach both call this, so a controller already held ends it at once.
    if (_pieces->controller) return;
    // In the game scene: drive its own level play controller and camera.
    if (GameController* existing = GameController::Instance()) {
        _pieces->controller = Ref<GameController>(existing);
        _pieces->camera = Ref<Camera>(Camera::main());
        return;
    }
    BoardLayers::Apply();
    World::BuildScope scope;
    GameObject* cam = GameObject::Create("Main Camera");
    auto* camera = cam->AddComponent<Camera>();
    camera->role = Camera::Role::Main;
    camera->orthographicSize = BoardMetrics::CameraSize;
    cam->transform.SetPosition({0, 0, -10});
    GameObject* gcObj = GameObject::Create("GameController");
    auto* gc = gcObj->AddComponent<GameController>();
    gcObj->AddComponent<KeyboardDrop>();
    GameObject* rootObj = gcObj->CreateChild("LevelRoot");
    auto* root = rootObj->AddComponent<LevelRoot>();
    gc->root = Ref<LevelRoot>(root);
    LevelLoaderOptions lo;
    lo.figures = _options.figures;
    gc->roomTemplate = LevelLoader::RoomTemplate(lo);
    // Copied after the camera has been placed, so the origin includes its z of -10.
    gc->positionCameraOrigin = cam->transform.position();
    _pieces->camera = Ref<Camera>(camera);
    _pieces->controller = Ref<GameController>(gc);
}

bool ScriptedPlay::Load(std::shared_ptr<const LevelFile> level, std::string& error) {
    BuildScene();
    // Stored before the attempt, so after a failed load the report still names this level.
    _level = level;
    GameController* gc = controller();
    if (!gc->LoadLevel(0, level)) {
        error = (level ? level->source : std::string("level")) + ": the board could not be built";
        return false;
    }
    return true;
}

// Takes over a board that something else has loaded. The result depends on a live map, not merely
// on a controller being present.
bool ScriptedPlay::Attach() {
    BuildScene();
    GameController* gc = controller();
    LevelRoot* root = gc ? gc->Root() : nullptr;
    _level = root ? root->LevelMapTemplate() : nullptr;
    return map() != nullptr;
}

GameController* ScriptedPlay::controller() const { return _pieces->controller.Get(); }
Camera* ScriptedPlay::camera() const { return _pieces->camera.Get(); }
LevelMap* ScriptedPlay::map() const {
    GameController* gc = controller();
    LevelRoot* root = gc ? gc->Root() : nullptr;
    return root ? root->LevelMap() : nullptr;
}
Player* ScriptedPlay::hero() const {
    GameController* gc = controller();
    return gc ? gc->Player() : nullptr;
}

bool ScriptedPlay::Ended() const {
    GameController* gc = controller();
    // A missing controller counts as ended, so waits and moves stop instead of running on without
    // a game.
    return !gc || gc->GameState == EGameState::Win || gc->GameState == EGameState::Lose;
}

// True when the next move can be made: touch enabled, hero waiting for a drag in his normal state,
// camera at rest, rooms at full size and no key still travelling to a lock. Missing pieces count
// as not settled.
bool ScriptedPlay::Settled() const {
    GameController* gc = controller();
    Player* p = hero();
    LevelMap* m = map();
    if (!gc || !p || !m || !gc->IsTouchEnabled()) return false;
    if (p->Turn() != ETurn::Drag || p->State() != EUnitState::Normal) return false;
    if (_pieces->stillFrames < 2) return false;
    for (RoomTower* r : m->gameObject().GetComponentsInChildren<RoomTower>(true)) {
        Vec3 s = r->transform().localScale();
        // A room at any scale other than 1 is taken to be still changing, and its centre would not
        // yet be a dependable target.
        if (s.x != 1 || s.y != 1) return false;
    }
    // A key on its way to the lock: the lock's room opens about 4 s after the pick-up.
    if (ItemLock* lock = gc->ItemLock(); lock && p->hasKey && lock->State() == EUnitState::Invalid) return false;
    return true;
}

// Steps until the level ends or the board settles. The still-frame count carries over from earlier
// waits, so when the camera is already at rest it is the other conditions in Settled that hold the
// wait.
bool ScriptedPlay::WaitReady() {
    return StepUntil([this] {
        // The camera counts as at rest once it has not moved for two frames.
        if (Camera* c = camera()) {
            Vec3 now = c->transform().position();
            if (now.x == _pieces->lastCamera.x && now.y == _pieces->lastCamera.y) ++_pieces->stillFrames;
            else _pieces->stillFrames = 0;
            _pieces->lastCamera = now;
        }
        return Ended() || Settled();
    });
}

Vec2 ScriptedPlay::ToScreen(Vec3 world) const {
    Camera* c = camera();
    // Without a camera the board coordinates pass through unchanged.
    return c ? c->WorldToScreenPoint(world) : Vec2(world.x, world.y);
}

Vec2 ScriptedPlay::RoomCentre(const RoomTower& room) const {
    RectTransform* rt = room.rectTransform();
    if (!rt) return ToScreen(room.transform().position());
    Vec3 corners[4];
    rt->GetWorldCorners(corners);
    return ToScreen({(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f, 0});
}

Vec2 ScriptedPlay::HeroGrip() const {
    Player* p = hero();
    if (!p) return {};
    Vec3 at = p->transform().position();
    // The same 0.7 offset as the tutorial hand uses, so the script grabs the hero where players
    // are shown to.
    return ToScreen({at.x, at.y + 0.7f, 0});
}

// The three pointer helpers share one pointer id, which makes down, moves and up a single gesture.
void ScriptedPlay::PointerDown(Vec2 s) {
    if (InputSystem* in = InputSystem::Current()) in->PointerDown(s, kPointer, true);
}
void ScriptedPlay::PointerMove(Vec2 s) {
    if (InputSystem* in = InputSystem::Current()) in->PointerMove(s, kPointer, true);
}
void ScriptedPlay::PointerUp(Vec2 s) {
    if (InputSystem* in = InputSystem::Current()) in->PointerUp(s, kPointer, true);
}

// Accepts "drag:N" or "tap:N" with N from 0 up: "drag:3" gives a drag to room 3. The outputs are
// written only on success.
bool ScriptedPlay::ParseStep(const std::string& step, bool& isTap, int& room) {
    const auto colon = step.find(':');
    if (colon == std::string::npos) return false;
    const std::string kind = step.substr(0, colon);
    if (kind != "drag" && kind != "tap") return false;
    const char* b = step.data() + colon + 1;
    const char* e = step.data() + step.size();
    if (b == e) return false;
    int v = 0;
    auto [p, ec] = std::from_chars(b, e, v);
    // The whole rest of the text has to be the number, so "tap:2x" fails, and so do "drag:-1" and
    // a value too large for an int.
    if (ec != std::errc{} || p != e || v < 0) return false;
    isTap = kind == "tap";
    room = v;
    return true;
}

// Performs a full drag from the hero's grip. A room number outside the tower is not an error: it
// makes a deliberate miss, which lets a script try a drop that lands nowhere.
ScriptedPlay::StepResult ScriptedPlay::Drag(int room, bool settle) {
    if (Ended()) return StepResult::Ended;
    LevelMap* m = map();
    Player* p = hero();
    VisitTower* visit = m ? m->visitTower() : nullptr;
    if (!m || !p || !visit) return StepResult::Refused;
    Vec2 target;
    if (room >= 0 && room < static_cast<int>(visit->slots.size()) && visit->slots[static_cast<size_t>(room)]) {
        target = RoomCentre(*visit->slots[static_cast<size_t>(room)].Get());
    } else {
        // No such room: a drop above the tower's roof, outside every room.
        Vec3 top = visit->transform().position();
        if (auto* rt = visit->GetComponent<RectTransform>()) {
            Vec3 corners[4];
            rt->GetWorldCorners(corners);
            // Corners 1 and 2 are the upper ones. With them at (2, 8) and (6, 8) the drop goes to
            // (4, 9.5), 1.5 units above the roof.
            top = {(corners[1].x + corners[2].x) * 0.5f, corners[1].y, 0};
        }
        target = ToScreen({top.x, top.y + 1.5f, 0});
    }
    const Vec2 start = HeroGrip();
    PointerDown(start);
    // The press gets a frame of its own before the pointer moves.
    _engine.Step(_engine.FrameTime());
    constexpr int kMoves = 12;
    for (int i = 1; i <= kMoves; ++i) {
        // Runs from 1/12 to exactly 1: the sixth move is halfway and the twelfth lies on the
        // target, so the release happens where the pointer already is.
        const float t = static_cast<float>(i) / kMoves;
        PointerMove(start + (target - start) * t);
        _engine.Step(_engine.FrameTime());
    }
    PointerUp(target);
    Player* after = hero();
    // Read right after the release, before another frame can carry the hero's turn further and
    // hide whether the drop was taken.
    const bool moved = after && after->Turn() == ETurn::None && after->IsMouseUpDragDetected();
    _engine.Step(_engine.FrameTime());
    if (settle) WaitReady();
    // Checked again because the move itself may have won or lost the level; that result takes
    // precedence over Done.
    if (Ended()) return StepResult::Ended;
    return moved ? StepResult::Done : StepResult::Refused;
}

ScriptedPlay::StepResult ScriptedPlay::Key(std::string_view keyName) { return Press(keyName, false); }
ScriptedPlay::StepResult ScriptedPlay::Pad(std::string_view buttonName) { return Press(buttonName, true); }

ScriptedPlay::StepResult ScriptedPlay::Press(std::string_view name, bool pad) {
    if (Ended()) return StepResult::Ended;
    GameController* gc = controller();
    KeyboardDrop* keys = gc ? gc->gameObject().GetComponent<KeyboardDrop>() : nullptr;
    InputSystem* in = InputSystem::Current();
    // Evaluated left to right, so nothing is pressed unless both the keyboard handler and the
    // input system exist.
    if (!keys || !in || !(pad ? in->PressPadButton(name) : in->PressKey(name))) return StepResult::Refused;
    if (keys->Idle()) {
        // Not a board key, or nothing to do now: let a frame pass as a press would.
        _engine.Step(_engine.FrameTime());
        return StepResult::Refused;
    }
    StepUntil([keys] { return keys->Idle(); }, 5);
    // Arrows only choose: he stays held over the room until Enter.
    if (!keys->Idle()) return StepResult::Done;
    // Fetched before stepping on, while it still describes this press.
    const bool moved = keys->lastDropTaken();
    _engine.Step(_engine.FrameTime());
    WaitReady();
    if (Ended()) return StepResult::Ended;
    return moved ? StepResult::Done : StepResult::Refused;
}

ScriptedPlay::StepResult ScriptedPlay::Tap(int room) {
    if (Ended()) return StepResult::Ended;
    LevelMap* m = map();
    VisitTower* visit = m ? m->visitTower() : nullptr;
    // Unlike Drag, a tap needs a real room, so a bad number or an empty slot is refused.
    if (!visit || room < 0 || room >= static_cast<int>(visit->slots.size()) || !visit->slots[static_cast<size_t>(room)])
        return StepResult::Refused;
    const Vec2 at = RoomCentre(*visit->slots[static_cast<size_t>(room)].Get());
    PointerDown(at);
    _engine.Step(_engine.FrameTime());
    PointerUp(at);
    Player* after = hero();
    // Only the turn is tested here; the drag check made in Drag does not apply, since the pointer
    // never moved.
    const bool moved = after && after->Turn() == ETurn::None;
    _engine.Step(_engine.FrameTime());
    WaitReady();
    if (Ended()) return StepResult::Ended;
    return moved ? StepResult::Done : StepResult::Refused;
}

std::string ScriptedPlay::ReportJson(int stepsDone) const {
    using J = nlohmann::ordered_json;
    // The ordered type keeps keys in the order they are added, so reports of equal states read the
    // same.
    J report;
    report["level"] = _level ? _level->Name() : std::string();
    report["condition"] = _level ? std::string(ToString(_level->condition)) : std::string();
    GameController* gc = controller();
    const EGameState gs = gc ? gc->GameState : EGameState::None;
    // Everything except a win or a loss reads as "playing", including a missing controller.
    report["outcome"] = gs == EGameState::Win ? "won" : gs == EGameState::Lose ? "lost" : "playing";
    report["steps_done"] = stepsDone;
    Player* p = hero();
    // Stays null when there is no hero, so the report then holds "hero": null.
    J heroJ;
    if (p) {
        heroJ["power"] = p->Damage();
        heroJ["turn"] = std::string(ToString(p->Turn()));
        heroJ["state"] = std::string(ToString(p->State()));
        heroJ["equip"] = std::string(ToString(p->EquipType));
        heroJ["has_key"] = p->hasKey;
    }
    report["hero"] = heroJ;
    LevelMap* m = map();
    report["visit_tower"] = m ? m->indexVisitTower : 0;
    J towers = J::array();
    // Adds one entry per tower even when the tower is null, with an empty room list, so the home
    // tower stays first and visit towers keep their order.
    auto tower = [&towers](const Tower* t, const char* kind) {
        J tj;
        tj["kind"] = kind;
        J rooms = J::array();
        if (t)
            for (auto& r : t->slots) {
                RoomTower* room = r.Get();
                // Empty slots are left out, so later rooms move up: with slot 0 empty, slot 1 is
                // listed at index 0.
                if (!room) continue;
                J occupants = J::array();
                for (auto& child : room->gameObject().children()) {
                    for (auto& c : child->components()) {
                        // Looks at the components of the room's direct children. The first unit
                        // found stands for its object, and the break below keeps that object from
                        // being listed twice.
                        auto* u = dynamic_cast<IUnit*>(c.get());
                        if (!u) continue;
                        J o;
                        o["class"] = std::string(u->ClassName());
                        // Items are tried before attackers. Equipment and traps report their
                        // damage as power; other items get no "power" key.
                        if (auto* item = dynamic_cast<Item*>(u)) {
                            o["equip"] = std::string(ToString(item->EquipType));
                            if (auto* e = dynamic_cast<ItemEquip*>(item)) o["power"] = e->damage;
                            else if (auto* tr = dynamic_cast<ItemTrap*>(item)) o["power"] = tr->damage;
                        } else if (auto* a = dynamic_cast<IAttack*>(u)) {
                            o["power"] = a->Damage();
                        }
                        o["state"] = std::string(ToString(u->State()));
                        occupants.push_back(o);
                        break;
                    }
                }
                J rj;
                rj["occupants"] = occupants;
                rooms.push_back(rj);
            }
        tj["rooms"] = rooms;
        towers.push_back(tj);
    };
    if (m) {
        tower(m->homeTower.Get(), "home");
        for (auto& v : m->visitTowers) tower(v.Get(), "visit");
    }
    report["towers"] = towers;
    return report.dump();
}

}  // namespace lf
