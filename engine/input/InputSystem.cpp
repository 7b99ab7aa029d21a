/*
 * Turns SDL events into calls on scene objects, key handlers and the focused text receiver.
 * HandleEvent converts coordinates and routes each event; motion is parked in _pendingMoves until
 * BeginFrame, a press or a release flushes it, so handlers see events in order. Raycast picks the
 * top object, and the state in _pointers carries press, drag and hover from PointerDown through
 * Move to PointerUp. Pad buttons and stick pushes are translated to key names and share
 * DispatchKey with the keyboard. PressKey, TypeText, MoveStick and PressPadButton build SDL events
 * and feed the same HandleEvent.
 */
#include "engine/input/InputSystem.h"

#include "engine/app/Application.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/base/Time.h"
#include "engine/input/PointerHitTarget.h"
#include "engine/render/FrameOrder.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace lf {

namespace {
// Enabled handler components of type H on one object.
template <class H>
std::vector<Ref<Component>> HandlersOn(GameObject* obj) {
    // Refs rather than raw pointers, because a handler may destroy components while the caller
    // still walks this list.
    std::vector<Ref<Component>> out;
    if (!obj || !obj->activeInHierarchy() || obj->IsBeingDestroyed()) return out;
    for (auto& c : obj->components())
        if (c->isActiveAndEnabled() && !c->IsBeingDestroyed() && ComponentCast<H>(c.get())) out.emplace_back(c.get());
    return out;
}

// The nearest object from `start` up that handles H.
template <class H>
GameObject* FindHandler(GameObject* start) {
    // The start object counts too, so a press on a label inside a button finds the button. A null
    // start gives null.
    for (GameObject* o = start; o; o = o->parent())
        if (!HandlersOn<H>(o).empty()) return o;
    return nullptr;
}

// Calls every H handler on `target`; components that vanish during the calls are skipped.
template <class H, class F>
void Execute(GameObject* target, F&& fn) {
    for (auto& ref : HandlersOn<H>(target))
        if (Component* c = ref.Get())
            if (auto* h = ComponentCast<H>(c)) fn(*h);
}

// Only the nearest object with a handler is called, not the ones above it. It is returned so that
// PointerDown can remember who took the press.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* start, F&& fn) {
    GameObject* target = FindHandler<H>(start);
    if (target) Execute<H>(target, fn);
    return target;
}
}  // namespace

InputSystem::InputSystem() {
    _current = this;
    // The listener captures nothing and asks for the current instance at each event, so it never
    // holds a pointer to a destroyed one. The RenderSystem must exist by now, or no SDL events
    // arrive through it.
    if (RenderSystem* rs = RenderSystem::Current())
        rs->AddEventListener([](const SDL_Event& e) {
            if (InputSystem* in = InputSystem::Current()) in->HandleEvent(e);
        });
}

InputSystem::~InputSystem() {
    // A newer instance may have taken over already and must stay current.
    if (_current == this) _current = nullptr;
}

void InputSystem::SetEnabled(bool enabled) { _enabled = enabled; }
void InputSystem::SetBoardInputEnabled(bool enabled) { _boardEnabled = enabled; }

// Pointer motion and stick input are both gathered between frames and delivered once here.
void InputSystem::BeginFrame(Engine&) {
    FlushPendingMoves();
    RepeatStick();
}

// Returns the hits topmost first: the draw list is walked backwards, since what is drawn last lies
// on top. The list is built anew on each call, so the answer fits the present scene but is not
// free.
std::vector<PointerHit> InputSystem::RaycastAll(Vec2 screen) const {
    std::vector<PointerHit> hits;
    World* world = World::Current();
    if (!world) return hits;
    std::vector<DrawNode> nodes = FrameOrder::Build(*world);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        const DrawNode& n = *it;
        if (!n.blocksHits) continue;
        // Parts of an object outside its clip are not drawn and must not take hits either.
        if (n.clipped && !n.clip.Contains(screen)) continue;
        for (auto& c : n.object->components()) {
            if (!c->enabled() || c->IsBeingDestroyed()) continue;
            auto* target = ComponentCast<PointerHitTarget>(c.get());
            if (target && target->IsHitTargetActive() && target->HitTest(screen, n.toScreen)) {
                hits.push_back({n.object, n.space == RenderSpace::World});
                // One hit per object is enough, however many of its components would match.
                break;
            }
        }
    }
    return hits;
}

