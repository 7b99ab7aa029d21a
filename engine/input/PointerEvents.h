#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Ref.h"

namespace lf {

class GameObject;

// What a pointer handler is told. Positions are screen pixels (bottom-left origin).
struct PointerEventData {
    int pointerId = 0;  // 0: the mouse; fingers from 1
    bool isTouch = false;
    Vec2 position;
    Vec2 delta;  // since the previous event of this pointer
    Vec2 pressPosition;
    bool dragging = false;
    // The topmost object under the pointer (before bubbling to a handler); may be null.
    GameObject* hitObject = nullptr;
    // The handler that received the press; may be null.
    GameObject* pressObject = nullptr;
    float scrollDelta = 0;  // wheel steps, for scroll handlers (positive: away from the user)
};

// Handler interfaces. A component implements the ones it cares about; the
// input system sends each event to the nearest object, from the hit object up
// through its parents, that has a handler for it (and to every enabled
// handler component on that object).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& e) = 0;
};
// A press and a release on the same handler, without a drag taking the pointer away in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& e) = 0;
};

// Receives typed text while it has the keyboard focus (text input fields).
class ITextInputReceiver {
public:
    virtual ~ITextInputReceiver() = default;
    virtual void OnTextInput(const char* utf8) = 0;
    // Backspace, Return, Escape, Left/Right, Home, End, Up/Down (a number field steps with them).
    enum class Key { Backspace, Return, Escape, Left, Right, Home, End, Up, Down };
    virtual void OnTextKey(Key key) = 0;
    // The focus moved elsewhere.
    virtual void OnTextFocusLost() {}
};

}  // namespace lf
