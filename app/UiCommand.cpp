/*
 * Plays a scripted session of the game without a window and prints its final state as one JSON
 * line. RunUiCommand turns the command words into Step records and refuses the run with status 2
 * if one is malformed. It then sets up store, clock and recorded addresses under a RunScope,
 * builds a UiRun, loads the start scene and performs the steps in order. UiRun sends pointer, key
 * and wheel input to the engine and moves the game on through Frame, which also carries the wall
 * clock along once that has been set. A step that cannot be done is noted as refused and the run
 * goes on.
 */
#include "app/UiCommand.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <thread>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CatalogsCommand.h"
#include "app/EditCommand.h"
#include "app/GameScenes.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Clock.h"
#include "engine/platform/OpenUrl.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/core/RankingSource.h"
#include "game/ads/AdsRuntime.h"
#include "engine/audio/AudioSource.h"
#include "game/core/Data.h"
#include "game/core/SoundController.h"
#include "game/editor/EditorController.h"
#include "game/editor/EditorScene.h"
#include "game/editor/EditorSession.h"
#include "game/editor/EditorVerdict.h"
#include "game/editor/LevelWriter.h"
#include "game/board/LevelFile.h"
#include "game/board/Solver.h"
#include "game/levelflow/GameController.h"
#include "game/levelflow/GameSceneBuilder.h"
#include "game/levelflow/ScriptedPlay.h"
#include "game/ui/SaveNotice.h"
#include "game/ui/Popup.h"
#include "game/ui/ButtonNoti.h"
#include "game/ui/ITabs.h"
#include "game/ui/PopupController.h"