GameObject* InputSystem::Raycast(Vec2 screen) const {
    if (!_enabled) return nullptr;
    auto hits = RaycastAll(screen);
    if (hits.empty()) return nullptr;
    // What lies under a blocked board stays blocked: the board covers it.
    if (hits.front().world && !_boardEnabled) return nullptr;
    return hits.front().object;
}

// A snapshot: later changes to `p` do not reach it. Movement and scroll amounts are left for the
// caller to fill in.
PointerEventData InputSystem::MakeData(const Pointer& p, int id, GameObject* hit) const {
    PointerEventData e;
    e.pointerId = id;
    e.isTouch = p.isTouch;
    e.position = p.position;
    e.pressPosition = p.pressPosition;
    e.dragging = p.dragging;
    e.hitObject = hit;
    e.pressObject = p.press.Get();
    return e;
}

// The chain is the hit object and all its parents. Going from child A to its sibling B under panel
// P, A gets an exit and B an enter, while P is in both chains and hears nothing. A null hit leaves
// everything.
void InputSystem::UpdateHover(Pointer& p, int id, GameObject* hit) {
    std::vector<Ref<GameObject>> chain;
    for (GameObject* o = hit; o; o = o->parent()) chain.emplace_back(o);
    auto contains = [](const std::vector<Ref<GameObject>>& v, const Ref<GameObject>& r) {
        return std::find(v.begin(), v.end(), r) != v.end();
    };
    PointerEventData e = MakeData(p, id, hit);
    // Exit what the pointer left (innermost first), then enter what it reached (outermost first).
    std::vector<Ref<GameObject>> old = std::move(p.hovered);
    // Stored before any handler runs, so a handler that causes another hover update starts from
    // the new chain.
    p.hovered = chain;
    for (auto& r : old)
        if (!contains(chain, r))
            if (GameObject* o = r.Get()) Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (!contains(old, *it))
            if (GameObject* o = it->Get())
                Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
}

void InputSystem::PointerDown(Vec2 screen, int id, bool isTouch) {
    // Motion queued before the press must be delivered before it, or it would count as movement of
    // the new press.
    FlushPendingMoves();
    Pointer& p = _pointers[id];
    p.isTouch = isTouch;
    p.position = screen;
    p.pressPosition = screen;
    p.pressed = true;
    p.dragging = false;
    // The pointer is still recorded as pressed, but with no targets, so enabling input in
    // mid-press does not start a drag or click.
    if (!_enabled) {
        p.press = p.rawPress = p.drag = nullptr;
        p.eligibleForClick = false;
        return;
    }
    GameObject* hit = Raycast(screen);
    UpdateHover(p, id, hit);
    p.rawPress = hit;
    p.eligibleForClick = true;
    // Cleared before the event data is made, so the down event does not carry the object of an
    // earlier press.
    p.press = nullptr;
    PointerEventData e = MakeData(p, id, hit);
    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    // An object that handles only clicks has no down handler, yet it must be remembered for
    // PointerUp to click it.
    if (!pressed) pressed = FindHandler<IPointerClickHandler>(hit);
    p.press = pressed;
    // Looked up separately from the press, so a button can hold the press while a scrolling parent
    // takes the drag.
    p.drag = FindHandler<IDragHandler>(hit);
}

