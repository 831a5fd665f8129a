// What the event system tells UI components about the pointer, and the interfaces through which it
// tells them. A component receives an event by also inheriting the matching interface.
#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

struct PointerEventData {
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 delta;          // movement since the last frame
    Vector2 pressPosition;  // where the button went down
    int button = 0;
    int clickCount = 0;     // consecutive quick clicks on the same object, this one included
    bool dragging = false;
    Ref<GameObject> pointerPress;           // what took the press
    Ref<GameObject> pointerPressRaycast;    // the topmost object under the pointer at the press
    Ref<GameObject> pointerCurrentRaycast;  // the topmost object under the pointer
    Vector2 scrollDelta;    // wheel movement in this frame
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

// Told when the wheel turns over the object.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

// Told when the event system's selected object changes away from this one.
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace engine
