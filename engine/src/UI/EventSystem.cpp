/*
 * Turns the state of the mouse into press, drag, click, release and scroll calls on the components
 * under the pointer. Each Update raycasts once, then runs Press, Hold and Release, which share the
 * targets that Press stores in clickTarget_, dragTarget_ and pointer_. Targets are found by
 * walking up from the object hit, so a child without a handler passes the event to its nearest
 * ancestor that has one. The selected object is kept apart from the press state and outlasts the
 * release.
 */
#include "engine/UI/EventSystem.h"

#include "engine/HandlerCall.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Graphic.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(EventSystem)

namespace {
// Enabled event systems, in the order they were enabled.
std::vector<EventSystem*>& EnabledSystems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

// Clicks closer together than this on the same object count as one multiple click.
constexpr float kMultiClickSeconds = 0.3f;

// The object's components that take H events: every H, but behaviours only while active and enabled.
template <class H>
std::vector<Ref<Component>> HandlersOn(SceneObject* object) {
    std::vector<Ref<Component>> out;
    if (!object) return out;
    for (const auto& c : object->Components()) {
        if (!dynamic_cast<H*>(c.get())) continue;
        auto* behaviour = dynamic_cast<Behaviour*>(c.get());
        if (!behaviour || behaviour->IsActiveAndEnabled()) out.emplace_back(c.get());
    }
    return out;
}

// The first object from `from` upwards with a component that takes H events.
template <class H>
SceneObject* FindHandler(SceneObject* from) {
    for (Transform* t = from ? from->GetTransform() : nullptr; t; t = t->Parent())
        if (!HandlersOn<H>(t->GetSceneObject()).empty()) return t->GetSceneObject();
    return nullptr;
}

// Calls `call` on each of the target's components that take H events and still exist.
template <class H, class F>
void Send(SceneObject* target, F call) {
    // The list is gathered before the first call, so a handler may destroy a later one; its Ref
    // then yields null and the loop skips it.
    for (const Ref<Component>& c : HandlersOn<H>(target))
        if (auto* handler = dynamic_cast<H*>(c.Get())) CallHandler(c.Get(), [&] { call(*handler); });
}

bool IsAtOrBelow(const SceneObject* object, const SceneObject* ancestor) {
    return object && ancestor && object->GetTransform()->IsChildOf(ancestor->GetTransform());
}
}  // namespace

void EventSystem::SerializeFields(FieldVisitor& v) { v("pixelDragThreshold", pixelDragThreshold); }

EventSystem* EventSystem::Current() { return EnabledSystems().empty() ? nullptr : EnabledSystems().front(); }

void EventSystem::OnEnable() { EnabledSystems().push_back(this); }

void EventSystem::OnDisable() { std::erase(EnabledSystems(), this); }

void EventSystem::SetSelectedObject(SceneObject* object) {
    if (selected_.Get() == object) return;
    Ref<SceneObject> previous = selected_;
    // The new selection is stored before OnDeselect runs, so a handler that asks for the selected
    // object already sees the new one.
    selected_ = object;
    Send<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
}

std::vector<SceneObject*> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<SceneObject*> hits;
    std::vector<Canvas*> canvases = Canvas::ActiveCanvases();
    // Canvases and their graphics are both walked from the back, so the first hit is the last
    // graphic of the last canvas. Update relies on this order when it takes the front element as
    // the target.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        std::vector<Graphic*> graphics = (*canvas)->GetAllInChildren<Graphic>();
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g)
            if ((*g)->Raycast(screenPoint)) hits.push_back((*g)->GetSceneObject());
    }
    return hits;
}

bool EventSystem::IsPointerOverObject() const { return !RaycastAll(Vector2(Input::MousePosition())).empty(); }