void InputSystem::Move(Pointer& p, int id, Vec2 screen) {
    // Measured from the last delivered position, so several queued motions merged into one still
    // give the full distance.
    Vec2 delta = screen - p.position;
    p.position = screen;
    // The position above is updated even while disabled, so no large delta appears once input is
    // enabled again.
    if (!_enabled) return;
    // A finger that is not down has no position to hover with.
    if (p.isTouch && !p.pressed) return;
    GameObject* hit = Raycast(screen);
    UpdateHover(p, id, hit);
    if (!p.pressed) return;
    GameObject* drag = p.drag.Get();
    if (!drag) return;
    PointerEventData e = MakeData(p, id, hit);
    e.delta = delta;
    if (!p.dragging) {
        // Movement below the threshold is not reported. With a threshold of 10, two steps of 6 in
        // one direction start the drag on the second, and its delta is 6, not 12; pressPosition
        // gives the whole distance.
        if ((screen - p.pressPosition).Length() < dragThreshold) return;
        p.dragging = true;
        // The event was made before the drag began, so its flag is set by hand as well.
        e.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        // A drag taken by another object than the pressed one ends the press without a click.
        if (GameObject* pressed = p.press.Get(); pressed && pressed != drag) {
            Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            p.press = nullptr;
            p.eligibleForClick = false;
        }
    }
    // Fetched again because the begin or up handlers may have destroyed the object. The first
    // OnDrag follows OnBeginDrag in the same call.
    if (GameObject* d = p.drag.Get()) Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(e); });
}

void InputSystem::PointerMove(Vec2 screen, int id, bool isTouch) {
    Pointer& p = _pointers[id];
    // A held pointer keeps the kind it was pressed with.
    if (!p.pressed) p.isTouch = isTouch;
    Move(p, id, screen);
}

void InputSystem::PointerUp(Vec2 screen, int id, bool isTouch) {
    FlushPendingMoves();
    Pointer& p = _pointers[id];
    p.isTouch = isTouch;
    // A release somewhere else first moves there while still pressed, so the drag gets its last
    // step before it ends.
    if (p.position.x != screen.x || p.position.y != screen.y) Move(p, id, screen);
    bool wasPressed = p.pressed;
    // Cleared before the handlers run, so IsPressed is already false inside them.
    p.pressed = false;
    // A release without a press, or while input is disabled, forgets the targets without telling
    // them.
    if (!_enabled || !wasPressed) {
        p.dragging = false;
        p.press = p.rawPress = p.drag = nullptr;
        return;
    }
    GameObject* hit = Raycast(screen);
    PointerEventData e = MakeData(p, id, hit);
    GameObject* pressed = p.press.Get();
    if (pressed) Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // A click needs the release to lead to the same object as the press, so sliding off a button
    // cancels it. Dragging the pressed object itself does not. The order is up, click, end of
    // drag.
    GameObject* clickHandler = FindHandler<IPointerClickHandler>(hit);
    if (pressed && p.eligibleForClick && pressed == clickHandler)
        Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    if (p.dragging)
        if (GameObject* d = p.drag.Get()) Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    p.dragging = false;
    p.eligibleForClick = false;
    p.press = p.rawPress = p.drag = nullptr;
    // A lifted finger leaves whatever it was over; the mouse keeps hovering.
    if (p.isTouch) UpdateHover(p, id, nullptr);
    else UpdateHover(p, id, hit);
}

void InputSystem::Scroll(Vec2 screen, float steps) {
    if (!_enabled) return;
    GameObject* hit = Raycast(screen);
    // The wheel belongs to the mouse, pointer 0. Its position goes into the event alone and the
    // stored one stays, so the next Move still measures its delta correctly.
    Pointer& p = _pointers[0];
    PointerEventData e = MakeData(p, 0, hit);
    e.position = screen;
    e.scrollDelta = steps;
    ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(e); });
}

bool InputSystem::IsPressed(int id) const {
    // Uses find, since indexing would create an entry for a pointer never seen.
    auto it = _pointers.find(id);
    return it != _pointers.end() && it->second.pressed;
}

