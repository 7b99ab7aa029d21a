/*
 * Runs the level editor's scene: presses, drags, wheel steps and button calls become edits of the
 * session's model, and the board is built anew from that model. Update compares the model's
 * revision with the last one built and rebuilds on a difference, so the edit methods do not touch
 * the board's objects. The same revision tells whether the verdict, computed on a worker thread,
 * still fits the document. Document, path, status and selection are kept in EditorSession, not in
 * this component. A place is tower, room and occupant: tower -1 is the home tower, tower -2 means
 * nothing is selected, and occupant -1 means the room itself.
 */
#include "game/editor/EditorController.h"

#include <algorithm>
#include <chrono>

#include "engine/input/InputSystem.h"
#include "game/ads/AdsController.h"
#include "game/ui/PopupController.h"
#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/editor/EditorFiles.h"
#include "game/editor/EditorPlaytest.h"
#include "game/editor/EditorSession.h"
#include "game/editor/EditorWidgets.h"
#include "game/editor/LevelWriter.h"
#include "game/editor/Palette.h"
#include "game/editor/PowerField.h"
#include "game/levelflow/BoardFit.h"
#include "game/levelflow/BoardLayers.h"
#include "game/levelflow/GameController.h"
#include "game/levelflow/GameSceneBuilder.h"
#include "game/levelflow/LevelLoader.h"
#include "game/units/HomeTower.h"
#include "game/units/LevelMap.h"
#include "game/units/RoomTower.h"
#include "game/units/VisitTower.h"
#include "game/board/Solver.h"
#include "game/units/Player.h"
#include "engine/input/FingerSelectable.h"
#include "game/units/PlayerDragTranslate.h"

namespace lf {

namespace {

using M = BoardMetrics;

// Attached to every room of the editor's board: presses, drags and the wheel
// over a room (and the occupants in it) become edits.
class EditorRoomTarget : public Component,
                         public IPointerClickHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    // Rebuild fills these in from the names of the board's objects: -1 for the home tower,
    // otherwise the index in visitTowers.
    int tower = -1, room = 0;
    void OnPointerClick(const PointerEventData& e) override {
        if (EditorController* c = EditorController::Instance()) c->ClickRoom(tower, room, e.position);
    }
    // The press position is kept because the pointer has already moved when a drag begins; the
    // occupant meant is the one under the press. Nothing changes on the board until the release.
    void OnBeginDrag(const PointerEventData& e) override { _from = e.pressPosition; }
    void OnDrag(const PointerEventData&) override {}
    void OnEndDrag(const PointerEventData& e) override {
        EditorController* c = EditorController::Instance();
        if (!c) return;
        // ClickRoom writes the session's selection and the next line reads it, so the two calls
        // must stay in this order.
        c->ClickRoom(tower, room, _from);  // selects what the drag picked up
        c->DragOccupant(EditorSession::Get().selected, e.position);
    }
    void OnScroll(const PointerEventData& e) override {
        if (EditorController* c = EditorController::Instance()) c->WheelAt(tower, room, e.position, e.scrollDelta);
    }

private:
    Vec2 _from;
};

// The room's highlight in its "can" or "cannot" look, in the palette the
// colour-safe option picks. The game's own switch answers only while the hero
// waits for a drag; the editor has no hero turn.
void Highlight(RoomTower* r, bool on, bool ok = true) {
    Image* h = r ? r->selectedObject.Get() : nullptr;
    if (!h) return;
    h->gameObject().SetActive(on);
    if (on) h->sprite = r->HighlightSprite(ok);
}

// Builds a place's path in the level document. Place {1, 2, 0} gives
// "visitTowers[1].rooms[2].occupants[0]", and {-1, 0, -1} gives "homeTower.rooms[0]"; a negative
// room or occupant ends the path early.
std::string PlaceName(const OccupantPlace& p) {
    std::string s = p.tower < 0 ? "homeTower" : "visitTowers[" + std::to_string(p.tower) + "]";
    if (p.room >= 0) s += ".rooms[" + std::to_string(p.room) + "]";
    if (p.occupant >= 0) s += ".occupants[" + std::to_string(p.occupant) + "]";
    return s;
}

// The position in this list is also the choice number in ChooseBackground, which reads the name
// back by that index. The empty name means that the level names no background.
const std::vector<std::string>& Backgrounds() {
    // The game scene's background pictures (art/bg), by the names a level file gives.
    static const std::vector<std::string> names{"",      "Meadow", "Desert", "Snow",          "Forest",
                                                "Night", "Jav",    "Sea",    "EventCandyNight", "EventLanterns"};
    return names;
}
// Opening pans on offer, in seconds. All these values are exact in binary, so ChoosePan can find
// the current one with a plain equality test.
const std::vector<float>& Pans() {
    static const std::vector<float> seconds{0, 0.5f, 1, 1.5f, 2, 3};
    return seconds;
}
std::string PanLabel(float s) {
    char buf[32];
    // The %g format drops trailing zeros: 0.5 becomes "0.5 s" and 2 becomes "2 s".
    std::snprintf(buf, sizeof buf, "%g s", static_cast<double>(s));
    return s == 0 ? std::string("none") : std::string(buf);
}

}  // namespace

EditorSession& EditorController::Session() const { return EditorSession::Get(); }

void EditorController::Awake() { _instance = this; }

