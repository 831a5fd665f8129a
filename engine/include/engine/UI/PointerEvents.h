// What the event system tells UI components about the pointer, and the interfaces through which it
// tells them. A component receives an event by also inheriting the matching interface.
#pragma once

#include "engine/SceneObject.h"
#include "engine/Math.h"

namespace engine {

struct PointerEvent {
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 delta;          // movement since the last frame
    Vector2 pressPosition;  // where the button went down
    int button = 0;
    int clickCount = 0;  // consecutive quick clicks on the same object, this one included
    bool dragging = false;
    Ref<SceneObject> pointerPress;           // what took the press
    Ref<SceneObject> pointerPressRaycast;    // the topmost object under the pointer at the press
    Ref<SceneObject> pointerCurrentRaycast;  // the topmost object under the pointer
    Vector2 scrollDelta;                     // wheel movement in this frame
};

class IPressHandler {
public:
    virtual ~IPressHandler() = default;
    virtual void OnPointerDown(PointerEvent& eventData) = 0;
};

class IReleaseHandler {
public:
    virtual ~IReleaseHandler() = default;
    virtual void OnPointerUp(PointerEvent& eventData) = 0;
};

class IClickHandler {
public:
    virtual ~IClickHandler() = default;
    virtual void OnPointerClick(PointerEvent& eventData) = 0;
};

class IDragStartHandler {
public:
    virtual ~IDragStartHandler() = default;
    virtual void OnDragStart(PointerEvent& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEvent& eventData) = 0;
};

class IDragEndHandler {
public:
    virtual ~IDragEndHandler() = default;
    virtual void OnDragEnd(PointerEvent& eventData) = 0;
};

// Told when the wheel turns over the object.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEvent& eventData) = 0;
};

// Told when the event system's selected object changes away from this one.
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace engine