Vec2 InputSystem::PointerPosition(int id) const {
    // A queued position is newer than the delivered one, so callers that poll get the latest. An
    // unknown pointer reads as zero.
    if (auto m = _pendingMoves.find(id); m != _pendingMoves.end()) return m->second;
    auto it = _pointers.find(id);
    return it == _pointers.end() ? Vec2{} : it->second.position;
}

std::vector<int> InputSystem::PressedPointers() const {
    std::vector<int> out;
    for (auto& [id, p] : _pointers)
        if (p.pressed) out.push_back(id);
    // Makes the order independent of how the map stores its entries.
    std::sort(out.begin(), out.end());
    return out;
}

void InputSystem::FlushPendingMoves() {
    if (_pendingMoves.empty()) return;
    // Taken out before any handler runs, since a handler may lead back here; the nested call then
    // finds nothing to deliver twice. Each pointer has one entry, so many motions in a frame
    // become a single Move.
    auto moves = std::move(_pendingMoves);
    _pendingMoves.clear();
    for (auto& [id, pos] : moves) {
        Pointer& p = _pointers[id];
        Move(p, id, pos);
    }
}

void InputSystem::SetTextFocus(ITextInputReceiver* receiver, HandleId owner) {
    if (_textFocus == receiver && owner == _textFocusOwner) return;
    // The receiver is a raw pointer, valid only while its owner's handle resolves. It is checked
    // before the owner is overwritten, and a receiver whose owner is gone is not told.
    ITextInputReceiver* old = HandleTable::Resolve(_textFocusOwner) ? _textFocus : nullptr;
    // The new focus is in place before the old receiver hears of its loss, so textFocus() inside
    // that callback gives the new one.
    _textFocus = receiver;
    _textFocusOwner = owner;
    if (old) old->OnTextFocusLost();
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (receiver) SDL_StartTextInput();
        else SDL_StopTextInput();
    }
}

ITextInputReceiver* InputSystem::textFocus() const {
    // Once the owner is destroyed this reads as no focus, and keys go to the key handlers again.
    return HandleTable::Resolve(_textFocusOwner) ? _textFocus : nullptr;
}