void EditorController::Start() {
    EditorPlaytest::Finish();  // back from the game scene: the playtest is over
    // The bottom of the screen is the editor's: no banner over the palette.
    if (AdsController* ads = AdsController::Instance()) ads->DestroyBannerAd();
    // A playtest's win or lose popup outlives its scene; the editor is not under it.
    if (PopupController* popups = PopupController::Instance()) popups->DismissAll();
    // The time scale is global, so a value set by another scene would otherwise still hold here.
    Time::SetTimeScale(1);
    // The board must exist before it is framed: FrameBoard returns at once when there is none.
    Rebuild();
    FrameBoard();
}

void EditorController::OnDestroy() {
    // Cleared only when it still points here, so the end of an old controller does not wipe out a
    // newer one that has already registered itself.
    if (_instance == this) _instance = nullptr;
    // The worker owns a copy of the document; wait for it so nothing outlives the scene.
    if (_pending.valid()) _pending.wait();
}

// True when the stored verdict was computed from the document as it now stands. Any edit that
// raises the revision makes it false until PollVerdict takes in a new result.
bool EditorController::VerdictCurrent() const { return _verdictRevision == Session().model.Revision(); }

LevelMap* EditorController::Board() const {
    GameObject* b = _board.Get();
    return b ? b->GetComponent<LevelMap>() : nullptr;
}

void EditorController::Update() {
    // The ads runtime may bring a banner up after the scene started; the editor's bottom row stays free.
    if (AdsController* ads = AdsController::Instance(); ads && ads->bannerView) ads->DestroyBannerAd();
    // Edits from buttons, rooms, undo and choice lists all come together here through the
    // revision, so several edits within one frame cost a single rebuild.
    if (Session().model.Revision() != _builtRevision) Rebuild();
    PollVerdict();
    if (!_solution.empty()) StepSolution();
}

// Keeps at most one solver run going. Suppose revision 5 is being solved when an edit makes it 6:
// the result for 5 is collected and dropped, and the second half of the same call starts a run for
// 6. Edits made during a run therefore do not pile up workers.
void EditorController::PollVerdict() {
    const uint64_t revision = Session().model.Revision();
    // A wait of zero seconds only asks whether the result is there and does not block the frame.
    // _computing is tested first because a future that holds no task may not be waited on.
    if (_computing && _pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        EditorVerdict v = _pending.get();
        _computing = false;
        if (_pendingRevision == revision) {
            _verdict = std::move(v);
            _verdictRevision = revision;
            RefreshPanels();
        }
    }
    if (!_computing && _verdictRevision != revision) {
        // Solved on a worker: the frame goes on while it runs; the document is copied for it.
        _pendingRevision = revision;
        // Set before the launch and cleared only after get(), so no second run can replace
        // _pending while it is busy; assigning over a running async future would block the frame
        // until that run ended.
        _computing = true;
        const std::string name = Session().path.empty() ? std::string("Untitled.json") : Session().path;
        // The async policy is needed. Under the default policy the task could be deferred until
        // get(), and wait_for would then never report it as ready.
        _pending = std::async(std::launch::async, [doc = Session().model.Document(), name] {
            return ComputeVerdict(doc, name);
        });
    }
}

// Throws the whole board away and builds it again from the document, then fits the selection to
// what is left. No state may be kept on the board's objects, since an edit replaces them all.
void EditorController::Rebuild() {
    // Noted before building, so a document that cannot be built is reported once and tried again
    // only after the next edit, not in each frame.
    _builtRevision = Session().model.Revision();
    if (GameObject* old = _board.Get()) {
        // Hidden before it is destroyed, so the old board cannot be seen or hit beside the new one
        // if its removal comes later in the frame.
        old->SetActive(false);
        GameObject::Destroy(old);
    }
    // If the build below fails, Board() now returns null, and the lookups, the framing and the
    // highlights that ask for it do nothing.
    _board.Reset();
    const LevelFile& doc = Session().model.Document();
    // A level the loader reads is built from its parsed form (teleports linked);
    // one in the making is sketched as it stands.
    std::string error;
    // Writing the document out and reading it back puts it through the level reader's own checks.
    // When they fail, the board is built from the raw document with sketch turned on.
    auto parsed = ParseLevelFile(LevelWriter::Write(doc), "editor", error);
    LevelLoaderOptions options;
    options.sketch = !parsed;
    LevelMap* map = LevelLoader::Instantiate(parsed ? *parsed : doc, boardParent.Get(), error, options);
    if (!map) {
        Say(error);
        return;
    }
    _board = Ref<GameObject>(&map->gameObject());
    // Rooms take the editor's pointer; the hero is not dragged here as in play.
    for (RoomTower* r : map->gameObject().GetComponentsInChildren<RoomTower>(true)) {
        auto* target = r->gameObject().AddComponent<EditorRoomTarget>();
        const std::string towerName = r->gameObject().parent() ? r->gameObject().parent()->name : std::string();
        // The indices come out of the object names: skipping the ten letters of "VisitTower" turns
        // "VisitTower3" into 3, and skipping the four of "Room" on the next line turns "Room12"
        // into 12. Renaming these objects in the loader would break pointer edits.
        target->tower = towerName == "HomeTower" ? -1 : std::atoi(towerName.c_str() + std::string("VisitTower").size());
        target->room = std::atoi(r->gameObject().name.c_str() + 4);
    }
    for (Player* p : map->gameObject().GetComponentsInChildren<Player>(true)) {
        if (auto* f = p->GetComponent<FingerSelectable>()) f->SetEnabled(false);
        if (auto* d = p->GetComponent<PlayerDragTranslate>()) d->SetEnabled(false);
    }
    // The selection may name a place the edit removed.
    OccupantPlace& sel = Session().selected;
    // A place whose tower or room is gone becomes "nothing selected". An occupant index past the
    // end falls back to the last one: index 2 in a room now holding two becomes 1, and in an
    // emptied room it becomes -1, the room itself.
    if (sel.tower != -2) {
        const LevelTower* t = Session().model.FindTower(sel.tower);
        if (!t || sel.room >= static_cast<int>(t->rooms.size())) sel = {-2, -1, -1};
        else if (sel.occupant >= static_cast<int>(t->rooms[static_cast<size_t>(sel.room)].occupants.size()))
            sel.occupant = static_cast<int>(t->rooms[static_cast<size_t>(sel.room)].occupants.size()) - 1;
    }
    RefreshPanels();
}