namespace lf {

namespace {

// The engine is stepped by this amount and the waits are converted to frames with it, so both must
// use the same value: one game second is 60 frames.
constexpr double kFrameTime = 1.0 / 60.0;
constexpr double kUntilLimit = 60;  // game seconds an until: may wait

// One parsed command word. Which fields count depends on kind; the others keep their defaults.
struct Step {
    std::string kind;  // click open scroll wait sleep until until-text drag tap release type key pad clock screenshot edit drop pick verdict
    std::string arg;
    // Game seconds for wait, real seconds for sleep, a signed shift for clock, and for stick the
    // axis value from -1 to 1.
    double seconds = 0;
    // Filled by ScriptedPlay::ParseStep for drag, tap and release.
    int room = 0;
    // For stick this holds the axis name instead.
    std::string target;  // drop: the palette entry
    // Tower -1 stands for home, so the default -2 is a value that ParsePlace never yields;
    // occupant -1 means the room itself.
    OccupantPlace place{-2, -1, -1};  // drop, pick: on the editor's board
};

// "home/R", "T/R" (visit tower T, room R) or either with "/O" for an occupant.
bool ParsePlace(const std::string& s, bool occupantAllowed, OccupantPlace& out) {
    // Out is written only on success: "home/2" gives {-1, 2, -1} and "3/1/0" gives {3, 1, 0}.
    std::vector<std::string> parts;
    size_t start = 0;
    // Empty parts are kept, so "3//1" yields an empty middle part, which the number check then
    // refuses.
    for (size_t slash; (slash = s.find('/', start)) != std::string::npos; start = slash + 1) parts.push_back(s.substr(start, slash - start));
    parts.push_back(s.substr(start));
    if (parts.size() < 2 || parts.size() > (occupantAllowed ? 3u : 2u)) return false;
    // The whole part has to be consumed, so "3x" fails. from_chars accepts a minus sign, hence the
    // test for v >= 0.
    auto number = [](const std::string& t, int& v) {
        auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        return !t.empty() && ec == std::errc{} && p == t.data() + t.size() && v >= 0 && v < 1000;
    };
    int tower = -1, room = 0, occupant = -1;
    if (parts[0] != "home" && !number(parts[0], tower)) return false;
    if (!number(parts[1], room)) return false;
    if (parts.size() == 3 && !number(parts[2], occupant)) return false;
    out = {tower, room, occupant};
    return true;
}

// Reads a non-negative number, or with allowSign one that must carry a sign: then "+30" and "-30"
// pass and "30" does not. The caller's variable is left alone on failure.
bool ParseSeconds(const std::string& s, double& out, bool allowSign) {
    if (s.empty()) return false;
    size_t start = 0;
    double sign = 1;
    if (allowSign) {
        if (s[0] != '+' && s[0] != '-') return false;
        sign = s[0] == '-' ? -1 : 1;
        start = 1;
    }
    const char* b = s.data() + start;
    const char* e = s.data() + s.size();
    double v = 0;
    auto [p, ec] = std::from_chars(b, e, v);
    // from_chars also reads "inf" and "nan", which would pass the end-of-text check, so finiteness
    // is tested as well. The test for v < 0 also stops a second sign, as in "+-5".
    if (ec != std::errc{} || p != e || !std::isfinite(v) || v < 0) return false;
    out = sign * v;
    return true;
}

std::optional<Step> ParseStep(const std::string& word, std::string& error) {
    // Only the first colon splits, so the argument may hold colons itself, as a clock time in
    // until-text does. A word without a colon is refused, which is why verdict is written with one
    // even when its label is empty.
    const auto colon = word.find(':');
    if (colon == std::string::npos || colon == 0) {
        error = "bad step '" + word + "'";
        return std::nullopt;
    }
    Step s;
    s.kind = word.substr(0, colon);
    s.arg = word.substr(colon + 1);
    // Only emptiness is checked here. Whether the button, scene or popup exists is known when the
    // step runs, and a wrong name then ends up among the refused steps.
    if (s.kind == "click" || s.kind == "until" || s.kind == "until-text" || s.kind == "screenshot" || s.kind == "open" ||
        s.kind == "scroll") {
        if (s.arg.empty()) {
            error = "step '" + word + "' needs a name";
            return std::nullopt;
        }
    } else if (s.kind == "type") {
    } else if (s.kind == "edit") {
        if (s.arg.empty()) {
            error = "step '" + word + "' needs a level number or a file";
            return std::nullopt;
        }
    } else if (s.kind == "drop") {
        // The first @ splits the entry from the place, so "drop:key@home/2" gives target "key" and
        // place {-1, 2, -1}. An entry name with an @ in it is refused, since the rest no longer
        // reads as a place.
        const auto at = s.arg.find('@');
        if (at == std::string::npos || at == 0 || !ParsePlace(s.arg.substr(at + 1), false, s.place)) {
            error = "bad step '" + word + "' (drop:ENTRY@home/R or drop:ENTRY@T/R)";
            return std::nullopt;
        }
        s.target = s.arg.substr(0, at);
    } else if (s.kind == "pick") {
        if (!ParsePlace(s.arg, true, s.place)) {
            error = "bad step '" + word + "' (pick:T/R or pick:T/R/O, T a visit tower or home)";
            return std::nullopt;
        }
    } else if (s.kind == "verdict") {
    } else if (s.kind == "level") {
        if (s.arg.empty()) {
            error = "step '" + word + "' needs a level number or a file";
            return std::nullopt;
        }
    } else if (s.kind == "sleep") {
        // This is real time that the caller sits through, hence a far lower limit than for wait.
        if (!ParseSeconds(s.arg, s.seconds, false) || s.seconds > 60) {
            error = "bad step '" + word + "' (sleep:S wants seconds, at most 60)";
            return std::nullopt;
        }
    } else if (s.kind == "wait") {
        // A full day is the most accepted, which is 5,184,000 frames, so the frame count in Wait
        // stays well inside an int.
        if (!ParseSeconds(s.arg, s.seconds, false) || s.seconds > 24 * 3600) {
            error = "bad step '" + word + "' (wait:S wants seconds)";
            return std::nullopt;
        }
    } else if (s.kind == "clock") {
        // A hundred years is about 3.2e12 milliseconds, so the conversion to a 64-bit count in
        // MoveClock cannot overflow.
        if (!ParseSeconds(s.arg, s.seconds, true) || std::abs(s.seconds) > 100.0 * 365 * 86400) {
            error = "bad step '" + word + "' (clock:+S or clock:-S)";
            return std::nullopt;
        }
    } else if (s.kind == "stick") {
        // stick:AXIS=V, V in -1..1 (0 lets go): leftx grows to the right, lefty downwards.
        const auto eq = s.arg.find('=');
        double v = 0;
        const std::string value = eq == std::string::npos ? "" : s.arg.substr(eq + 1);
        // The minus is taken off by hand because ParseSeconds either refuses a negative number or
        // demands a sign. For "leftx=-0.5" it reads 0.5, checks that against 1, and the sign is
        // put back below; "--0.5" still fails.
        const bool negative = !value.empty() && value[0] == '-';
        if (eq == std::string::npos || !InputSystem::IsStickAxisName(s.arg.substr(0, eq)) ||
            !ParseSeconds(negative ? value.substr(1) : value, v, false) || v > 1) {
            error = "bad step '" + word + "' (stick:leftx=V or stick:lefty=V, V from -1 to 1)";
            return std::nullopt;
        }
        s.target = s.arg.substr(0, eq);
        s.seconds = negative ? -v : v;
    } else if (s.kind == "pad") {
        if (!InputSystem::IsPadButtonName(s.arg)) {
            error = "bad step '" + word + "' (no controller button of that SDL name)";
            return std::nullopt;
        }
    } else if (s.kind == "key") {
        if (!InputSystem::IsKeyName(s.arg)) {
            error = "bad step '" + word + "' (no key of that SDL name)";
            return std::nullopt;
        }
    } else if (s.kind == "drag" || s.kind == "tap" || s.kind == "release") {
        bool tap = false;
        // ScriptedPlay is handed a release as a drag word, so "release:3" is parsed as "drag:3".
        // The kind stays release, and RunUiCommand uses that to tell the two apart.
        if (!ScriptedPlay::ParseStep(s.kind == "release" ? "drag:" + s.arg : word, tap, s.room)) {
            error = "bad step '" + word + "' (drag:R, tap:R or release:R, R a room number from 0)";
            return std::nullopt;
        }
    } else {
        error = "unknown step '" + word + "'";
        return std::nullopt;
    }
    return s;
}

// "2026-12-25T09:30:00" (seconds optional) as a local reading.
std::optional<Clock::LocalTime> ParseClock(const std::string& s) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    char t = 0;
    int used = 0;
    // %n does not count as a conversion, so 6 means that everything up to the minutes was read,
    // and used then holds the number of characters consumed.
    if (std::sscanf(s.c_str(), "%4d-%2d-%2d%c%2d:%2d%n", &y, &mo, &d, &t, &h, &mi, &used) != 6 || (t != 'T' && t != ' '))
        return std::nullopt;
    // What is left must be exactly the seconds: "2026-12-25T09:30" ends at 16 characters, and
    // ":15" adds 3 to reach 19. Trailing text makes the sum differ from the size and is refused.
    if (static_cast<size_t>(used) != s.size()) {
        int more = 0;
        if (std::sscanf(s.c_str() + used, ":%2d%n", &sec, &more) != 1 || static_cast<size_t>(used + more) != s.size())
            return std::nullopt;
    }
    return Clock::Make(y, mo, d, h, mi, sec);
}

// Keeps the previous store, clock and url mode, and puts them back when the run ends.
struct RunScope {
    // Holds the store that was replaced by the in-memory one, and owns it until the run ends.
    std::unique_ptr<KeyValueStore> previous;
    // Without a swap, previous is empty, and the destructor must not install it.
    bool swapped = false;
    // Read when the scope is built, so the scope has to exist before the run switches recording
    // on.
    bool recordOnly = OpenUrl::recordOnly();
    ~RunScope() {
        Clock::UseSystem();
        OpenUrl::SetRecordOnly(recordOnly);
        if (swapped) Store::Install(std::move(previous));
    }
};

// Joins the names from the root down, giving for example "Canvas/Panel/Buy".
std::string PathOf(const GameObject& o) {
    std::string path = o.name;
    for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name + "/" + path;
    return path;
}

// Multiplies the alpha of every enabled DrawGroup on the object and its ancestors, so a group at
// 0.5 inside another at 0.5 gives 0.25.
float GroupAlpha(const GameObject& o) {
    float a = 1;
    for (const GameObject* p = &o; p; p = p->parent())
        for (auto* g : p->GetComponents<DrawGroup>())
            if (g->enabled()) a *= g->GroupAlpha();
    return a;
}

// The session: an engine with the game's systems and scenes, stepped at a
// fixed frame time; the wall clock follows game time once it is set.
class UiRun {
public:
    UiRun(const CommandLine& cl, bool clockSet) : _clockSet(clockSet) {
        EngineConfig config;
        config.headless = true;
        config.fixedFrameTime = kFrameTime;
        if (cl.seed) config.seed = *cl.seed;
        _engine = std::make_unique<Engine>(config);
        RenderConfig rc;
        rc.headless = true;
        rc.width = cl.windowWidth;
        rc.height = cl.windowHeight;
        rc.drawOnlyForScreenshots = true;
        // The engine takes ownership of the system; _render is a plain pointer that Screenshot may
        // use for as long as the engine lives.
        _render = _engine->AddSystem(std::make_unique<RenderSystem>(rc));
        _engine->AddSystem(std::make_unique<InputSystem>());
        _engine->AddSystem(std::make_unique<UISystem>());
        PhysicsSystem::Install(*_engine);
        AnimationSystem::Install(*_engine);
        AudioSystem::Install(*_engine);
        // The scenes have to be known to the world before RunUiCommand checks the start scene's
        // name and loads it.
        RegisterGameScenes(_engine->world());
    }
    // The scripted play and the ads were both given the engine, so they go first and the engine
    // last. Spelling it out keeps the order independent of how the members are declared.
    ~UiRun() {
        _play.reset();
        _ads.reset();
        _engine.reset();
    }
    // A null runtime is a failure whose reason is in error; RunUiCommand then ends before a scene
    // is loaded.
    bool StartAds(const CommandLine& cl, std::string& error) {
        _ads = AdsRuntime::Start(cl, error);
        if (_ads) _ads->FollowGameClock(*_engine);  // the steps count game seconds, the ads too
        return _ads != nullptr;
    }

