// Reports a tap on any element of a list: the object hit at the press. A press and release 10
// pixels or more apart is a drag of the list and reports nothing.
#pragma once

#include "engine/ComponentRegistry.h"
#include "engine/Event.h"
#include "engine/UI/PointerEvents.h"

class ListItems : public engine::Behaviour, public engine::IClickHandler {
public:
    ENGINE_COMPONENT(ListItems)

    engine::Event<engine::SceneObject*> OnSelectItem;

    void OnPointerClick(engine::PointerEvent& eventData) override;

    // The object hit at the press when the click is a tap (press and release less than 10 pixels
    // apart); null otherwise.
    static engine::SceneObject* Tapped(const engine::PointerEvent& eventData);
};
