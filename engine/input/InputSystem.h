#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/app/EngineSystem.h"
#include "engine/base/Math.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Ref.h"

union SDL_Event;

namespace lf {

class GameObject;
class World;

// One hit of a pointer ray, topmost first.
struct PointerHit {
    GameObject* object = nullptr;
    bool world = false;  // drawn in the world pass (board), not a screen canvas
};

// Pointer and touch input: turns window events (or calls from tests and
// scripted play) into press, release, enter, exit, drag, click and scroll
// events on the topmost hit object (UI graphic or 2D collider), bubbled up to
// the nearest handler. Movement is coalesced to once a frame; presses and
// releases are handled as they come.
//
// Two switches: SetEnabled turns every pointer event off; SetBoardInputEnabled
// (the level's touch input) turns off only what is drawn in the world pass and
// finger dragging, so screen-space popups keep working.
class InputSystem : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;
    static InputSystem* Current() { return _current; }

    void BeginFrame(Engine& engine) override;

    // --- events, screen pixels (bottom-left origin) ------------------------
    void PointerDown(Vec2 screen, int pointerId = 0, bool isTouch = false);
    void PointerMove(Vec2 screen, int pointerId = 0, bool isTouch = false);
    void PointerUp(Vec2 screen, int pointerId = 0, bool isTouch = false);
    void Scroll(Vec2 screen, float steps);
    // Window events (mouse, finger, wheel, text); coordinates are converted through the letterbox.
    void HandleEvent(const SDL_Event& event);
    // A key press and release by its SDL name ("Escape", "Return"), through HandleEvent
    // as a window would deliver it. False, and nothing done, for an unknown name.
    bool PressKey(std::string_view keyName);
    static bool IsKeyName(std::string_view keyName);
    // A game-controller button press and release by SDL's button name ("a", "b",
    // "dpup", "leftshoulder"), through HandleEvent. False for an unknown name.
    // The pad maps onto the keys: d-pad = arrows, A = Return, B = back. The shoulders
    // come as "LeftShoulder" / "RightShoulder" (a popup with tabs switches them) and,
    // when no handler takes them, as "Shift+Tab" / "Tab".
    bool PressPadButton(std::string_view buttonName);
    static bool IsPadButtonName(std::string_view buttonName);
    // Moves a stick axis by SDL's axis name ("leftx", "lefty") to `value` in -1..1
    // (y grows downwards, as SDL's), through HandleEvent. False for an unknown name.
    // The left stick speaks the arrows, read at the start of each frame: past the
    // dead zone it presses the arrow of its stronger axis once, and again while
    // held (after kStickDelay, then every kStickRepeat seconds of unscaled time);
    // back inside the dead zone it stops.
    bool MoveStick(std::string_view axisName, float value);
    static bool IsStickAxisName(std::string_view axisName);
    static constexpr float kStickDeadZone = 0.5f;
    static constexpr double kStickDelay = 0.4;
    static constexpr double kStickRepeat = 0.15;
    // Typed text, through HandleEvent, to the focused text field.
    void TypeText(std::string_view utf8);

    // --- state ---------------------------------------------------------------
    bool IsPressed(int pointerId = 0) const;
    // Last known position of the pointer; {0,0} if never seen.
    Vec2 PointerPosition(int pointerId = 0) const;
    // Pointers that are down now.
    std::vector<int> PressedPointers() const;

    // --- switches --------------------------------------------------------------
    static void SetEnabled(bool enabled);
    static bool enabled() { return _enabled; }
    static void SetBoardInputEnabled(bool enabled);
    static bool boardInputEnabled() { return _boardEnabled; }

    // Pixels a press must travel before it becomes a drag.
    float dragThreshold = 10;

    // Topmost-first hits at a screen point through the current draw order.
    std::vector<PointerHit> RaycastAll(Vec2 screen) const;
    // The topmost hit object that may take events now (switches applied); null if none.
    GameObject* Raycast(Vec2 screen) const;

    // The back button: Esc on a desktop, the system back key on a phone. With no
    // text field focused (it takes Esc itself) and input on, a key press calls the
    // handler; the game installs one that closes the top popup or leaves the screen.
    static void SetBackHandler(std::function<void()> handler) { _backHandler = std::move(handler); }
    // Acts as if the back key had been pressed.
    void Back();

    // Key presses other than back, with no text field focused and input on, go to
    // the key handlers by SDL key name ("1", "Up", "Return"), newest first, until one
    // takes the key (returns true); Tab with Shift held comes as "Shift+Tab".
    // Keyboard play reaches the board and the focus ring this way.
    using KeyHandler = std::function<bool(std::string_view keyName)>;
    static int AddKeyHandler(KeyHandler handler);
    static void RemoveKeyHandler(int id);

    // Text focus: the receiver gets typed text until the focus moves. Null clears it.
    void SetTextFocus(ITextInputReceiver* receiver, HandleId owner);
    ITextInputReceiver* textFocus() const;

private:
    struct Pointer {
        bool pressed = false;
        bool isTouch = false;
        Vec2 position, pressPosition;
        Ref<GameObject> press, rawPress, drag;
        bool dragging = false;
        bool eligibleForClick = false;
        std::vector<Ref<GameObject>> hovered;  // the hit object and its parents, innermost first
    };
    void UpdateHover(Pointer& p, int id, GameObject* hit);
    void Move(Pointer& p, int id, Vec2 screen);
    PointerEventData MakeData(const Pointer& p, int id, GameObject* hit) const;
    void FlushPendingMoves();
    void CancelAll();
    // True when a handler took the key.
    bool DispatchKey(const std::string& name);
    void StickMoved(int axis, float value);
    void RepeatStick();

    static inline InputSystem* _current = nullptr;
    static inline bool _enabled = true;
    static inline bool _boardEnabled = true;
    static inline std::function<void()> _backHandler;
    static inline std::vector<std::pair<int, KeyHandler>> _keyHandlers;
    static inline int _nextKeyHandler = 1;
    std::unordered_map<int, Pointer> _pointers;
    std::unordered_map<int, Vec2> _pendingMoves;
    float _stick[2] = {0, 0};  // left stick x, y in -1..1
    std::string _stickKey;      // the arrow the stick holds, empty inside the dead zone
    double _stickNext = 0;      // unscaled time of its next repeat
    bool _stickMoved = false;   // an axis moved since the last frame
    ITextInputReceiver* _textFocus = nullptr;
    HandleId _textFocusOwner;
};

}  // namespace lf