void InputSystem::HandleEvent(const SDL_Event& ev) {
    // Window coordinates are points; the output may have more pixels (high-DPI).
    auto windowToScreen = [](float wx, float wy) {
        float sx = 1, sy = 1;
        if (RenderSystem* rs = RenderSystem::Current(); rs && rs->window()) {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(rs->window(), &ww, &wh);
            if (ww > 0 && wh > 0) {
                // For a window 800 points wide with 1600 output pixels, sx is 2 and a mouse x of
                // 100 becomes 200. A window of zero size keeps the scale at 1 and avoids a
                // division by zero.
                sx = static_cast<float>(Screen::outputWidth()) / ww;
                sy = static_cast<float>(Screen::outputHeight()) / wh;
            }
        }
        return Screen::OutputToScreen({wx * sx, wy * sy});
    };
    // SDL's finger ids can be any number, so each finger on the screen gets the lowest free id
    // from 1 up; 0 is the mouse. With fingers on 1 and 2, lifting the first lets the next one take
    // 1 again.
    static std::unordered_map<SDL_FingerID, int> fingers;
    auto fingerId = [&](SDL_FingerID f) {
        auto it = fingers.find(f);
        if (it != fingers.end()) return it->second;
        int id = 1;
        for (;; ++id) {
            bool used = false;
            for (auto& [k, v] : fingers) used = used || v == id;
            if (!used) break;
        }
        fingers[f] = id;
        return id;
    };
    switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events. Those are skipped here and below, because
            // the finger events already cover them and a tap would press twice.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
            PointerDown(windowToScreen(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)), 0, false);
            break;
        case SDL_MOUSEBUTTONUP:
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
            PointerUp(windowToScreen(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)), 0, false);
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
            // Overwrites the earlier position; only the newest one in a frame is delivered.
            _pendingMoves[0] = windowToScreen(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
            break;
        case SDL_MOUSEWHEEL: {
            if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
            int mx = 0, my = 0;
            // The position is asked for separately and is in window coordinates, like that of the
            // other mouse events.
            SDL_GetMouseState(&mx, &my);
            Scroll(windowToScreen(static_cast<float>(mx), static_cast<float>(my)), ev.wheel.preciseY);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Finger coordinates run from 0 to 1 across the window, so they scale straight to
            // output pixels without the step through window points.
            Vec2 s = Screen::OutputToScreen(
                {ev.tfinger.x * Screen::outputWidth(), ev.tfinger.y * Screen::outputHeight()});
            int id = fingerId(ev.tfinger.fingerId);
            if (ev.type == SDL_FINGERDOWN) PointerDown(s, id, true);
            else if (ev.type == SDL_FINGERMOTION) {
                // FlushPendingMoves knows only id and position, so the kind of pointer is noted
                // now; Move needs it to ignore a finger that is not down.
                _pendingMoves[id] = s;
                _pointers[id].isTouch = true;
            } else {
                PointerUp(s, id, true);
                // Freed only after the release is handled, so the id stays with this finger until
                // its up event is done.
                fingers.erase(ev.tfinger.fingerId);
            }
            break;
        }
        case SDL_TEXTINPUT:
            if (ITextInputReceiver* r = textFocus()) r->OnTextInput(ev.text.text);
            break;
        case SDL_KEYDOWN: {
            ITextInputReceiver* r = textFocus();
            // Without a text receiver, keys serve navigation. With one, the switch below hands it
            // the editing keys, Escape included, so Escape does not go back while typing.
            if (!r) {
                const auto sym = ev.key.keysym.sym;
                if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) {
                    // Holding the key down goes back once, while other keys pass their repeats on.
                    if (ev.key.repeat == 0) Back();
                } else {
                    std::string name = SDL_GetKeyName(sym);
                    // SDL's name for the key is "Tab" with or without Shift, so the backward
                    // direction needs a name of its own.
                    if (sym == SDLK_TAB && (ev.key.keysym.mod & KMOD_SHIFT)) name = "Shift+Tab";
                    DispatchKey(name);
                }
                break;
            }
            using K = ITextInputReceiver::Key;
            switch (ev.key.keysym.sym) {
                case SDLK_BACKSPACE: r->OnTextKey(K::Backspace); break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER: r->OnTextKey(K::Return); break;
                case SDLK_ESCAPE: r->OnTextKey(K::Escape); break;
                case SDLK_LEFT: r->OnTextKey(K::Left); break;
                case SDLK_RIGHT: r->OnTextKey(K::Right); break;
                case SDLK_HOME: r->OnTextKey(K::Home); break;
                case SDLK_END: r->OnTextKey(K::End); break;
                case SDLK_UP: r->OnTextKey(K::Up); break;
                case SDLK_DOWN: r->OnTextKey(K::Down); break;
                default: break;
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Hot-plug; SDL reports the controllers present at start this way too.
            if (SDL_IsGameController(ev.cdevice.which)) SDL_GameControllerOpen(ev.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // On removal SDL gives the instance id of the controller, whereas the added event
            // carries a device index.
            if (SDL_GameController* c = SDL_GameControllerFromInstanceID(ev.cdevice.which)) SDL_GameControllerClose(c);
            break;
        case SDL_CONTROLLERBUTTONDOWN: {
            // The pad speaks the keyboard's words: one path for the board and the focus.
            switch (static_cast<SDL_GameControllerButton>(ev.cbutton.button)) {
                case SDL_CONTROLLER_BUTTON_B:
                case SDL_CONTROLLER_BUTTON_BACK: Back(); break;
                case SDL_CONTROLLER_BUTTON_A: DispatchKey("Return"); break;
                case SDL_CONTROLLER_BUTTON_DPAD_UP: DispatchKey("Up"); break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN: DispatchKey("Down"); break;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT: DispatchKey("Left"); break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: DispatchKey("Right"); break;
                case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
                    // The pad's own name is offered first. Only if no handler takes it does the
                    // button act as the keyboard's Shift+Tab; the right shoulder does the same
                    // with Tab.
                    if (!DispatchKey("LeftShoulder")) DispatchKey("Shift+Tab");
                    break;
                case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
                    if (!DispatchKey("RightShoulder")) DispatchKey("Tab");
                    break;
                default: break;
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            // Axis 0 is horizontal, 1 vertical. Raw values reach -32768, which divided by 32767
            // falls just below -1, hence the clamp.
            if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                StickMoved(ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 1,
                           std::clamp(ev.caxis.value / 32767.0f, -1.0f, 1.0f));
            break;
        case SDL_WINDOWEVENT:
            // Focus is the desktop's foreground/background: the app-open ad and pauses follow it.
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Held pointers are released before the pause is set, so their handlers run first.
                CancelAll();
                Application::SetPaused(true);
            } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                Application::SetPaused(false);
            }
            break;
        default: break;
    }
}

bool InputSystem::IsKeyName(std::string_view keyName) {
    return SDL_GetKeyFromName(std::string(keyName).c_str()) != SDLK_UNKNOWN;
}

// Takes the same way as a real key, so it goes to the text receiver when there is one. True means
// the name is known, not that anything reacted.
bool InputSystem::PressKey(std::string_view keyName) {
    const SDL_Keycode key = SDL_GetKeyFromName(std::string(keyName).c_str());
    if (key == SDLK_UNKNOWN) return false;
    // Zeroed, so there are no modifiers and the repeat count is 0, which lets Escape pass the
    // repeat test.
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.state = SDL_PRESSED;
    ev.key.keysym.sym = key;
    ev.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    HandleEvent(ev);
    ev.type = SDL_KEYUP;
    ev.key.state = SDL_RELEASED;
    HandleEvent(ev);
    return true;
}

void InputSystem::TypeText(std::string_view utf8) {
    // SDL delivers text in pieces of at most 31 bytes; so do we, never splitting a character.
    size_t i = 0;
    while (i < utf8.size()) {
        // One byte is left for the terminator. The loop below moves the cut back while it falls on
        // a UTF-8 continuation byte: 30 letters and a two-byte "é" start with n = 31, which drops
        // to 30, and the "é" goes into the next piece.
        size_t n = std::min<size_t>(utf8.size() - i, SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
        while (n > 0 && i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80) --n;
        // Reached only by malformed text, a long run of continuation bytes. Stopping drops the
        // rest, as going on would never advance.
        if (n == 0) break;
        SDL_Event ev{};
        ev.type = SDL_TEXTINPUT;
        std::memcpy(ev.text.text, utf8.data() + i, n);
        ev.text.text[n] = 0;
        HandleEvent(ev);
        i += n;
    }
}

void InputSystem::Back() {
    if (!_enabled || !_backHandler) return;
    // A copy: the handler may install another one (a scene change).
    auto handler = _backHandler;
    handler();
}

bool InputSystem::DispatchKey(const std::string& name) {
    // While text is being typed no key handler runs; the false result tells the caller nobody took
    // the key.
    if (!_enabled || textFocus()) return false;
    // A copy: a handler may add or remove handlers (a scene change).
    const auto handlers = _keyHandlers;
    // The newest handler is asked first and the first to return true ends the search, so a popup
    // added later takes keys before the screen under it.
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it)
        if (it->second && it->second(name)) return true;
    return false;
}

void InputSystem::StickMoved(int axis, float value) {
    // Read once a frame, like pointer motion: the two axes of one push arrive as
    // separate events, and a diagonal must not press the arrow of its first half.
    _stick[axis] = value;
    _stickMoved = true;
}

// Makes the stick act like a held arrow key: it fires at once when the arrow changes, again after
// kStickDelay, then every kStickRepeat.
void InputSystem::RepeatStick() {
    if (_stickMoved) {
        _stickMoved = false;
        // The stronger axis past the dead zone names the arrow.
        const float x = _stick[0], y = _stick[1];
        std::string key;
        // With x = 0.9 and y = 0.5 past the dead zone the key is "Right"; a tie goes to the
        // horizontal axis. SDL's y grows downwards. A centred stick leaves the key empty.
        if (std::max(std::fabs(x), std::fabs(y)) >= kStickDeadZone) {
            if (std::fabs(x) >= std::fabs(y)) key = x > 0 ? "Right" : "Left";
            else key = y > 0 ? "Down" : "Up";
        }
        // Small movements that still mean the same arrow do not fire again; they fall through to
        // the repeat timer. An empty key ends the repeat.
        if (key != _stickKey) {
            _stickKey = key;
            if (!key.empty()) {
                _stickNext = Time::unscaledTime() + kStickDelay;
                DispatchKey(key);
            }
            return;
        }
    }
    if (_stickKey.empty() || Time::unscaledTime() < _stickNext) return;
    // Counted from now, not from the time that was due, so a long frame gives one repeat instead
    // of a burst.
    _stickNext = Time::unscaledTime() + kStickRepeat;
    DispatchKey(_stickKey);
}

bool InputSystem::IsStickAxisName(std::string_view name) {
    // SDL spells these axes "leftx" and "lefty".
    const auto axis = SDL_GameControllerGetAxisFromString(std::string(name).c_str());
    return axis == SDL_CONTROLLER_AXIS_LEFTX || axis == SDL_CONTROLLER_AXIS_LEFTY;
}

// The arrow fires at the next BeginFrame, not here. The stick stays where it is put, so the key
// repeats until the caller sends 0.
bool InputSystem::MoveStick(std::string_view name, float value) {
    const auto axis = SDL_GameControllerGetAxisFromString(std::string(name).c_str());
    if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return false;
    SDL_Event ev{};
    ev.type = SDL_CONTROLLERAXISMOTION;
    ev.caxis.axis = static_cast<Uint8>(axis);
    // Scaled to SDL's 16-bit range: 0.5 gives 16383.5, rounded to 16384.
    ev.caxis.value = static_cast<Sint16>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    HandleEvent(ev);
    return true;
}

bool InputSystem::IsPadButtonName(std::string_view name) {
    return SDL_GameControllerGetButtonFromString(std::string(name).c_str()) != SDL_CONTROLLER_BUTTON_INVALID;
}

// Returns true for any button SDL knows, even one that HandleEvent gives no meaning.
bool InputSystem::PressPadButton(std::string_view name) {
    const auto button = SDL_GameControllerGetButtonFromString(std::string(name).c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID) return false;
    SDL_Event ev{};
    ev.type = SDL_CONTROLLERBUTTONDOWN;
    ev.cbutton.button = static_cast<Uint8>(button);
    ev.cbutton.state = SDL_PRESSED;
    HandleEvent(ev);
    ev.type = SDL_CONTROLLERBUTTONUP;
    ev.cbutton.state = SDL_RELEASED;
    HandleEvent(ev);
    return true;
}

// Ids are not reused within an instance, and appending keeps the newest handler last, which
// DispatchKey relies on.
int InputSystem::AddKeyHandler(KeyHandler handler) {
    const int id = _nextKeyHandler++;
    _keyHandlers.emplace_back(id, std::move(handler));
    return id;
}

// An id that is unknown or already removed changes nothing.
void InputSystem::RemoveKeyHandler(int id) {
    std::erase_if(_keyHandlers, [id](const auto& h) { return h.first == id; });
}

void InputSystem::CancelAll() {
    // Focus lost mid-press: release everything where it is, so nothing stays held.
    for (int id : PressedPointers()) PointerUp(_pointers[id].position, id, _pointers[id].isTouch);
}

}  // namespace lf
