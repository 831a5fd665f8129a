// A control that raises onClick when clicked while interactable.
#pragma once

#include "engine/Event.h"
#include "engine/UI/PointerEvents.h"
#include "engine/UI/Selectable.h"

namespace engine {

class Button : public Selectable, public IClickHandler {
public:
    ENGINE_COMPONENT(Button)

    Event<> onClick;

    void OnPointerClick(PointerEvent& eventData) override;
};

}  // namespace engine