// The message is stored as well as shown, because RefreshPanels writes the status line again from
// the session and would otherwise bring back an older text.
void EditorController::Say(const std::string& message) {
    Session().status = message;
    if (Text* t = statusText.Get()) t->text = message;
}

// --- geometry -----------------------------------------------------------------------

namespace {
// Finds a room by object names: tower 2, room 0 is the "Room0" whose parent is "VisitTower2".
// Rooms on inactive objects are searched too. Returns null without a board or a match.
RoomTower* FindRoom(LevelMap* map, int tower, int room) {
    if (!map) return nullptr;
    for (RoomTower* r : map->gameObject().GetComponentsInChildren<RoomTower>(true)) {
        const std::string towerName = r->gameObject().parent() ? r->gameObject().parent()->name : std::string();
        const int ti = towerName == "HomeTower" ? -1 : std::atoi(towerName.c_str() + 10);
        if (towerName != "HomeTower" && !towerName.starts_with("VisitTower")) continue;
        if (ti == tower && r->gameObject().name == "Room" + std::to_string(room)) return r;
    }
    return nullptr;
}
}  // namespace

// Centre of the room on the screen, taken as the midpoint of two opposite corners. {-1, -1} means
// that no point could be found; callers test for a negative x.
Vec2 EditorController::RoomScreenPoint(int tower, int room) const {
    RoomTower* r = FindRoom(Board(), tower, room);
    Camera* cam = Camera::main();
    RectTransform* rt = r ? r->rectTransform() : nullptr;
    if (!rt || !cam) return {-1, -1};
    Vec3 c[4];
    rt->GetWorldCorners(c);
    return cam->WorldToScreenPoint({(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f, 0});
}

// Where an occupant stands on the screen. In a visit tower it is set off from the room's origin by
// its index times the spacing, converted from board units to world units; in the home tower it
// stands at the origin. {-1, -1} when the place names no occupant, which also hides the marker in
// LateUpdate.
Vec2 EditorController::OccupantScreenPoint(const OccupantPlace& at) const {
    RoomTower* r = FindRoom(Board(), at.tower, at.room);
    Camera* cam = Camera::main();
    if (!r || !cam || !Session().model.Find(at)) return {-1, -1};
    const Vec3 p = r->transform().position();
    const float localX = at.tower < 0 ? 0 : M::FirstOccupantX + static_cast<float>(at.occupant) * M::OccupantSpacing;
    return cam->WorldToScreenPoint({p.x + localX / M::UnitsPerWorld, p.y + 0.8f, 0});
}

// Tests the point against each active room's rectangle in screen pixels and takes the first that
// holds it. When it returns false, tower and room are left as they were.
bool EditorController::RoomAt(Vec2 screen, int& tower, int& room) const {
    LevelMap* map = Board();
    Camera* cam = Camera::main();
    if (!map || !cam) return false;
    for (RoomTower* r : map->gameObject().GetComponentsInChildren<RoomTower>(false)) {
        RectTransform* rt = r->rectTransform();
        auto* target = r->GetComponent<EditorRoomTarget>();
        if (!rt || !target) continue;
        Vec3 c[4];
        rt->GetWorldCorners(c);
        // Corners 0 and 2 are opposite each other; the min and max below make the test independent
        // of which one comes out lower or further left.
        const Vec2 a = cam->WorldToScreenPoint(c[0]), b = cam->WorldToScreenPoint(c[2]);
        if (screen.x >= std::min(a.x, b.x) && screen.x <= std::max(a.x, b.x) && screen.y >= std::min(a.y, b.y) &&
            screen.y <= std::max(a.y, b.y)) {
            tower = target->tower;
            room = target->room;
            return true;
        }
    }
    return false;
}

// Nearest occupant to a screen point, the reverse of the offset in OccupantScreenPoint. -1 means
// no such room or an empty one; in the home tower, or when the board cannot be measured, it is 0.
int EditorController::OccupantIndexAt(int tower, int room, Vec2 screen) const {
    const LevelTower* t = Session().model.FindTower(tower);
    if (!t || room < 0 || room >= static_cast<int>(t->rooms.size())) return -1;
    const int n = static_cast<int>(t->rooms[static_cast<size_t>(room)].occupants.size());
    if (n == 0) return -1;
    RoomTower* r = FindRoom(Board(), tower, room);
    Camera* cam = Camera::main();
    if (!r || !cam || tower < 0) return 0;
    const Vec3 w = cam->ScreenToWorldPoint(screen);
    const float localX = (w.x - r->transform().position().x) * M::UnitsPerWorld;
    // Rounds to the nearest standing place. A point 1.4 spacings past the first occupant gives 1;
    // one 5 spacings past gives 5, which the clamp cuts to 1 in a room of two. A press on the
    // empty part of a room thus takes the occupant at that end.
    const int i = static_cast<int>(std::lround((localX - M::FirstOccupantX) / M::OccupantSpacing));
    return std::clamp(i, 0, n - 1);
}

// --- edits ----------------------------------------------------------------------------

void EditorController::Select(const OccupantPlace& place) {
    // Update watches only the document's revision, so a change of selection alone must refresh the
    // panels here.
    Session().selected = place;
    RefreshPanels();
}

// Picks a palette entry for the next press on a room; ClickRoom uses it once. An index outside the
// palette is ignored.
void EditorController::Arm(int entry) {
    if (entry < 0 || entry >= static_cast<int>(Palette::Entries().size())) return;
    _armed = entry;
    if (GameObject* o = paletteOverlay.Get()) o->SetActive(false);
    Say("Tap a room to place " + Palette::Entries()[static_cast<size_t>(entry)].label);
}

// Places a palette entry in the room under a screen point and selects it. False means that nothing
// was placed; for a miss or a full room the status line says why.
bool EditorController::DropAt(int entry, Vec2 screen) {
    int tower = 0, room = 0;
    if (entry < 0 || entry >= static_cast<int>(Palette::Entries().size())) return false;
    if (!RoomAt(screen, tower, room)) {
        Say("Dropped outside every room: nothing placed");
        return false;
    }
    const PaletteEntry& e = Palette::Entries()[static_cast<size_t>(entry)];
    EditorModel& m = Session().model;
    // A teleport comes from the model and not from the fixed palette entry, whose copy would be
    // the same at every drop.
    LevelOccupant o = e.occupant.cls == OccupantClass::ItemTeleport ? m.NextTeleport() : e.occupant;
    if (!m.AddOccupant(tower, room, o)) {
        Say("That room is full (at most " + std::to_string(kMaxOccupantsPerRoom) + ")");
        return false;
    }
    const auto& occs = m.FindTower(tower)->rooms[static_cast<size_t>(room)].occupants;
    // Other occupants are taken to be last in the room, so the third one gets index 2; a teleport
    // is selected at index 0.
    Select({tower, room, o.cls == OccupantClass::ItemTeleport ? 0 : static_cast<int>(occs.size()) - 1});
    Say("Placed " + e.label + " in " + PlaceName({tower, room, -1}));
    return true;
}

void EditorController::ClickRoom(int tower, int room, Vec2 screen) {
    if (_armed >= 0) {
        const int entry = _armed;
        // Disarmed before the drop, so a failed placement uses up the entry too and the next press
        // selects again.
        _armed = -1;
        Vec2 at = RoomScreenPoint(tower, room);
        // The pressed room is already known, so its centre is used as the drop point; the raw
        // press position serves only when that centre cannot be found.
        DropAt(entry, at.x < 0 ? screen : at);
        return;
    }
    Select({tower, room, OccupantIndexAt(tower, room, screen)});
}

// Ends a drag in one of three ways: outside every room nothing moves, in the same room the
// occupant takes the place nearest the release, and in another room it is moved over and selected
// as the last one there. A drag that picked up no occupant stops at the first check.
void EditorController::DragOccupant(const OccupantPlace& from, Vec2 screen) {
    int tower = 0, room = 0;
    if (!Session().model.Find(from)) return;
    if (!RoomAt(screen, tower, room)) {
        Say("Dropped outside every room: nothing moved");
        return;
    }
    if (tower == from.tower && room == from.room) {
        const int to = OccupantIndexAt(tower, room, screen);
        if (Session().model.MoveOccupant(from, tower, room, to)) Select({tower, room, to});
        return;
    }
    if (Session().model.MoveOccupant(from, tower, room)) {
        const auto& occs = Session().model.FindTower(tower)->rooms[static_cast<size_t>(room)].occupants;
        Select({tower, room, static_cast<int>(occs.size()) - 1});
        Say("Moved to " + PlaceName({tower, room, -1}));
    }
}

// One wheel event changes the power by exactly one, whatever its size: steps of 3 and of 0.2 both
// add 1, and negative ones take 1 away. The occupant under the pointer becomes the selection, so
// the power field shows the number being changed.
void EditorController::WheelAt(int tower, int room, Vec2 screen, float steps) {
    const OccupantPlace at{tower, room, OccupantIndexAt(tower, room, screen)};
    if (at.occupant < 0 || steps == 0) return;
    Session().selected = at;
    Session().model.NudgePower(at, steps > 0 ? 1 : -1);
    RefreshPanels();
}

void EditorController::StepPower(int64_t delta) {
    if (Session().model.NudgePower(Session().selected, delta)) RefreshPanels();
}

void EditorController::CommitPower(int64_t value) {
    if (Session().model.SetPower(Session().selected, value)) RefreshPanels();
}

void EditorController::DeleteSelected() {
    OccupantPlace& s = Session().selected;
    // s refers to the session's own selection, so it changes in place. Removing occupant 2 selects
    // 1, and removing occupant 0 leaves -1, the room itself, so repeated deletes walk back towards
    // the start of the room.
    if (Session().model.RemoveOccupant(s)) s.occupant = std::max(-1, s.occupant - 1);
}

// Swaps nothing itself: it asks the model to move the occupant by delta within its room and lets
// the selection follow. A step past either end is ignored.
void EditorController::MoveSelected(int delta) {
    OccupantPlace s = Session().selected;
    if (s.occupant < 0) return;
    const int to = s.occupant + delta;
    const LevelTower* t = Session().model.FindTower(s.tower);
    if (!t || to < 0 || to >= static_cast<int>(t->rooms[static_cast<size_t>(s.room)].occupants.size())) return;
    if (Session().model.MoveOccupant(s, s.tower, s.room, to)) Select({s.tower, s.room, to});
}

// Opens a list of the item types the selected occupant may carry. The hero may hold nothing or a
// held weapon; an equip item or a trap gets the types that serve its class and cannot be set to
// None. Other occupants have no list.
void EditorController::CycleEquip() {
    const LevelOccupant* o = Session().model.Find(Session().selected);
    if (!o || (o->cls != OccupantClass::ItemEquip && o->cls != OccupantClass::ItemTrap && o->cls != OccupantClass::Player))
        return;
    std::vector<std::string> labels;
    std::vector<ItemType> types;
    int current = 0;
    for (size_t t = 0; t < kItemTypeNames.size(); ++t) {
        const auto type = static_cast<ItemType>(t);
        if (o->cls == OccupantClass::Player ? !(type == ItemType::None || IsHeldWeapon(type))
                                            : (type == ItemType::None || !ServesEquip(o->cls, type)))
            continue;
        // The size before the push is the position this type is about to take. If only types 0 and
        // 3 pass the filter and 3 is the current one, its position is 1.
        if (type == o->equip) current = static_cast<int>(types.size());
        types.push_back(type);
        labels.emplace_back(ToString(type));
    }
    const OccupantPlace at = Session().selected;
    // The place and the filtered types are captured by value: the pick comes after this function
    // has returned, and it must change the occupant the list was opened for even if the selection
    // has moved on.
    OpenChoices(labels, current, [at, types](int i) {
        EditorModel& m = EditorSession::Get().model;
        const ItemType t = types[static_cast<size_t>(i)];
        m.SetEquip(at, t);
    });
}

// Acts on two classes only: a princess steps through 0, 1, 2 and back to 0 locks, and a melee
// enemy has its sword switched on or off.
void EditorController::CycleLocks() {
    const LevelOccupant* o = Session().model.Find(Session().selected);
    if (o && o->cls == OccupantClass::Princess) Session().model.SetLocks(Session().selected, (o->locks + 1) % 3);
    if (o && o->cls == OccupantClass::EnemyMelee) Session().model.SetSword(Session().selected, !o->isSword);
}

// Puts the new room directly after the selected one, so with room 1 selected it becomes room 2.
// With nothing selected it goes to the end of visit tower 0, where -1 asks the model to append.
void EditorController::AddRoom() {
    const OccupantPlace s = Session().selected;
    const int tower = s.tower == -2 ? 0 : s.tower;
    if (Session().model.AddRoom(tower, s.tower == -2 ? -1 : s.room + 1))
        Select({tower, s.tower == -2 ? static_cast<int>(Session().model.FindTower(tower)->rooms.size()) - 1 : s.room + 1, -1});
}

void EditorController::RemoveRoom() {
    const OccupantPlace s = Session().selected;
    // The selection is dropped because its room index would now name the room that moved into the
    // gap.
    if (s.tower != -2 && Session().model.RemoveRoom(s.tower, s.room)) Select({-2, -1, -1});
}

void EditorController::MoveRoom(int delta) {
    const OccupantPlace s = Session().selected;
    // The selection moves along with the room, so repeated calls carry the same room further.
    if (s.tower != -2 && Session().model.MoveRoom(s.tower, s.room, s.room + delta)) Select({s.tower, s.room + delta, s.occupant});
}

void EditorController::AddTower() {
    const OccupantPlace s = Session().selected;
    // A new tower goes after the selected visit tower. With the home tower or nothing selected, -1
    // appends it, and the last index is selected.
    const int at = s.tower >= 0 ? s.tower + 1 : -1;
    if (Session().model.AddTower(at))
        Select({at < 0 ? static_cast<int>(Session().model.Document().visitTowers.size()) - 1 : at, 0, -1});
}

void EditorController::RemoveTower() {
    const OccupantPlace s = Session().selected;
    // Only indices from 0 up pass, so the home tower at -1 cannot be removed; MoveTower below has
    // the same limit.
    if (s.tower >= 0 && Session().model.RemoveTower(s.tower)) Select({-2, -1, -1});
}

void EditorController::MoveTower(int delta) {
    const OccupantPlace s = Session().selected;
    if (s.tower >= 0 && Session().model.MoveTower(s.tower, s.tower + delta)) Select({s.tower + delta, s.room, s.occupant});
}

// Undo and Redo do not restore the selection; Rebuild fits it to the document that comes back.
void EditorController::Undo() {
    if (!Session().model.Undo()) Say("Nothing to undo");
}
void EditorController::Redo() {
    if (!Session().model.Redo()) Say("Nothing to redo");
}

void EditorController::New() {
    Session().model.Reset(EditorModel::Empty());
    Session().selected = {-2, -1, -1};
    Say("A new level");
}

// The file is read in full before the session changes, so a failed open leaves the current
// document, path and selection as they were.
void EditorController::Open(const std::string& levelOrPath) {
    std::string error;
    auto level = EditorFiles::Open(levelOrPath, error);
    if (!level) {
        Say(error);
        return;
    }
    Session().path = EditorFiles::PathOf(levelOrPath);
    Session().model.Reset(std::move(*level));
    Session().selected = {-2, -1, -1};
    Say("Opened " + Session().path);
}

void EditorController::Save() {
    std::string error;
    if (EditorFiles::Save(Session().model.Document(), Session().path, error)) Say("Saved " + Session().path);
    else Say(error);
}

// Sends the level through the same writing and reading as a file, so one that cannot be read is
// not played. The playtest gets its own parsed copy and an empty step list, unlike ShowSolution,
// which passes the winning steps.
void EditorController::Play() {
    std::string error;
    auto level = ParseLevelFile(LevelWriter::Write(Session().model.Document()), Session().path, error);
    if (!level) {
        Say("Cannot play yet: " + error);
        return;
    }
    EditorPlaytest::Begin(std::make_shared<const LevelFile>(std::move(*level)), {});
}

void EditorController::ShowSolution() {
    if (!VerdictCurrent() || !_verdict.readable || !_verdict.solve.winnable) {
        Say(_verdict.readable ? "No win to show" : "Cannot show a solution yet");
        return;
    }
    std::string error;
    // Parsed from the text kept in the verdict, so the steps are played on the very level they
    // were found for.
    auto level = ParseLevelFile(_verdict.text, Session().path, error);
    if (!level) return;
    EditorPlaytest::Begin(std::make_shared<const LevelFile>(std::move(*level)), _verdict.solve.shortest);
}

// Shows the winning steps on the editor's own board, without leaving for the game scene. It only
// sets up the state: a filled _solution makes Update call StepSolution, and a timer of 0 brings
// the first step on the next call.
void EditorController::ShowSteps() {
    if (!VerdictCurrent() || !_verdict.readable || !_verdict.solve.winnable) {
        Say(_verdict.readable ? "No win to show" : "Cannot show a solution yet");
        return;
    }
    _solution = _verdict.solve.shortest;
    _solutionShown = 0;
    _solutionTimer = 0;
}

void EditorController::StepSolution() {
    // Counts calls, not clock time: 1.2 taken down by 1/60 per call holds a step for about 72
    // frames.
    _solutionTimer -= 1.0f / 60.0f;
    if (_solutionTimer > 0) return;
    _solutionTimer = 1.2f;
    std::string error;
    auto level = ParseLevelFile(_verdict.text, "solution", error);
    if (!level || _solutionShown >= _solution.size()) {
        // Reached one pause after the last step was shown. Emptying _solution stops the calls from
        // Update and gives the highlights back to LateUpdate.
        _solution.clear();
        if (Text* t = solutionText.Get()) t->gameObject().SetActive(false);
        if (LevelMap* map = Board())
            for (RoomTower* r : map->gameObject().GetComponentsInChildren<RoomTower>(true)) Highlight(r, false);
        return;
    }
    ++_solutionShown;
    // Each step is found by replaying from the start, once without the newest step and once with
    // it. For step 3 that means steps 1 to 2 and steps 1 to 3, so no replay state has to be kept
    // between calls.
    const std::vector<std::string> prefix(_solution.begin(), _solution.begin() + static_cast<long>(_solutionShown));
    const ReplayResult before = Replay(*level, {prefix.begin(), prefix.end() - 1});
    const ReplayResult after = Replay(*level, prefix);
    // The room the step names, counted in the tower's present slot order: the replay before it knows them.
    const std::string& step = prefix.back();
    const int slot = std::atoi(step.c_str() + step.find(':') + 1);
    if (LevelMap* map = Board()) {
        for (RoomTower* r : map->gameObject().GetComponentsInChildren<RoomTower>(true)) Highlight(r, false);
        if (before.visitTower >= 0 && before.visitTower < static_cast<int>(map->visitTowers.size()))
            if (auto* tower = map->visitTowers[static_cast<size_t>(before.visitTower)].Get()) {
                // Rooms left in the tower in slot order: the ones the hero has not cleared.
                int seen = 0;
                for (auto& ref : tower->slots) {
                    RoomTower* r = ref.Get();
                    if (!r) continue;
                    if (seen++ == slot) Highlight(r, true);
                }
            }
    }
    if (Text* t = solutionText.Get()) {
        t->gameObject().SetActive(true);
        std::string what = after.events.empty() ? "" : after.events.back();
        // The power before and after comes from the two replays; the second line is the last event
        // the longer one reported, or empty if there was none.
        t->text = "Step " + std::to_string(_solutionShown) + "/" + std::to_string(_solution.size()) + ": " + step +
                  "  power " + std::to_string(before.power) + " -> " + std::to_string(after.power) +
                  (after.outcome == PlayOutcome::Won ? "  WON" : "") + "\n" + what;
    }
}

// --- lists ------------------------------------------------------------------------------

void EditorController::ChooseCondition() {
    std::vector<std::string> labels(kELevelConditionNames.begin(), kELevelConditionNames.end());
    // The labels stand in the order of the enum's name table, so a choice number converts straight
    // to the enum value.
    OpenChoices(labels, static_cast<int>(Session().model.Document().condition),
                [](int i) { EditorSession::Get().model.SetCondition(static_cast<ELevelCondition>(i)); });
}

void EditorController::ChooseTheme() {
    std::vector<std::string> labels{"game's choice"};
    for (auto n : kLevelThemeNames) labels.emplace_back(n);
    const auto& theme = Session().model.Document().theme;
    // Choice 0 means that no theme is set, so themes are shifted by one: value 2 is shown as
    // choice 3, and the pick takes the 1 off again.
    OpenChoices(labels, theme ? static_cast<int>(*theme) + 1 : 0, [](int i) {
        EditorSession::Get().model.SetTheme(i == 0 ? std::nullopt : std::optional<LevelTheme>(static_cast<LevelTheme>(i - 1)));
    });
}

void EditorController::ChooseBackground() {
    std::vector<std::string> labels;
    int current = 0;
    for (size_t i = 0; i < Backgrounds().size(); ++i) {
        // The empty name needs a readable label, but the pick goes by index and still stores the
        // empty string.
        labels.push_back(Backgrounds()[i].empty() ? "game's choice" : Backgrounds()[i]);
        if (Backgrounds()[i] == Session().model.Document().background) current = static_cast<int>(i);
    }
    OpenChoices(labels, current, [](int i) { EditorSession::Get().model.SetBackground(Backgrounds()[static_cast<size_t>(i)]); });
}

void EditorController::ChoosePan() {
    std::vector<std::string> labels;
    int current = 0;
    for (size_t i = 0; i < Pans().size(); ++i) {
        labels.push_back(PanLabel(Pans()[i]));
        if (Pans()[i] == Session().model.Document().DurationMoveCamera) current = static_cast<int>(i);
    }
    OpenChoices(labels, current, [](int i) { EditorSession::Get().model.SetOpeningPan(Pans()[static_cast<size_t>(i)]); });
}

// Closes the choice list as well; OpenChoices closes the palette in turn, so these two methods do
// not leave both overlays open.
void EditorController::TogglePalette() {
    if (GameObject* o = paletteOverlay.Get()) o->SetActive(!o->activeSelf());
    if (GameObject* c = choiceOverlay.Get()) c->SetActive(false);
}

}  // namespace lf

