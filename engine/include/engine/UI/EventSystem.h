// Turns the pointer (mouse button 0) into UI events: raycasts the graphics of the active canvases,
// finds the handlers from the topmost hit upwards and keeps the selected object.
//
// A press goes to the first object upwards with an IPressHandler; the click target is the
// first with an IClickHandler, and the click happens when the release's topmost hit is that
// target or below it. The release goes to the object that took the press. Moving more than
// pixelDragThreshold while held starts a drag on the first object upwards with an IDragHandler,
// which cancels the click. Wheel movement goes to the first object upwards with an IScrollHandler.
#pragma once

#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/UI/PointerEvents.h"

namespace engine {

class EventSystem : public Behaviour {
public:
    ENGINE_COMPONENT(EventSystem)
    void SerializeFields(FieldVisitor& v) override;

    // The enabled event system (the earliest enabled, when there are several); null when none is.
    static EventSystem* Current();

    int pixelDragThreshold = 10;

    Ref<SceneObject> SelectedObject() const { return selected_; }
    // Selects the object; the one selected before is told (IDeselectHandler).
    void SetSelectedObject(SceneObject* object);

    // Whether any graphic lies under the pointer.
    bool IsPointerOverObject() const;
    // The objects of the graphics hit at the point, topmost first.
    std::vector<SceneObject*> RaycastAll(Vector2 screenPoint) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Press(const Ref<SceneObject>& hit);
    void Hold();
    void Release(const Ref<SceneObject>& hit);
    void CountClick();

    PointerEvent pointer_;
    Ref<SceneObject> clickTarget_;
    Ref<SceneObject> dragTarget_;
    Ref<SceneObject> lastClicked_;
    float lastClickTime_ = 0;
    Ref<SceneObject> selected_;
};

}  // namespace engine