void EventSystem::Update() {
    Vector2 position(Input::MousePosition());
    // The delta needs the previous frame's position, so it is taken before that is overwritten.
    pointer_.delta = position - pointer_.position;
    pointer_.position = position;
    std::vector<SceneObject*> hits = RaycastAll(position);
    pointer_.pointerCurrentRaycast = hits.empty() ? nullptr : hits.front();
    Ref<SceneObject> hit = pointer_.pointerCurrentRaycast;
    // Press comes first because it sets the targets the other two use; a press and release seen in
    // the same frame still make a click.
    if (Input::GetMouseButtonDown(0)) Press(hit);
    if (Input::GetMouseButton(0)) Hold();
    if (Input::GetMouseButtonUp(0)) Release(hit);
    pointer_.scrollDelta = Input::ScrollDelta();
    if (pointer_.scrollDelta != Vector2::Zero())
        Send<IScrollHandler>(FindHandler<IScrollHandler>(hit), [this](IScrollHandler& h) { h.OnScroll(pointer_); });
}

void EventSystem::Press(const Ref<SceneObject>& hit) {
    // A press on the selected object or a descendant keeps the selection; a press elsewhere, or on
    // nothing, clears it before any press handler runs.
    if (selected_ && !IsAtOrBelow(hit, selected_)) SetSelectedObject(nullptr);
    pointer_.button = 0;
    pointer_.pressPosition = pointer_.position;
    pointer_.pointerPressRaycast = hit;
    pointer_.dragging = false;
    SceneObject* downTarget = FindHandler<IPressHandler>(hit);
    clickTarget_ = FindHandler<IClickHandler>(hit);
    dragTarget_ = FindHandler<IDragHandler>(hit);
    // An object that takes clicks but not presses still becomes the pressed object, so its release
    // handlers are called.
    pointer_.pointerPress = downTarget ? downTarget : clickTarget_.Get();
    Send<IPressHandler>(downTarget, [this](IPressHandler& h) { h.OnPointerDown(pointer_); });
}

void EventSystem::Hold() {
    if (!dragTarget_) return;
    if (!pointer_.dragging) {
        // Measured from where the press began, not from frame to frame, so slow movement adds up.
        // With a threshold of 10, a distance of 10 is not yet a drag.
        if (Vector2::Distance(pointer_.position, pointer_.pressPosition) <= static_cast<float>(pixelDragThreshold))
            return;
        pointer_.dragging = true;
        // Without a click target, Release finds nothing to click, so a drag that ends on its
        // starting object does not count as a click.
        clickTarget_ = nullptr;
        Send<IDragStartHandler>(dragTarget_, [this](IDragStartHandler& h) { h.OnDragStart(pointer_); });
    }
    if (pointer_.delta != Vector2::Zero())
        Send<IDragHandler>(dragTarget_, [this](IDragHandler& h) { h.OnDrag(pointer_); });
}

void EventSystem::Release(const Ref<SceneObject>& hit) {
    // The release goes to the pressed object wherever the pointer is now, while the click also
    // needs the pointer to be on or below the click target.
    Send<IReleaseHandler>(pointer_.pointerPress, [this](IReleaseHandler& h) { h.OnPointerUp(pointer_); });
    if (IsAtOrBelow(hit, clickTarget_)) {
        CountClick();
        Send<IClickHandler>(clickTarget_, [this](IClickHandler& h) { h.OnPointerClick(pointer_); });
    }
    if (pointer_.dragging) Send<IDragEndHandler>(dragTarget_, [this](IDragEndHandler& h) { h.OnDragEnd(pointer_); });
    // Cleared after the handlers have run, so OnPointerUp, OnPointerClick and OnDragEnd can still
    // tell whether a drag was under way.
    pointer_.dragging = false;
    pointer_.pointerPress = nullptr;
    clickTarget_ = dragTarget_ = nullptr;
}

void EventSystem::CountClick() {
    float now = Time::UnscaledTime();
    // Each click is compared with the one before it: clicks at 0, 0.2 and 0.4 seconds count 1, 2
    // and 3, and one at 0.8 starts again at 1.
    bool repeated = lastClicked_ == clickTarget_ && now - lastClickTime_ < kMultiClickSeconds;
    pointer_.clickCount = repeated ? pointer_.clickCount + 1 : 1;
    lastClicked_ = clickTarget_;
    lastClickTime_ = now;
}

}  // namespace engine
