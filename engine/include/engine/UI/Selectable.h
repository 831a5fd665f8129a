// Base of the UI controls the user operates.
#pragma once

#include "engine/ComponentRegistry.h"

namespace engine {

class Selectable : public Behaviour {
public:
    ~Selectable() override = 0;
    void SerializeFields(FieldVisitor& v) override;

    bool interactable = true;

    // Its own switch, and every enclosing CanvasGroup interactable.
    bool IsInteractable() const;
};

}  // namespace engine