    Engine& engine() { return *_engine; }
    World& world() { return _engine->world(); }

    void Frame() {
        _engine->Step(kFrameTime);
        if (_clockSet) {
            // The clock moves in whole milliseconds but a frame lasts 16.67, so the fraction is
            // carried over: the first frame moves 16 and keeps 0.67, the second moves 17 and keeps
            // 0.33. Dropping the fraction would lose about 40 ms in each game second.
            _clockCarry += kFrameTime * 1000.0;
            const auto whole = static_cast<int64_t>(_clockCarry);
            _clockCarry -= static_cast<double>(whole);
            Clock::Advance(Clock::Duration(whole));
        }
    }
    void Wait(double seconds) {
        // Rounds up, so wait:0.01 still gives one frame, while wait:0 gives none. The small
        // subtraction stops division noise from turning an exact count, such as 30 for half a
        // second, into one more.
        const int frames = static_cast<int>(std::ceil(seconds / kFrameTime - 1e-9));
        for (int i = 0; i < frames; ++i) Frame();
    }
    template <class F>
    bool WaitUntil(F done, double seconds) {
        // The condition is tested before each frame and once after the last, so one that already
        // holds costs no frame. For 60 seconds this comes to about 3600 frames.
        const int frames = static_cast<int>(seconds / kFrameTime) + 1;
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // Frames on for S seconds of real time, for work on the wall clock (a ranking reply).
    void Sleep(double seconds) {
        // Each turn plays a sixtieth of a game second but pauses for only 2 ms, so game time can
        // run well ahead of the real time spent here.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Frames on, with the wall clock running (a reply comes on a thread), until
    // `text` is among the visible texts of the top screen; at most 60 s of real time.
    bool SleepUntilText(const std::string& text) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (;;) {
            // The match is on a whole text, not a part of one. Texts are looked at before the time
            // limit, so a text that came with the last frame still counts.
            const auto texts = VisibleTexts();
            if (std::find(texts.begin(), texts.end(), text) != texts.end()) return true;
            if (std::chrono::steady_clock::now() > end) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Also in a run started without --clock, Frame moves the clock along from here on.
    void MoveClock(double seconds) {
        Clock::Advance(Clock::Duration(static_cast<int64_t>(std::llround(seconds * 1000.0))));
        _clockSet = true;
    }

    // Buttons a click would reach now, with the screen point it would press.
    struct Target {
        // Points at an object of the world, which a frame may destroy. Use it before the next
        // Frame; Click needs only the copied point after that.
        Selectable* button;
        Vec2 point;
    };
    // Decides by a real raycast rather than by state alone, so a button covered by something else,
    // such as a popup, does not count. Click, ButtonPoint and Report all build on this list.
    std::vector<Target> Reachable() const {
        std::vector<Target> out;
        InputSystem* in = InputSystem::Current();
        if (!in || !InputSystem::enabled()) return out;
        for (Selectable* s : _engine->world().FindObjectsOfType<Selectable>()) {
            if (!s->isActiveAndEnabled() || !s->IsInteractable()) continue;
            auto* rt = s->GetComponent<RectTransform>();
            if (!rt) continue;
            Canvas* canvas = s->gameObject().GetComponentInParent<Canvas>();
            // A world-space canvas is seen through the main camera and its rectangles must be
            // projected with it; for other canvases no camera is passed.
            const Camera* cam = canvas && canvas->renderMode == RenderMode::WorldSpace ? Camera::main() : nullptr;
            Rect r = RectTransformUtility::ScreenRect(*rt, cam);
            // Only the part on the screen can be pressed (a panel slid off it keeps its buttons alive).
            const float x0 = std::max(r.x, 0.0f), y0 = std::max(r.y, 0.0f);
            // Clipping moves the press point with it: a button from x -50 to 50 is pressed at 25,
            // not at its true centre 0 on the screen's edge. One wholly outside has no extent left
            // and is dropped below.
            const float x1 = std::min(r.x + r.width, static_cast<float>(Screen::width()));
            const float y1 = std::min(r.y + r.height, static_cast<float>(Screen::height()));
            if (x1 <= x0 || y1 <= y0) continue;
            Vec2 centre{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
            GameObject* hit = in->Raycast(centre);
            if (!hit) continue;
            // A press often lands on a child, such as the label, so a hit on a descendant counts
            // as well as one on the button itself.
            if (hit != &s->gameObject() && !hit->IsChildOf(&s->gameObject())) continue;
            // The hit's own nearest button must be this one (a button inside a button takes its own presses).
            Selectable* nearest = nullptr;
            for (GameObject* o = hit; o && !nearest; o = o->parent()) nearest = o->GetComponent<Selectable>();
            if (nearest != s) continue;
            out.push_back({s, centre});
        }
        return out;
    }

    // The name may be the object's own name, its full path or the end of its path from a slash on.
    // With several matches the first reachable one is pressed, so a path is the way to pick among
    // equal names.
    bool Click(const std::string& name) {
        for (const Target& t : Reachable()) {
            const GameObject& o = t.button->gameObject();
            if (o.name != name && PathOf(o) != name && !EndsWithPath(PathOf(o), name)) continue;
            // No null check is needed, since Reachable returns nothing without an input system.
            InputSystem* in = InputSystem::Current();
            in->PointerDown(t.point, kPointer, true);
            // The frame between press and release lets the game handle the press before the
            // release arrives.
            Frame();
            in->PointerUp(t.point, kPointer, true);
            Frame();
            return true;
        }
        return false;
    }

    // The screen centre of the reachable button of that name; false when none.
    bool ButtonPoint(const std::string& name, Vec2& point) const {
        // Names match as they do in Click, so the entry of a drop step may be given as a path too.
        for (const Target& t : Reachable()) {
            const GameObject& o = t.button->gameObject();
            if (o.name != name && PathOf(o) != name && !EndsWithPath(PathOf(o), name)) continue;
            point = t.point;
            return true;
        }
        return false;
    }
    // A press at `from`, the pointer carried to `to` over ten frames, a release there.
    void DragPointer(Vec2 from, Vec2 to) {
        InputSystem* in = InputSystem::Current();
        in->PointerMove(from, kPointer, true);
        Frame();
        in->PointerDown(from, kPointer, true);
        Frame();
        // The last step lands exactly on the target: from x 100 to 200 the pointer passes 110, 120
        // and so on up to 200 before the release.
        for (int i = 1; i <= 10; ++i) {
            in->PointerMove(from + (to - from) * (static_cast<float>(i) / 10), kPointer, true);
            Frame();
        }
        in->PointerUp(to, kPointer, true);
        Frame();
    }
    // Takes a point instead of a name because rooms and occupants on the editor's board are found
    // by place. Nothing checks here what lies under the point.
    void TapPointer(Vec2 at) {
        InputSystem* in = InputSystem::Current();
        in->PointerMove(at, kPointer, true);
        Frame();
        in->PointerDown(at, kPointer, true);
        Frame();
        in->PointerUp(at, kPointer, true);
        Frame();
    }
    // Frames on (with the wall clock running: the solver works on a thread)
    // until the editor's verdict belongs to its document as it stands.
    bool WaitVerdict() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (;;) {
            // Looked up again on each turn, because a frame may change the scene and with it the
            // controller.
            EditorController* e = EditorController::Instance();
            if (e && e->VerdictCurrent()) return true;
            if (std::chrono::steady_clock::now() > end) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Takes a copy of the verdict as it is now, so later edits do not alter the entry. Call it
    // after WaitVerdict has succeeded, or it may describe an older document.
    void RecordVerdict(const std::string& label) {
        EditorController* e = EditorController::Instance();
        if (!e) return;
        const EditorVerdict& v = e->Verdict();
        nlohmann::ordered_json j;
        j["label"] = label;
        j["readable"] = v.readable;
        if (v.readable) {
            std::string error;
            auto level = ParseLevelFile(v.text, EditorSession::Get().path, error);
            // The line `solve` prints for the same file.
            j["solve"] = level ? nlohmann::ordered_json::parse(SolveReportJson(*level, v.solve)) : nlohmann::ordered_json();
            j["fits"] = v.fits;
        } else {
            j["error"] = v.error;
        }
        j["text"] = v.text;
        _verdicts.push_back(j);
    }

    // Wheels the list that holds the named button, over the list, one step a
    // frame, until the button lies wholly inside the list's view: a player's
    // scrolling to reach a cell further down (or up).
    bool ScrollTo(const std::string& name) {
        // Takes the first active match that sits in a ScrollRect. The button need not be
        // reachable, since one outside the view is the very case this serves.
        InputSystem* in = InputSystem::Current();
        if (!in) return false;
        for (Selectable* s : _engine->world().FindObjectsOfType<Selectable>()) {
            const GameObject& o = s->gameObject();
            if (!o.activeInHierarchy()) continue;
            if (o.name != name && PathOf(o) != name && !EndsWithPath(PathOf(o), name)) continue;
            ScrollRect* list = s->gameObject().GetComponentInParent<ScrollRect>();
            auto* rt = s->GetComponent<RectTransform>();
            auto* viewRt = list ? list->GetComponent<RectTransform>() : nullptr;
            if (!rt || !viewRt) continue;
            // The limit ends the search when scrolling cannot bring the button in, for example at
            // the end of the list or with a button taller than the view.
            for (int i = 0; i < 600; ++i) {
                Rect r = RectTransformUtility::ScreenRect(*rt, nullptr);
                Rect v = RectTransformUtility::ScreenRect(*viewRt, nullptr);
                // Half a pixel of slack absorbs rounding. With a view from y 100 to 500, a button
                // from 480 to 540 ends below 500.5 and is scrolled towards; one from 460 to 500 is
                // done.
                if (r.y >= v.y - 0.5f && r.y + r.height <= v.y + v.height + 0.5f) return true;
                const float steps = r.y < v.y ? -0.25f : 0.25f;  // below the view: show what is under it
                in->Scroll({v.x + v.width * 0.5f, v.y + v.height * 0.5f}, steps);
                Frame();
            }
            return false;
        }
        return false;
    }

    // Asks whether the world knows a scene of that name, not whether it is showing. The until step
    // uses this to tell a scene name from a popup name.
    bool IsScene(const std::string& name) { return world().HasScene(name); }
    // Counts the calls made while the scene is active and is true from the second on, so under
    // WaitUntil at least one frame is played in the scene. The count must be cleared with
    // ResetSceneFrames before each wait.
    bool SceneReady(const std::string& name) { return world().activeScene().name() == name && ++_sceneFrames > 1; }
    bool PopupOnTop(const std::string& name) const {
        PopupController* pc = PopupController::Instance();
        Popup* top = pc ? pc->GetTopPopup() : nullptr;
        // A popup still sliding in or out does not count, so the steps after an until find it at
        // rest.
        return top && top->gameObject().name == name && !top->IsAnimating();
    }
    void ResetSceneFrames() { _sceneFrames = 0; }

    // Made on first use, so a session without drag, tap or release steps never creates one.
    ScriptedPlay& Play() {
        if (!_play) _play = std::make_unique<ScriptedPlay>(*_engine);
        return *_play;
    }

    bool Screenshot(const std::string& file) {
        bool ok = false, done = false;
        // The callback writes to locals of this call, so the answer has to come within the single
        // frame below. If it has not come by then, done is still false and the step fails.
        _render->RequestScreenshot(file, [&](bool r) {
            ok = r;
            done = true;
        });
        Frame();
        return done && ok;
    }

    // The visible texts of the top screen (the top popup, else the scene), then the save notice's.
    std::vector<std::string> VisibleTexts() const {
        std::vector<std::string> texts;
        auto addTexts = [&](const std::vector<Text*>& list) {
            for (Text* t : list)
                if (t->isActiveAndEnabled() && !t->text.empty() && t->color.a > 0.01f &&
                    GroupAlpha(t->gameObject()) > 0.01f)
                    texts.push_back(t->text);
        };
        PopupController* pc = PopupController::Instance();
        // With a popup open, the texts of the scene and of the popups below it are left out, so
        // until-text does not match them.
        if (Popup* top = pc ? pc->GetTopPopup() : nullptr) {
            addTexts(top->gameObject().GetComponentsInChildren<Text>());
        } else {
            for (auto& root : _engine->world().activeScene().roots()) addTexts(root->GetComponentsInChildren<Text>());
        }
        // The save notice shows over everything, whatever is on top.
        if (SaveNotice* n = SaveNotice::Instance(); n && n->Showing()) texts.push_back(n->ShownText());
        return texts;
    }

    nlohmann::ordered_json Report(int stepsDone, const nlohmann::ordered_json& refused) const {
        // Plays no frame: the values are those the last step left behind.
        nlohmann::ordered_json r;
        r["scene"] = _engine->world().activeScene().name();
        nlohmann::ordered_json popups = nlohmann::ordered_json::array();
        if (PopupController* pc = PopupController::Instance())
            for (Popup* p : pc->Stack()) popups.push_back(p->gameObject().name);
        r["popups"] = popups;
        // The tab the top popup shows, when it has tabs (the shoulder buttons step them).
        ITabs* tabs = ITabs::OfTopPopup();
        r["tab"] = tabs ? nlohmann::ordered_json(tabs->CurrentTab()) : nlohmann::ordered_json();
        nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
        for (const Target& t : Reachable()) buttons.push_back(t.button->gameObject().name);
        r["buttons"] = buttons;
        // What the keyboard's focus can reach, in its order, and where it is.
        nlohmann::ordered_json focusable = nlohmann::ordered_json::array();
        for (Button* b : UiFocus::Reachable()) focusable.push_back(b->gameObject().name);
        r["focusable"] = focusable;
        Button* focused = UiFocus::focused();
        r["focus"] = focused ? nlohmann::ordered_json(focused->gameObject().name) : nlohmann::ordered_json();
        r["texts"] = VisibleTexts();
        // The buttons whose notification dot is lit now.
        nlohmann::ordered_json badges = nlohmann::ordered_json::array();
        for (ButtonNoti* b : _engine->world().FindObjectsOfType<ButtonNoti>())
            if (GameObject* dot = b->noti.Get(); dot && b->isActiveAndEnabled() && dot->activeInHierarchy())
                badges.push_back(b->gameObject().name);
        // The event popups' ranking buttons carry a plain "Noti" dot of their own.
        for (Button* b : _engine->world().FindObjectsOfType<Button>())
            if (GameObject* dot = b->gameObject().Find("Noti"); dot && b->isActiveAndEnabled() && dot->activeInHierarchy())
                badges.push_back(b->gameObject().name);
        r["badges"] = badges;
        r["coins"] = Data::CoinTotal();
        // Stays "stopped" when there is no sound controller or no background source.
        std::string music = "stopped";
        if (SoundController* sound = SoundController::Instance())
            if (AudioSource* a = sound->backgroundAudio.Get()) music = a->isPlaying() ? "playing" : a->isPaused() ? "paused" : "stopped";
        r["music"] = music;
        r["opened"] = OpenUrl::Recorded();
        nlohmann::ordered_json store = nlohmann::ordered_json::object();
        for (auto& [key, value] : Store::Current().All()) {
            // A stored value is either a 32-bit integer or a text. A further type would make
            // std::get throw here.
            if (const auto* i = std::get_if<int32_t>(&value)) store[key] = *i;
            else store[key] = std::get<std::string>(value);
        }
        r["store"] = store;
        // The wall clock the game reads now, to the second (tests of dates and countdowns read it).
        const Clock::Fields f = Clock::Split(Clock::Now());
        char when[32];
        std::snprintf(when, sizeof when, "%04d-%02d-%02dT%02d:%02d:%02d", f.year, f.month, f.day, f.hour, f.minute,
                      f.second);
        r["clock"] = when;
        // The editor section exists only while the editor scene has its controller, so verdicts
        // recorded before leaving that scene are not in the report.
        if (EditorController::Instance()) {
            const EditorSession& session = EditorSession::Get();
            nlohmann::ordered_json ed;
            ed["path"] = session.path;
            ed["status"] = session.status;
            ed["document"] = LevelWriter::Write(session.model.Document());
            // Emptiness is judged on the written form: the document is empty when it is written
            // exactly as a fresh one would be.
            ed["empty"] = ed["document"] == LevelWriter::Write(EditorModel::Empty());
            ed["can_undo"] = session.model.CanUndo();
            ed["verdicts"] = _verdicts;
            r["editor"] = ed;
        }
        // Together with the refused list this accounts for every step of the run, since each one
        // is counted in exactly one of the two.
        r["steps_done"] = stepsDone;
        r["refused"] = refused;
        return r;
    }

private:
    // The tail must hold a slash and begin right after one: "Panel/Buy" fits "Canvas/Panel/Buy"
    // but not "Canvas/BigPanel/Buy". Equal strings give false, which is why callers compare the
    // full path separately.
    static bool EndsWithPath(const std::string& path, const std::string& tail) {
        return tail.find('/') != std::string::npos && path.size() > tail.size() &&
               path.compare(path.size() - tail.size(), tail.size(), tail) == 0 &&
               path[path.size() - tail.size() - 1] == '/';
    }
    // One id for all presses, moves and releases, so that they belong to the same pointer.
    static constexpr int kPointer = 1;
    std::unique_ptr<Engine> _engine;
    RenderSystem* _render = nullptr;
    std::unique_ptr<AdsRuntime> _ads;
    std::unique_ptr<ScriptedPlay> _play;
    // True once the clock was given by --clock or moved by a clock step; until then Frame leaves
    // the clock alone.
    bool _clockSet = false;
    // The part of a millisecond that Frame has not yet passed on to the clock.
    double _clockCarry = 0;
    int _sceneFrames = 0;
    nlohmann::ordered_json _verdicts = nlohmann::ordered_json::array();
};

}  // namespace

int RunUiCommand(const CommandLine& cl, std::FILE* out, std::FILE* err) {
    std::vector<Step> steps;
    // Starts at 1, so words[0] is not taken as a step. All words are parsed before any is
    // performed, so a typo in the last one cannot leave a session half played.
    for (size_t i = 1; i < cl.words.size(); ++i) {
        std::string error;
        auto s = ParseStep(cl.words[i], error);
        if (!s) {
            std::fprintf(err, "lanternfall ui: %s\n", error.c_str());
            return 2;
        }
        steps.push_back(*s);
    }
    std::optional<Clock::LocalTime> clockAt;
    if (!cl.clock.empty()) {
        clockAt = ParseClock(cl.clock);
        if (!clockAt) {
            std::fprintf(err, "lanternfall ui: --clock wants local time like 2026-12-25T09:30:00, got '%s'\n",
                         cl.clock.c_str());
            return 2;
        }
    }

    // Declared before the UiRun, so it is destroyed after it: the engine is gone by the time the
    // clock and the store are put back. It also covers the early returns below.
    RunScope scope;
    // The store of --data-dir (or $LANTERNFALL_DATA_DIR); otherwise one in memory, as a new install.
    const char* env = std::getenv("LANTERNFALL_DATA_DIR");
    // An empty variable counts as unset. A store that cannot be opened gives a message only, and
    // the session goes on.
    if (!cl.dataDir.empty() || (env && *env)) {
        if (!Store::OpenDataDir(cl.ResolveDataDir()))
            std::fprintf(err, "lanternfall ui: cannot open the store in '%s'; running without saving\n",
                         cl.ResolveDataDir().c_str());
    } else {
        scope.previous = Store::Install(std::make_unique<MemoryStore>());
        scope.swapped = true;
    }
    // Set before the engine and the scenes exist, so that whatever reads the date while loading
    // already sees the requested one.
    if (clockAt) Clock::SetNow(*clockAt);
    else Clock::UseSystem();
    // Addresses are recorded, never opened, in a scripted session.
    OpenUrl::SetRecordOnly(true);
    // Drops what an earlier run recorded, so the report lists only this session's addresses.
    OpenUrl::ClearRecorded();

    UiRun run(cl, clockAt.has_value());
    std::string adsError;
    if (!run.StartAds(cl, adsError)) {
        std::fprintf(err, "lanternfall ui: %s\n", adsError.c_str());
        return 2;
    }
    World& world = run.world();
    // Without --scene the run starts in the world's scene 0, or in the game scene if there is
    // none.
    std::string start = cl.scene.empty() ? world.SceneNameOf(0).value_or(kGameSceneName) : cl.scene;
    if (!world.HasScene(start)) {
        std::fprintf(err, "lanternfall ui: unknown scene '%s'\n", start.c_str());
        return 2;
    }
    // All faults are printed before giving up, so that one run shows the whole list.
    auto faults = CheckGameData();
    for (auto& f : faults) std::fprintf(err, "lanternfall ui: %s\n", f.c_str());
    if (!faults.empty()) return 2;
    std::string rankingError;
    if (!RankingSettings::Apply(cl, rankingError)) {
        std::fprintf(err, "lanternfall ui: %s\n", rankingError.c_str());
        return 2;
    }
    world.LoadSceneNow(start);
    // One frame is played before the first step, so that step meets a scene that has already been
    // updated once.
    run.Frame();

    nlohmann::ordered_json refused = nlohmann::ordered_json::array();
    int done = 0;
    for (const Step& s : steps) {
        // Gives back the word as typed, since it was split at its first colon; this is what the
        // refused list shows.
        const std::string word = s.kind + ":" + s.arg;
        bool ok = true;
        if (s.kind == "click") {
            ok = run.Click(s.arg);
        } else if (s.kind == "open") {
            // A popup by its class, over what is on top: for popups whose callers are not built yet.
            PopupController* pc = PopupController::Instance();
            // The name is looked up before showing, so an unknown popup is refused. The popup may
            // still be animating when this step ends, and an until step waits for that.
            ok = pc && pc->Get(s.arg) != nullptr;
            if (ok) pc->ShowNamed(s.arg, {}, ShowAction::DoNothing);
            run.Frame();
        } else if (s.kind == "scroll") {
            ok = run.ScrollTo(s.arg);
        } else if (s.kind == "wait") {
            run.Wait(s.seconds);
        } else if (s.kind == "sleep") {
            run.Sleep(s.seconds);
        } else if (s.kind == "until-text") {
            ok = run.SleepUntilText(s.arg);
        } else if (s.kind == "until") {
            // A scene name takes precedence over a popup of the same name.
            if (run.IsScene(s.arg)) {
                run.ResetSceneFrames();
                ok = run.WaitUntil([&] { return run.SceneReady(s.arg); }, kUntilLimit);
            } else {
                ok = run.WaitUntil([&] { return run.PopupOnTop(s.arg); }, kUntilLimit);
            }
        } else if (s.kind == "drag" || s.kind == "tap" || s.kind == "release") {
            if (world.activeScene().name() != kGameSceneName) {
                ok = false;
            } else {
                ScriptedPlay& play = run.Play();
                // Attach comes first, and WaitReady is skipped when it fails. Only then may Tap or
                // Drag be called.
                ok = play.Attach() && play.WaitReady();
                if (ok) {
                    // The flag is the one difference between drag and release: true for drag,
                    // false for release.
                    auto result = s.kind == "tap" ? play.Tap(s.room) : play.Drag(s.room, s.kind == "drag");
                    ok = result != ScriptedPlay::StepResult::Refused;
                }
            }
        } else if (s.kind == "edit") {
            std::string error;
            // If the session cannot be opened, the current scene stays loaded and the step is
            // refused.
            ok = OpenEditorSession(s.arg, error);
            if (!ok) std::fprintf(err, "lanternfall ui: %s\n", error.c_str());
            if (ok) {
                world.LoadSceneNow(kEditorSceneName);
                run.Frame();
                run.Frame();
                ok = EditorController::Instance() != nullptr;
            }
        } else if (s.kind == "drop" || s.kind == "pick") {
            EditorController* e = EditorController::Instance();
            // A negative x means that there is no such point on the screen. The target starts that
            // way, so it never passes for a real point.
            Vec2 from{}, to{-1, -1};
            ok = e && run.WaitVerdict();  // the board stands for the document as it is
            if (ok && s.kind == "drop") ok = run.ButtonPoint(s.target, from);
            // Only pick can name an occupant; ParsePlace refuses a third part for drop, whose
            // occupant therefore stays -1 and leads to the room.
            if (ok) to = s.place.occupant >= 0 ? e->OccupantScreenPoint(s.place) : e->RoomScreenPoint(s.place.tower, s.place.room);
            ok = ok && to.x >= 0;
            if (ok && s.kind == "drop") run.DragPointer(from, to);
            else if (ok) run.TapPointer(to);
        } else if (s.kind == "level") {
            // A level opened in the game scene as the level selection opens one (fades, pans and all).
            int number = 0;
            auto [p, ec] = std::from_chars(s.arg.data(), s.arg.data() + s.arg.size(), number);
            // The argument is a level number only if all of it is digits with a value above 0.
            // "12" loads the file of level 12 with index 11, while "12b.txt" is taken as a path
            // and gets index 0.
            const bool isNumber = ec == std::errc{} && p == s.arg.data() + s.arg.size() && number > 0;
            const std::string path = isNumber ? TextureCache::AssetDir() + "/levels/" + LevelFileName(number) : s.arg;
            GameController* gc = world.activeScene().name() == kGameSceneName ? GameController::Instance() : nullptr;
            ok = gc && gc->LoadLevel(isNumber ? number - 1 : 0, path);
            run.Frame();
        } else if (s.kind == "verdict") {
            // Recording needs a verdict that matches the document as it stands, so a timeout
            // refuses the step and records nothing.
            ok = EditorController::Instance() && run.WaitVerdict();
            if (ok) run.RecordVerdict(s.arg);
        } else if (s.kind == "type") {
            if (InputSystem* in = InputSystem::Current()) in->TypeText(s.arg);
            run.Frame();
        } else if (s.kind == "stick") {
            if (InputSystem* in = InputSystem::Current()) in->MoveStick(s.target, static_cast<float>(s.seconds));
            run.Frame();
        } else if (s.kind == "pad") {
            if (InputSystem* in = InputSystem::Current()) in->PressPadButton(s.arg);
        } else if (s.kind == "key") {
            if (InputSystem* in = InputSystem::Current()) in->PressKey(s.arg);
            run.Frame();
        } else if (s.kind == "clock") {
            run.MoveClock(s.seconds);
            // One frame at the new time, so the game can react before the next step looks at it.
            run.Frame();
        } else if (s.kind == "screenshot") {
            ok = run.Screenshot(s.arg);
            if (!ok) std::fprintf(err, "lanternfall ui: cannot write the screenshot '%s'\n", s.arg.c_str());
        }
        if (!ok) refused.push_back(word);
        else ++done;
    }
    // The replace handler puts a substitute for invalid UTF-8 in stored or shown texts, where the
    // default would throw and lose the whole report.
    std::fprintf(out, "%s\n",
                 run.Report(done, refused).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    std::fflush(out);
    // Refused steps do not change the status: a caller has to read the refused list to learn
    // whether the script went through.
    return 0;
}

}  // namespace lf