namespace lf {

// Fills the one shared overlay with a button per label, the current one in another colour, and
// returns at once. The callback pick gets the index of the label later, when a button is pressed.
void EditorController::OpenChoices(const std::vector<std::string>& labels, int current, std::function<void(int)> pick) {
    GameObject* overlay = choiceOverlay.Get();
    if (!overlay) return;
    if (GameObject* p = paletteOverlay.Get()) p->SetActive(false);
    // The children are gathered first, because destroying one may change the list being walked.
    std::vector<GameObject*> old;
    for (auto& child : overlay->children()) old.push_back(child.get());
    for (GameObject* child : old) GameObject::Destroy(child);
    constexpr int kColumns = 3;
    constexpr Vec2 kCell{330, 76};
    for (size_t i = 0; i < labels.size(); ++i) {
        // Fills rows from left to right, three to a row. Choice 4 lands in column 1, row 1, so its
        // offset is x = 30 + 345 = 375 and y = -30 - 88 = -118.
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        const bool chosen = static_cast<int>(i) == current;
        std::string name = "Choice" + labels[i];
        // Object names go without spaces and apostrophes: "game's choice" becomes
        // "Choicegameschoice".
        std::erase(name, ' ');
        std::erase(name, '\'');
        EditorWidgets::MakeButton(overlay, name, labels[i], kCell, {0, 1},
                                  {30 + col * (kCell.x + 15), -30 - row * (kCell.y + 12)},
                                  [this, pick, i] {
                                      // Closed before the pick runs, so a callback that opened
                                      // another list would leave that one showing.
                                      if (GameObject* o = choiceOverlay.Get()) o->SetActive(false);
                                      pick(static_cast<int>(i));
                                  },
                                  chosen ? Color{0.85f, 0.55f, 0.15f, 1} : Color{0.22f, 0.36f, 0.62f, 0.95f});
    }
    overlay->SetActive(true);
}

// Writes the side texts anew from the session and the last verdict. It changes no document data,
// so it can be called after any step, and a widget that is not there is passed over.
void EditorController::RefreshPanels() {
    const EditorSession& s = Session();
    const LevelFile& doc = s.model.Document();
    if (Text* t = verdictText.Get()) {
        std::string text;
        // While a new verdict is being worked out, the lines of the old one stay below this note,
        // so the panel does not go blank after each edit.
        if (!VerdictCurrent()) text = "Checking...\n";
        for (const std::string& line : _verdict.Lines()) text += line + "\n";
        t->text = text;
    }
    if (Text* t = statusText.Get()) t->text = s.status;
    if (Text* t = conditionLabel.Get()) t->text = std::string(ToString(doc.condition));
    if (Text* t = themeLabel.Get()) t->text = doc.theme ? std::string(EnumName(*doc.theme, kLevelThemeNames)) : "theme: auto";
    if (Text* t = backgroundLabel.Get()) t->text = doc.background.empty() ? "bg: auto" : doc.background;
    if (Text* t = panLabel.Get()) t->text = "pan " + PanLabel(doc.DurationMoveCamera);
    // Null when the selection names a room or nothing; the text then gives the place instead of an
    // occupant, and the power field is emptied.
    const LevelOccupant* o = s.model.Find(s.selected);
    if (Text* t = selectionText.Get()) {
        if (o) {
            std::string what(ToString(o->cls));
            if (IsItemClass(o->cls) && o->equip != ItemType::None) what += " " + std::string(ToString(o->equip));
            if (o->cls == OccupantClass::Princess) what += " locks " + std::to_string(o->locks);
            if (o->cls == OccupantClass::EnemyMelee && o->isSword) what += " sword";
            if (o->cls == OccupantClass::ItemTeleport) what += " '" + o->pair + "'";
            t->text = what;
        } else {
            t->text = s.selected.tower == -2 ? "Nothing selected" : PlaceName(s.selected);
        }
    }
    // The field is left alone while it has the focus, or a refresh would overwrite a number being
    // typed.
    if (PowerField* f = powerField.Get())
        if (!f->isFocused()) f->SetText(o ? std::to_string(o->power) : "");
}

// Fits the camera to a pair of towers within the part of the screen the panels leave free.
// LateUpdate calls it each frame, so it follows the selection, a rebuilt board and a change of
// screen size.
void EditorController::FrameBoard() {
    Camera* cam = Camera::main();
    LevelMap* map = Board();
    if (!cam || !map) return;
    const int w = Screen::width(), h = Screen::height();
    if (w <= 0 || h <= 0) return;
    // The pair the game shows while that tower is played: the home tower (or the
    // tower before it) beside it.
    int current = Session().selected.tower;
    // The home tower (-1), no selection (-2) and an index past the end all fall back to visit
    // tower 0. Selecting tower 2 frames towers 1 and 2; selecting tower 0 frames the home tower
    // and tower 0.
    if (current < 0 || current >= static_cast<int>(map->visitTowers.size())) current = 0;
    Tower* left = current == 0 ? static_cast<Tower*>(map->homeTower.Get())
                               : static_cast<Tower*>(map->visitTowers[static_cast<size_t>(current - 1)].Get());
    Tower* right = current < static_cast<int>(map->visitTowers.size())
                       ? static_cast<Tower*>(map->visitTowers[static_cast<size_t>(current)].Get())
                       : nullptr;
    const Rect bounds = BoardFit::BoardBounds(left, right);
    if (bounds.width <= 0 || bounds.height <= 0) return;
    // Between the tool panel and the status line, with the game's margin.
    const float scale = static_cast<float>(w) / BoardFit::HudReferenceWidth;
    // The margin follows the height only up to that of a 9:16 screen of the same width. At 1080 x
    // 2400 the smaller of 2400 and 1920 counts, so a tall screen gets no wider margin.
    const float fh = static_cast<float>(h), margin = BoardFit::MarginShare * std::min(fh, static_cast<float>(w) * 16.0f / 9.0f);
    // Panel heights are given in canvas units; scale turns them into pixels for the current width.
    const float bottom = statusPanelUnits * scale + margin;
    const float top = fh - toolPanelUnits * scale - margin;
    // The height is kept at 1 or more, so panels that fill a very low screen cannot give the fit
    // an empty or negative area.
    const Rect area{margin, bottom, static_cast<float>(w) - 2 * margin, std::max(1.0f, top - bottom)};
    const BoardFrame f = BoardFit::FrameIn(bounds, area, w, h);
    cam->orthographicSize = f.orthographicSize;
    const Vec3 p = cam->transform().position();
    cam->transform().SetPosition({f.centre.x, f.centre.y, p.z});
    // The second camera takes the same size and centre, so what it draws stays in line with the
    // board.
    if (Camera* ui = Camera::ui()) {
        ui->orthographicSize = f.orthographicSize;
        ui->transform().SetPosition({f.centre.x, f.centre.y, p.z});
    }
}

void EditorController::LateUpdate() {
    const EditorSession& s = Session();
    // The camera is set first, because the backdrop and the marker below are both placed by its
    // view.
    FrameBoard();
    // The background covers the view as the game's does (its pictures are drawn 540 x 1260).
    if (SpriteRenderer* bg = backdrop.Get())
        if (Camera* cam = Camera::main()) {
            constexpr float kAspect = 540.0f / 1260.0f;
            const Rect view = cam->ViewRect();
            // Takes the smallest height that covers the view both ways. A view 10 wide and 12 high
            // needs 10 / (540 / 1260), about 23.3, so the picture is drawn 10 x 23.3 and runs over
            // at top and bottom.
            const float h = std::max(view.height, view.width / kAspect);
            bg->size = {h * kAspect, h};
            const Vec3 c = cam->transform().position();
            bg->transform().SetPosition({c.x, c.y, 20});
            const std::string& name = s.model.Document().background;
            bg->sprite = "art/bg/" + (name.empty() ? std::string("Meadow") : name) + ".svg";
        }
    // While solution steps are shown, StepSolution owns the highlights; clearing them here would
    // wipe its mark in the same frame.
    if (_solution.empty()) {
        // Highlights: the selected room, and the room a message points at in the "cannot" look.
        if (LevelMap* map = Board()) {
            for (RoomTower* r : map->gameObject().GetComponentsInChildren<RoomTower>(true)) Highlight(r, false);
            // An error place counts only while the verdict fits the document; after an edit its
            // indices could name another room.
            const OccupantPlace bad = VerdictCurrent() && !_verdict.readable ? _verdict.errorPlace : OccupantPlace{-2, -1, -1};
            if (bad.tower != -2 && bad.room >= 0)
                if (RoomTower* r = FindRoom(map, bad.tower, bad.room)) Highlight(r, true, false);
            // A room that is both selected and at fault keeps the "cannot" look, since the
            // selection is not drawn over it.
            if (s.selected.tower != -2)
                if (RoomTower* r = FindRoom(map, s.selected.tower, s.selected.room); r && !(bad.tower == s.selected.tower && bad.room == s.selected.room))
                    Highlight(r, true);
        }
    }
    // The marker over the selected occupant, in the canvas's units.
    Image* m = marker.Get();
    RectTransform* canvas = canvasRect.Get();
    if (!m || !canvas) return;
    const Vec2 at = OccupantScreenPoint(Session().selected);
    Vec2 local;
    // The test for a negative x comes first, so an occupant without a screen point hides the
    // marker and local is not used.
    const bool show = at.x >= 0 && RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvas, at, nullptr, local);
    m->gameObject().SetActive(show);
    if (show)
        if (auto* rt = m->GetComponent<RectTransform>()) {
            const Vec2 size = canvas->size();
            // Adding size times pivot moves the origin from the canvas's pivot to its lower left
            // corner. With a width of 1080 and a pivot of 0.5, local x of -100 becomes 440, less
            // 18 is 422; the 150 lifts the marker above the occupant.
            rt->SetAnchoredPosition({local.x + size.x * canvas->pivot.x - 18, local.y + size.y * canvas->pivot.y + 150});
        }
}

}  // namespace lf
